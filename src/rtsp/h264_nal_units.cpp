/*
 * Splits an H.264 sprop-parameter-sets value at commas and Base64-decodes each part with GLib into
 * a record of its own.
 */
#include "rtsp/h264_nal_units.h"

#include <glib.h>

namespace Orbisk {

std::vector<std::vector<std::uint8_t>> parse_sprop_parameter_sets(const std::string& text)
{
    std::vector<std::vector<std::uint8_t>> records;
    if (text.empty())
        return records;
    std::size_t start = 0;
    // The bound is inclusive, so a trailing comma still yields a last, empty part: "a,b," gives
    // three records, the third empty.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        gsize length = 0;
        guchar* decoded = g_base64_decode(part.c_str(), &length);
        records.emplace_back(decoded, decoded + length);
        g_free(decoded);
        start = end + 1;
    }
    return records;
}

} // namespace Orbisk
