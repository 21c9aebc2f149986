#ifndef OBK_TESTS_PSIA_DOCUMENTS_H
#define OBK_TESTS_PSIA_DOCUMENTS_H

// Canned PSIA documents as cameras send them, for the client library's tests, the fake PSIA camera and the
// bundled test camera. Each holds every element the client converts, with capability attributes where
// cameras put them, and a few elements that it ignores.

#include <string>

namespace test_support {
namespace psia_documents {

// The document element with the PSIA namespace as default namespace, version 1.0, around the content.
std::string document(const std::string& root, const std::string& content);

// Device "Test PSIA Camera", model "PSIA-1", serial "SN-0001", firmware "1.2.3", hardware "rev B".
std::string device_info();
// Channel "1" (or the id given): brightness 50, contrast 40, sharpness 30, saturation 20, hue 10, gamma and
// WDR.
std::string video_input_channel(const std::string& id = "1");
// Channels "1" and "2".
std::string video_input_channel_list();
// Channel "1", listenonly, internal microphone.
std::string audio_channel_list();
// Channel "1" ("pelco-d") and channel "2" without controlProtocol.
std::string ptz_channel_list();
// Presets "1" "Home" and "2" "Door".
std::string ptz_preset_list();
// Channel "1" at the RTSP port given: enabled, RTSP and HTTP,RTSP control protocols, enabled unicast over
// RTP/UDP, video (H.264 1280x720 with opt lists H.264,MJPEG and 1280,640 x 720,480, quality 60, 25 fps) and
// audio (G.711ulaw, 64000 bit/s, 8000 Hz). The width and height can be set, and the option lists left out.
std::string streaming_channel_list(int rtsp_port = 554, int width = 1280, int height = 720,
                                   bool option_lists = true);
// One StreamingChannel of a StreamingChannelList: the id, "enabled" as given, a Transport holding the
// elements given (such as rtspPortNo) and an empty ControlProtocolList, then the Video and Audio elements
// given whole (empty for none).
std::string streaming_channel(const std::string& id, const std::string& transport, const std::string& video,
                              const std::string& audio, bool enabled = true);
// A Video element: enabled, input channel 1, the codec text with the attributes given (such as
// " opt=\"H.264,MJPEG\""), the width and height texts with theirs, 25 fps.
std::string video_part(const std::string& codec, const std::string& codec_attributes,
                       const std::string& width, const std::string& width_attributes,
                       const std::string& height, const std::string& height_attributes);
// An Audio element: enabled, input channel 1, G.711ulaw, and the sampling rate text when one is given.
std::string audio_part(const std::string& sampling_rate = std::string());
// A ResponseStatus with the code and text.
std::string response_status(int code, const std::string& text);

// The document without the first element of that name (its start tag up to its end tag, or an empty
// element); the document unchanged when it has none.
std::string without_element(const std::string& document, const std::string& name);

} // namespace psia_documents
} // namespace test_support

#endif
