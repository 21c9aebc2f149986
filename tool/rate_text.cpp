/*
 * Formats rates and byte counts for the progress line with fixed widths, so columns stay aligned
 * as the numbers change.
 */
#include "rate_text.h"

#include <iomanip>

void write_frame_rate(std::ostream& out, double frames_per_second)
{
    out << std::fixed << std::setprecision(1) << std::setw(4) << frames_per_second << " f/s";
}

void write_octets(std::ostream& out, double octets)
{
    constexpr double kib = 1024.0;
    constexpr double mib = kib * 1024.0;
    constexpr double gib = mib * 1024.0;
    out << std::fixed << std::setprecision(3);
    // Thresholds are strict: exactly 1024 prints as "1024.000 B", 1536 as "   1.500 KiB". Widths 8
    // and 10 give 12 characters with either unit.
    if (octets > gib)
        out << std::setw(8) << octets / gib << " GiB";
    else if (octets > mib)
        out << std::setw(8) << octets / mib << " MiB";
    else if (octets > kib)
        out << std::setw(8) << octets / kib << " KiB";
    else
        out << std::setw(10) << octets << " B";
}

void write_octet_rate(std::ostream& out, double octets_per_second)
{
    write_octets(out, octets_per_second);
    out << "/s";
}
