/*
 * Serves PSIA resources over a Fake_Http_Camera. The constructor fills it with canned XML
 * documents and with fixed 200 answers for the writable paths. Documents and fixed answers sit in
 * two maps that share one mutex. Each set_ call routes the path and its "/capabilities" twin to
 * answer_, which runs on a connection thread. answer_ prefers a fixed answer; otherwise it serves
 * the stored document or stores a PUT body, so a write reads back on the next GET.
 */
#include "fake_psia_camera.h"

#include "psia_documents.h"

namespace test_support {

namespace {

const char* const description_paths[] = {"/PSIA/System/description", "/PSIA/System/Video/description",
                                         "/PSIA/System/Audio/description", "/PSIA/Streaming/description",
                                         "/PSIA/PTZ/description"};

const char* const writable_paths[] = {
    "/PSIA/Streaming/channels/1",          "/PSIA/PTZ/channels/1/presets/1",
    "/PSIA/PTZ/channels/1/presets/2",      "/PSIA/PTZ/channels/1/presets/1/goto",
    "/PSIA/PTZ/channels/1/presets/2/goto", "/PSIA/PTZ/channels/1/continuous"};

} // namespace

Fake_Psia_Camera::Fake_Psia_Camera(int rtsp_port, const Video_Size& video)
{
    namespace docs = psia_documents;
    for (const char* path : description_paths) {
        set_document(path, docs::document("ResourceDescription", "<name>description</name>\n"));
    }
    set_document("/PSIA/System/deviceInfo", docs::device_info());
    set_document("/PSIA/System/Video/inputs/channels", docs::video_input_channel_list());
    set_document("/PSIA/System/Video/inputs/channels/1", docs::video_input_channel("1"));
    set_document("/PSIA/System/Video/inputs/channels/2", docs::video_input_channel("2"));
    set_document("/PSIA/System/Audio/channels", docs::audio_channel_list());
    set_document("/PSIA/Streaming/channels", docs::streaming_channel_list(rtsp_port, video.width, video.height, video.option_lists));
    set_document("/PSIA/PTZ/channels", docs::ptz_channel_list());
    set_document("/PSIA/PTZ/channels/1/presets", docs::ptz_preset_list());
    for (const char* path : writable_paths) {
        // These paths get a fixed answer and no document, so every method on them, GET included,
        // receives this 200 answer.
        set_answer(path, Answer::with_status(200));
    }
}

void Fake_Psia_Camera::set_document(const std::string& path, const std::string& document)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        documents_[path] = document;
        // Dropping the fixed answer is what makes the new document visible, since answer_ checks
        // answers_ first.
        answers_.erase(path);
    }
    add_route_(path);
}

void Fake_Psia_Camera::set_answer(const std::string& path, const Answer& answer)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // documents_ is left as it is, so a document stored for this path is hidden for as long as
        // the answer exists.
        answers_[path] = answer;
    }
    add_route_(path);
}

std::vector<Recorded_Request> Fake_Psia_Camera::requests(const std::string& method) const
{
    std::vector<Recorded_Request> chosen;
    for (const Recorded_Request& request : http_.requests()) {
        // Exact, case-sensitive match: "get" does not select requests sent as "GET".
        if (request.method == method) {
            chosen.push_back(request);
        }
    }
    return chosen;
}

void Fake_Psia_Camera::add_route_(const std::string& path)
{
    // The handler is given the registered path, not the request's target, so "/x/capabilities"
    // reads and writes the same document as "/x".
    const Route_Handler handler = [this, path](const Recorded_Request& request) {
        return answer_(path, request);
    };
    http_.route(path, handler);
    http_.route(path + "/capabilities", handler);
}

Answer Fake_Psia_Camera::answer_(const std::string& path, const Recorded_Request& request)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto answer = answers_.find(path);
    if (answer != answers_.end()) {
        return answer->second;
    }
    if (request.method == "PUT") {
        documents_[path] = request.body;
    }
    if (request.method != "GET") {
        return Answer::with_status(200);
    }
    // Only set_document removes an answers_ entry, and it stores a document as it does so; every
    // routed path therefore has one or the other, and at() finds it here.
    return Answer::text(documents_.at(path), "application/xml");
}

} // namespace test_support
