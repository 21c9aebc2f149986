/*
 * Writes the report's indentation, anchor identifiers and error lines.
 */
#include "report.h"

#include "safe_text.h"

#include <cstdint>
#include <cstdio>

std::ostream& operator<<(std::ostream& out, const indent& manipulator)
{
    for (int i = 0; i < manipulator.level; ++i)
        out << "  ";
    return out;
}

std::ostream& operator<<(std::ostream& out, const anchor_id& id)
{
    // Written by hand: the C++ library's pointer format ("0x...", unpadded)
    // is not the report's.
    constexpr int digits = 2 * sizeof(std::uintptr_t);
    // One more byte for the terminating zero snprintf writes; only the digits are sent to the
    // stream.
    char text[digits + 1];
    // Example with 8-byte pointers: 16 digits, so address 0x1a2b prints as 0000000000001A2B.
    std::snprintf(text, sizeof text, "%0*jX", digits,
                  static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(id.record)));
    return out.write(text, digits);
}

void write_error(std::ostream& out, int level, const std::exception& error)
{
    out << indent(level) << "Error: " << report_value(error.what()) << '\n';
}
