#ifndef ORBISK_SRC_DRIVERS_CGI_PRECONDITION_H
#define ORBISK_SRC_DRIVERS_CGI_PRECONDITION_H

#include <Poco/Bugcheck.h>

// A control's precondition on its caller's arguments (a source or node token it has, an encoding it can
// configure): when it does not hold, Poco::AssertionViolationException through Poco's assertion report,
// naming the condition as written, the control's source name (such as "uic-imaging") and the line where
// the check stands.
#define ORBISK_CGI_REQUIRE(condition, source)                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            Poco::Bugcheck::assertion(#condition, source, __LINE__);                                         \
    } while (false)

// The same for a check whose reports name a line of their own: a check that support staff and earlier
// reports know by its line keeps that line, whatever moves in the file around it.
#define ORBISK_CGI_REQUIRE_AT(condition, source, line)                                                       \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            Poco::Bugcheck::assertion(#condition, source, line);                                             \
    } while (false)

#endif
