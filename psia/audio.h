#ifndef PSIA_AUDIO_H
#define PSIA_AUDIO_H

#include "psia/service.h"
#include "psia/types.h"

#include <vector>

namespace PSIA {

// "/PSIA/System/Audio": the audio channels.
class Audio : public Service {
public:
    explicit Audio(const std::shared_ptr<HTTP_Client>& client);
    ~Audio() override;

    // The availability probe of "/PSIA/System/Audio/description".
    bool supported() override;

    // GET "/PSIA/System/Audio/channels".
    std::vector<Audio_Channel> channels(bool capabilities);

private:
    std::unique_ptr<Service_Private> priv_;
};

} // namespace PSIA

#endif
