#ifndef ORBISK_SRC_DRIVERS_CGI_LAZY_CONTROL_H
#define ORBISK_SRC_DRIVERS_CGI_LAZY_CONTROL_H

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace Orbisk {
namespace CGI {

// A device's control getter: the control made on the first call whose capability test passes, then that
// same control. A failed test keeps nothing, so the next call tests again.
template <class Made, class Interface, class Client, class Test>
boost::shared_ptr<Interface> lazy_control(boost::shared_ptr<Interface>& control,
                                          const boost::shared_ptr<Client>& client, Test capable)
{
    if (!control && capable())
        control = boost::make_shared<Made>(client);
    return control;
}

// The same for a control that every camera of the family has.
inline bool always()
{
    return true;
}

} // namespace CGI
} // namespace Orbisk

#endif
