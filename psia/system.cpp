#include "psia/system.h"

#include "psia/document.h"

namespace PSIA {

System::System(const std::shared_ptr<HTTP_Client>& client)
    : Service(client, "System", "/PSIA/System/description")
{
}

Device_Info System::device_info(bool capabilities)
{
    const Exchange exchange(*this, ORBISK_FUNCTION_NAME.qualified());
    HTTP_Response response(200, "", "");
    exchange.get("/PSIA/System/deviceInfo", capabilities, response);
    return PSIA_READ_DOCUMENT(Device_Info, exchange, response.body, DeviceInfo);
}

} // namespace PSIA
