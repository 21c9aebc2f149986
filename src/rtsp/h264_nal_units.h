#ifndef ORBISK_H264_NAL_UNITS_H
#define ORBISK_H264_NAL_UNITS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Orbisk {

namespace detail {

// The first "00 00 01" at or after p, or end.
inline const std::uint8_t* find_start_code(const std::uint8_t* p, const std::uint8_t* end)
{
    const std::uint8_t* q = p + 2;
    while (q < end) {
        q = static_cast<const std::uint8_t*>(std::memchr(q, 1, static_cast<std::size_t>(end - q)));
        if (!q)
            return end;
        if (q[-1] == 0 && q[-2] == 0)
            return q - 2;
        ++q;
    }
    return end;
}

// Zero bytes at the end belong to the next start code or are padding;
// a NAL unit itself never ends in one.
inline const std::uint8_t* trim_zeros(const std::uint8_t* begin, const std::uint8_t* end)
{
    while (end > begin && end[-1] == 0)
        --end;
    return end;
}

} // namespace detail

// Calls visit(data, size) with each NAL unit of an H.264 or H.265 byte
// stream (Annex B), without its start code, in place: nothing is copied.
// Bytes before the first start code count as one unit, so that a buffer
// without start codes is handed over whole.
template <class Visitor> void for_each_nal_unit(const std::uint8_t* data, std::size_t size, Visitor&& visit)
{
    const std::uint8_t* const end = data + size;
    const std::uint8_t* start = detail::find_start_code(data, end);
    const std::uint8_t* leading_end = detail::trim_zeros(data, start);
    if (leading_end > data)
        visit(data, static_cast<std::size_t>(leading_end - data));
    while (start < end) {
        const std::uint8_t* unit = start + 3;
        const std::uint8_t* next = detail::find_start_code(unit, end);
        const std::uint8_t* unit_end = detail::trim_zeros(unit, next);
        if (unit_end > unit)
            visit(unit, static_cast<std::size_t>(unit_end - unit));
        start = next;
    }
}

// The records of an H.264 sprop-parameter-sets format parameter: one per
// comma-separated part, Base64-decoded (a part that decodes to nothing is
// an empty record); none for an empty text.
std::vector<std::vector<std::uint8_t>> parse_sprop_parameter_sets(const std::string& text);

} // namespace Orbisk

#endif
