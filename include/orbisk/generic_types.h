#ifndef ORBISK_GENERIC_TYPES_H
#define ORBISK_GENERIC_TYPES_H

#include "orbisk/logging.h"

#include <Poco/Bugcheck.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Orbisk {

// Where a camera is reached; port 0 means no port was given.
struct Endpoint {
    std::string host;
    std::uint16_t port = 0;

    Endpoint() = default;
    Endpoint(std::string host, std::uint16_t port) : host(std::move(host)), port(port) {}
};

bool operator==(const Endpoint& a, const Endpoint& b);
inline bool operator!=(const Endpoint& a, const Endpoint& b) { return !(a == b); }
// "host" or "host:port".
std::ostream& operator<<(std::ostream& out, const Endpoint& endpoint);
std::size_t hash_value(const Endpoint& endpoint);

struct Endpoint_Hash {
    std::size_t operator()(const Endpoint& endpoint) const { return hash_value(endpoint); }
};

struct Credentials {
    std::string username;
    std::string password;

    Credentials() = default;
    Credentials(std::string username, std::string password)
        : username(std::move(username)), password(std::move(password)) {}

    bool empty() const { return username.empty(); }
};

// "user:password", or nothing when empty. Meant for places that need the
// secret itself; never for logs.
std::ostream& operator<<(std::ostream& out, const Credentials& credentials);
std::string to_string(const Credentials& credentials);

// The user-info part of a URL: user name and password percent-encoded
// (RFC 3986) and joined by ':'; empty when the credentials are empty.
std::string to_user_info(const Credentials& credentials);

// The credentials of a URL's user-info part as to_user_info writes it: split
// at the first ':', each side percent-decoded (a bare '%' stays as it is).
Credentials from_user_info(const std::string& user_info);

// Credentials never reach a log line.
template <>
struct Not_Loggable<Credentials> : std::true_type {};

enum User_Level : int { Anonymous = 1, Viewer = 2, Operator = 3, Administrator = 4 };
std::ostream& operator<<(std::ostream& out, User_Level level);

struct Property {
    std::string name;
    std::string value;
};

// Ordered name-value pairs with an optional parent consulted after the
// list's own pairs; names compare without regard to case.
class Property_List {
public:
    using const_iterator = std::vector<Property>::const_iterator;

    Property_List() = default;
    explicit Property_List(const Property_List* parent) : parent_(parent) {}

    const Property_List* parent() const { return parent_; }
    void set_parent(const Property_List* parent) { parent_ = parent; }

    const_iterator begin() const { return properties_.begin(); }
    const_iterator end() const { return properties_.end(); }
    bool empty() const { return properties_.empty(); }

    bool has(const std::string& name) const;
    const std::string& get(const std::string& name) const;
    std::string get(const std::string& name, const std::string& default_value) const;
    bool get_bool(const std::string& name) const;
    bool get_bool(const std::string& name, bool default_value) const;
    int get_int(const std::string& name) const;
    // The default by const reference: an int variable selects the output
    // form below, a literal or constant this one.
    int get_int(const std::string& name, const int& default_value) const;
    // False when the name is missing or the value does not parse.
    bool get_int(const std::string& name, int& value) const;
    float get_float(const std::string& name) const;

    void clear()
    {
        properties_.clear();
        first_of_name_.clear();
    }
    void add(const std::string& name, const std::string& value);
    void add(const std::string& name, int value);
    void set(const std::string& name, const std::string& value);
    void set(const std::string& name, int value);
    void set(const std::string& name, float value);

private:
    // Names are one when iequals says so: the same length, and the same characters up to the first NUL
    // after ASCII case folding. The order is by length, then by those characters.
    struct Name_Less {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    const std::string* find_own_(const std::string& name) const;
    const std::string* find_(const std::string& name) const;

    const Property_List* parent_ = nullptr;
    std::vector<Property> properties_;
    // The position of each name's first own property: a camera's answer of many parameters, each set in
    // turn, must not cost a scan of the list per parameter. An ordered index, not a hash: a camera chooses
    // the names, and a hash it can predict lets it put them all in one bucket.
    std::map<std::string, std::size_t, Name_Less> first_of_name_;
};

// Appends "name<pair_separator>value" for each property (the name alone for
// an empty value), joined by separator, then continues with the parent.
void join(std::string& out, const Property_List& list, const std::string& separator,
          const std::string& pair_separator);

// Hands out "0", "1", ... as tokens for the sources and configurations a
// driver invents.
class Token_Counter {
public:
    explicit Token_Counter(int start = 0) : value_(start) {}
    int next() { return value_++; }
    std::string next_token();

private:
    int value_;
};

template <class T>
struct Range {
    T min{};
    T max{};

    Range() = default;
    Range(const T& min, const T& max) : min(min), max(max) {}
};

template <class T>
std::ostream& operator<<(std::ostream& out, const Range<T>& range)
{
    return out << '[' << range.min << ',' << range.max << ']';
}

// The one registered object of a class; POCO's bug checks guard misuse.
template <class T>
class Generic_Singleton {
public:
    static T& instance()
    {
        poco_check_ptr(instance_);
        return static_cast<T&>(*instance_);
    }

protected:
    Generic_Singleton()
    {
        poco_assert(instance_ == 0);
        // Kept as the base: the derived object does not exist yet, so a
        // downcast here would be undefined; instance() makes it later.
        instance_ = this;
    }
    virtual ~Generic_Singleton()
    {
        poco_assert(instance_ != 0);
        instance_ = 0;
    }
    Generic_Singleton(const Generic_Singleton&) = delete;
    Generic_Singleton& operator=(const Generic_Singleton&) = delete;

private:
    static Generic_Singleton* instance_;
};

template <class T>
Generic_Singleton<T>* Generic_Singleton<T>::instance_ = 0;

} // namespace Orbisk

#endif
