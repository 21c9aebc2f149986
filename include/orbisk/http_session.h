#ifndef ORBISK_HTTP_SESSION_H
#define ORBISK_HTTP_SESSION_H

#include "orbisk/generic_types.h"
#include "orbisk/media_session.h"

#include <boost/shared_ptr.hpp>

namespace Orbisk {

class HTTP_Session_Impl;

// The handle of an HTTP media stream (what HTTP_Stream_Manager hands out):
// the stream runs from construction until the handle is destroyed, and no
// listener operation or callback of it runs once the destructor returns.
class HTTP_Session : public Media_Session {
public:
    explicit HTTP_Session(const boost::shared_ptr<HTTP_Session_Impl>& session);
    ~HTTP_Session() override;
    HTTP_Session(const HTTP_Session&) = delete;
    HTTP_Session& operator=(const HTTP_Session&) = delete;

    // The parameters of the first multipart part's content type (such as
    // "boundary" or a camera's own); empty until that part header has been
    // read. The list does not change once handed out. Any thread.
    virtual boost::shared_ptr<Property_List> properties() const;

private:
    boost::shared_ptr<HTTP_Session_Impl> session_;
};

} // namespace Orbisk

#endif
