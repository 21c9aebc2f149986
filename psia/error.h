#ifndef PSIA_ERROR_H
#define PSIA_ERROR_H

#include <stdexcept>
#include <string>

namespace PSIA {

// Root of the library's failures: an HTTP status without a class of its own, a document that lacks a
// required element, a write that the camera refused, an id that cannot go into a path.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// A document that could not be read or written.
class Device_Error : public Error {
public:
    explicit Device_Error(const std::string& message) : Error(message) {}
};

// 400 and 405.
class Bad_Request_Error : public Error {
public:
    explicit Bad_Request_Error(const std::string& message) : Error(message) {}
};

// 401 and 403.
class Unauthorized_Error : public Error {
public:
    explicit Unauthorized_Error(const std::string& message) : Error(message) {}
};

// 404.
class Not_Found_Error : public Error {
public:
    explicit Not_Found_Error(const std::string& message) : Error(message) {}
};

} // namespace PSIA

#endif
