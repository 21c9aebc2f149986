// TEMPORARY: weak stand-ins for the library's text forms of encodings and
// resolutions, whose definitions land on another branch. They print exactly
// the library's forms, and the library's own (strong) definitions take over
// as soon as they are linked. Delete this file once they are on this branch.
#include "orbisk/media_types.h"

namespace Orbisk {

__attribute__((weak)) std::ostream& operator<<(std::ostream& out, Audio_Encoding encoding)
{
    switch (encoding) {
    case G711_u:
        return out << "G711";
    case G711_A:
        return out << "G711_A";
    case G721:
        return out << "G721";
    case G723:
        return out << "G723";
    case G726:
        return out << "G726";
    case AAC:
        return out << "AAC";
    case PCM:
        return out << "PCM";
    case AMR:
        return out << "AMR";
    }
    return out << static_cast<int>(encoding);
}

__attribute__((weak)) std::ostream& operator<<(std::ostream& out, Video_Encoding encoding)
{
    switch (encoding) {
    case H264:
        return out << "H264";
    case MJPEG:
        return out << "MJPEG";
    case MPEG4:
        return out << "MPEG4";
    }
    return out << static_cast<int>(encoding);
}

__attribute__((weak)) std::ostream& operator<<(std::ostream& out, const Video_Resolution& resolution)
{
    return out << resolution.width << 'x' << resolution.height;
}

} // namespace Orbisk
