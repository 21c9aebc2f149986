/*
 * Reads the device's identity from "/PSIA/System/deviceInfo" on the service's own context, and
 * reports availability by probing "/PSIA/System/description".
 */
#include "psia/system.h"

#include "psia/document.h"

namespace PSIA {

System::System(const std::shared_ptr<HTTP_Client>& client)
    : Service(client), priv_(std::make_unique<Service_Private>())
{
}

System::~System() = default;

bool System::supported()
{
    return probe("/PSIA/System/description");
}

Device_Info System::device_info(bool capabilities)
{
    const Exchange exchange(*this, *priv_, ORBISK_FUNCTION_NAME);
    HTTP_Response response(200, "", "");
    exchange.get("/PSIA/System/deviceInfo", capabilities, response);
    // Reached only after get() has found a success status.
    return PSIA_READ_DOCUMENT(Device_Info, exchange, response.body, DeviceInfo);
}

} // namespace PSIA
