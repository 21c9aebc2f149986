#ifndef PSIA_SYSTEM_H
#define PSIA_SYSTEM_H

#include "psia/service.h"
#include "psia/types.h"

namespace PSIA {

// "/PSIA/System": the device's identity.
class System : public Service {
public:
    explicit System(const std::shared_ptr<HTTP_Client>& client);
    ~System() override;

    // The availability probe of "/PSIA/System/description".
    bool supported() override;

    // GET "/PSIA/System/deviceInfo".
    Device_Info device_info(bool capabilities);

private:
    std::unique_ptr<Service_Private> priv_;
};

} // namespace PSIA

#endif
