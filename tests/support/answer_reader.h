#ifndef OBK_TESTS_ANSWER_READER_H
#define OBK_TESTS_ANSWER_READER_H

// An HTTP-CGI vendor's client reading a given text as its parameter answer, through a fake camera on
// loopback: for the tests, the benchmark and the fuzz targets of the answer parsers.

#include "fake_http_camera.h"

#include "drivers/cgi/client.h"

#include "orbisk/generic_types.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace cgi_test {

// A vendor's client reading a given text as a parameter answer: the camera answers one request with the whole
// text. Made before a test looks at the log, it keeps the client's own lines out of what the test sees.
template <class Client> struct Answer_Reader {
    test_support::Fake_Http_Camera camera;
    Client client{camera.endpoint(), Orbisk::Credentials(), boost::posix_time::seconds(10),
                  boost::shared_ptr<Poco::Event>()};

    void read(const std::string& answer, Orbisk::Property_List& result)
    {
        camera.route("/answer", test_support::Answer::text(answer));
        // The frame's request of a path, which a client of one resource (LG's) keeps to itself.
        Orbisk::CGI::Client& frame = client;
        frame.request_parameters(result, "/answer", Orbisk::Property_List());
    }
};

} // namespace cgi_test

#endif
