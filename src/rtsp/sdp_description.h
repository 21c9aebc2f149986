#ifndef ORBISK_SDP_DESCRIPTION_H
#define ORBISK_SDP_DESCRIPTION_H

#include <gst/sdp/gstsdpmessage.h>

#include <string>
#include <vector>

namespace Orbisk {

// One m= section of a session description, as a session chooses among them.
struct SDP_Media {
    unsigned index = 0;            // position in the description
    std::string medium;            // the m= media name ("audio", "video", ...)
    std::string encoding;          // of the first payload format, upper case; may be empty
    std::string format_parameters; // that format's fmtp text ("a=b;c=d")
};

// Leaves in each medium what the engine can use, in one pass over its
// attributes: the distinct payload types of the m= line, and of each the
// first rtpmap and the first fmtp attribute. The engine looks a payload
// type's attributes up by scanning from the first attribute each time, so
// that what a description repeats would cost time quadratic in its size.
void prune_media(GstSDPMessage* sdp);

std::vector<SDP_Media> describe_media(const GstSDPMessage* sdp);

// The value of a format parameter, its name compared without regard to case;
// false when absent.
bool find_format_parameter(const std::string& format_parameters, const std::string& name, std::string& value);

} // namespace Orbisk

#endif
