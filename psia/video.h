#ifndef PSIA_VIDEO_H
#define PSIA_VIDEO_H

#include "psia/service.h"
#include "psia/types.h"

#include <string>
#include <vector>

namespace PSIA {

// "/PSIA/System/Video": the video inputs and their imaging levels.
class Video : public Service {
public:
    explicit Video(const std::shared_ptr<HTTP_Client>& client);
    ~Video() override;

    // The availability probe of "/PSIA/System/Video/description".
    bool supported() override;

    // GET "/PSIA/System/Video/inputs/channels".
    std::vector<Video_Input_Channel> channels(bool capabilities);
    // GET "/PSIA/System/Video/inputs/channels/<id>".
    Video_Input_Channel channel(const std::string& id, bool capabilities);
    // PUT of the whole channel to the path of its id.
    void update_channel(const Video_Input_Channel& channel);

private:
    std::unique_ptr<Service_Private> priv_;
};

} // namespace PSIA

#endif
