/*
 * A handle that starts the shared session implementation when built and stops it when destroyed;
 * properties are read from the implementation.
 */
#include "orbisk/http_session.h"

#include "http/http_session_impl.h"

namespace Orbisk {

HTTP_Session::HTTP_Session(const boost::shared_ptr<HTTP_Session_Impl>& session) : session_(session)
{
    session_->start();
}

HTTP_Session::~HTTP_Session()
{
    session_->stop();
}

boost::shared_ptr<Property_List> HTTP_Session::properties() const
{
    return session_->properties();
}

} // namespace Orbisk
