#ifndef ORBISK_BUFFER_NAL_UNITS_H
#define ORBISK_BUFFER_NAL_UNITS_H

#include "rtsp/h264_nal_units.h"

#include <gst/gst.h>

namespace Orbisk {

namespace detail {

inline bool begins_with_start_code(const GstMapInfo& map)
{
    const std::uint8_t* p = map.data;
    return (map.size >= 3 && p[0] == 0 && p[1] == 0 && p[2] == 1) ||
           (map.size >= 4 && p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 1);
}

// Calls read(map) on each memory of the buffer in turn while it answers
// true; false when a memory cannot be mapped or read declined.
template <class Reader> bool read_each_memory(GstBuffer* buffer, Reader&& read)
{
    const guint count = gst_buffer_n_memory(buffer);
    for (guint i = 0; i < count; ++i) {
        GstMapInfo map;
        GstMemory* memory = gst_buffer_peek_memory(buffer, i);
        if (!gst_memory_map(memory, &map, GST_MAP_READ))
            return false;
        const bool more = read(static_cast<const GstMapInfo&>(map));
        gst_memory_unmap(memory, &map);
        if (!more)
            return false;
    }
    return true;
}

// Each memory of the buffer begins with a start code, so that no NAL unit
// spans two of them.
inline bool memories_split_at_units(GstBuffer* buffer)
{
    return read_each_memory(buffer, [](const GstMapInfo& map) { return begins_with_start_code(map); });
}

} // namespace detail

// for_each_nal_unit over the Annex B access unit in a buffer. The
// depayloader hands over an access unit whose parameter sets were put in
// front as memories of their own; mapping such a buffer whole would copy
// the picture into one new block, so the memories are read one by one
// whenever no unit spans two of them. Returns false when the buffer cannot
// be read.
template <class Visitor> bool for_each_nal_unit(GstBuffer* buffer, Visitor&& visit)
{
    if (gst_buffer_n_memory(buffer) > 1 && detail::memories_split_at_units(buffer))
        return detail::read_each_memory(buffer, [&](const GstMapInfo& map) {
            for_each_nal_unit(map.data, map.size, visit);
            return true;
        });
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return false;
    for_each_nal_unit(map.data, map.size, visit);
    gst_buffer_unmap(buffer, &map);
    return true;
}

} // namespace Orbisk

#endif
