#ifndef PSIA_PTZ_H
#define PSIA_PTZ_H

#include "psia/service.h"
#include "psia/types.h"

#include <string>
#include <vector>

namespace PSIA {

// "/PSIA/PTZ": the PTZ channels, their presets and moves.
class PTZ : public Service {
public:
    explicit PTZ(const std::shared_ptr<HTTP_Client>& client);
    ~PTZ() override;

    // The availability probe of "/PSIA/PTZ/description".
    bool supported() override;

    // GET "/PSIA/PTZ/channels".
    std::vector<PTZ_Channel> channels(bool capabilities);
    // GET "/PSIA/PTZ/channels/<id>/presets".
    std::vector<PTZ_Preset> presets(const std::string& channel_id, bool capabilities);
    // PUT of the preset to "/PSIA/PTZ/channels/<id>/presets/<preset id>".
    void update_preset(const std::string& channel_id, const PTZ_Preset& preset);
    // PUT of an empty body to "/PSIA/PTZ/channels/<id>/presets/<preset id>/goto".
    void goto_preset(const std::string& channel_id, const std::string& preset_id);
    // PUT of the data to "/PSIA/PTZ/channels/<id>/<mode>", without a content type.
    void move(const std::string& mode, const std::string& channel_id, const PTZ_Data& data);
    // move() with the mode "continuous".
    void continuous_move(const std::string& channel_id, const PTZ_Data& data);

private:
    std::unique_ptr<Service_Private> priv_;
};

} // namespace PSIA

#endif
