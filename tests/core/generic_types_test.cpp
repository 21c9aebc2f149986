/*
 * Checks the small value types. It covers how Endpoint, Credentials, User_Level and the PTZ
 * vectors and ranges print, Endpoint's equality and hash, and Credentials' URL user-info encoding
 * and decoding. It also covers Token_Counter's counting, the shared option records of
 * PTZ_Move_Options and Generic_Singleton's rule of one object at a time. Compile-time checks make
 * sure that Credentials cannot be written into a log stream.
 */
#include "orbisk/generic_types.h"
#include "orbisk/ptz_types.h"

#include <Poco/Exception.h>
#include <Poco/URI.h>

#include <boost/functional/hash.hpp>
#include <boost/unordered_set.hpp>
#include <gmock/gmock.h>
#include "text_of.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Orbisk;
using testing::HasSubstr;

namespace {

using test_support::text_of;

// Whether a value of T can be inserted into a log line.
template <class T, class = void> struct Is_Loggable : std::false_type {
};
// Chosen only when Log_Stream& << const T& compiles; otherwise the primary template's false
// applies.
template <class T>
struct Is_Loggable<T, decltype(void(std::declval<Log_Stream&>() << std::declval<const T&>()))>
    : std::true_type {
};

// Breaks the build if any operator<< for Credentials becomes reachable from a log stream.
static_assert(!Is_Loggable<Credentials>::value, "a password must never reach a log line");
static_assert(Is_Loggable<Endpoint>::value && Is_Loggable<User_Level>::value &&
                  Is_Loggable<PTZ_Vector>::value,
              "the other value types log by their text forms");

TEST(Endpoint, prints_host_and_port_unless_zero)
{
    // A port of 0 leaves only the host; any other port follows a colon.
    EXPECT_EQ(text_of(Endpoint("cam.local", 0)), "cam.local");
    EXPECT_EQ(text_of(Endpoint("127.0.0.1", 554)), "127.0.0.1:554");
    EXPECT_EQ(text_of(Endpoint("h", 65535)), "h:65535");
}

TEST(Endpoint, equality_and_hash)
{
    EXPECT_EQ(Endpoint("a", 80), Endpoint("a", 80));
    // Host comparison is case-sensitive.
    EXPECT_NE(Endpoint("a", 80), Endpoint("A", 80));
    EXPECT_NE(Endpoint("a", 80), Endpoint("a", 81));

    // hash-combine in 32-bit arithmetic: the host's characters folded into
    // a seed from 0, that combined into 0, then the port.
    const auto combine = [](std::uint32_t seed, std::uint32_t value) {
        return seed ^ (value + 0x9e3779b9u + (seed << 6) + (seed >> 2));
    };
    std::uint32_t host = 0;
    for (const char c : std::string("10.0.0.7"))
        host = combine(host, static_cast<unsigned char>(c));
    EXPECT_EQ(hash_value(Endpoint("10.0.0.7", 8080)), combine(combine(0, host), 8080));
    // Worked case: the empty host folds to 0, combine(0, 0) is 0 ^ (0 + 0x9e3779b9 + 0 + 0) =
    // 0x9e3779b9, and that result is then combined with port 0.
    EXPECT_EQ(hash_value(Endpoint("", 0)), combine(combine(0, 0), 0));

    // Equality and hash together let Endpoint act as a set key; the repeated insert is rejected.
    boost::unordered_set<Endpoint> known;
    EXPECT_TRUE(known.insert(Endpoint("a", 1)).second);
    EXPECT_FALSE(known.insert(Endpoint("a", 1)).second);
    EXPECT_TRUE(known.insert(Endpoint("a", 2)).second);
}

TEST(Credentials, text_forms)
{
    // An empty username makes the credentials empty and every text form empty, whatever the
    // password is.
    EXPECT_TRUE(Credentials("", "secret").empty());
    EXPECT_EQ(text_of(Credentials("", "secret")), "");
    EXPECT_EQ(to_string(Credentials("", "secret")), "");
    EXPECT_EQ(to_user_info(Credentials("", "secret")), "");
    EXPECT_EQ(text_of(Credentials("admin", "pw")), "admin:pw");
    EXPECT_EQ(to_string(Credentials("admin", "")), "admin:");
    EXPECT_EQ(to_user_info(Credentials("admin", "Pass-1._~")), "admin:Pass-1._~");
}

TEST(Credentials, user_info_keeps_a_url_pointing_at_its_host)
{
    const Credentials credentials("us:er@x", "p@ss:w/rd%41?#[]é");
    const std::string user_info = to_user_info(credentials);
    // Characters that would end or split the user info are percent-encoded, leaving a single colon
    // as the separator, so the URL still parses to its own host, port and path.
    for (const char c : std::string("@/?#[]"))
        EXPECT_EQ(user_info.find(c), std::string::npos) << c;
    EXPECT_EQ(user_info.find(':'), user_info.rfind(':'));

    const Poco::URI uri("rtsp://" + user_info + "@127.0.0.1:8554/stream?x=1");
    EXPECT_EQ(uri.getHost(), "127.0.0.1");
    EXPECT_EQ(uri.getPort(), 8554);
    EXPECT_EQ(uri.getPath(), "/stream");
    const std::string raw = uri.getUserInfo();
    const auto colon = raw.find(':');
    ASSERT_NE(colon, std::string::npos);
    std::string user, password;
    Poco::URI::decode(raw.substr(0, colon), user);
    Poco::URI::decode(raw.substr(colon + 1), password);
    EXPECT_EQ(user, credentials.username);
    EXPECT_EQ(password, credentials.password);
}

TEST(Credentials, from_user_info_reverses_to_user_info)
{
    for (const Credentials& credentials :
         {Credentials("us:er@x", "p@ss:w/rd%41?#[]é"), Credentials("admin", ""), Credentials("a", "b:c")}) {
        // Decoding splits at the separating colon and undoes the encoding; text with no colon is
        // all username, with an empty password.
        const Credentials decoded = from_user_info(to_user_info(credentials));
        EXPECT_EQ(decoded.username, credentials.username);
        EXPECT_EQ(decoded.password, credentials.password);
    }
    EXPECT_EQ(from_user_info("admin").username, "admin");
    EXPECT_EQ(from_user_info("admin").password, "");
}

TEST(Credentials, bare_percent_in_user_info_stays_as_typed)
{
    // A percent sign not followed by two hex digits is kept literally, as with %su, %zz and the
    // trailing %4.
    const Credentials credentials = from_user_info("admin:100%sure%zz%4");
    EXPECT_EQ(credentials.password, "100%sure%zz%4");
}

TEST(User_Level, prints_names_or_numbers)
{
    const std::pair<User_Level, const char*> cases[] = {
        {Anonymous, "Anonymous"},         {Viewer, "Viewer"},   {Operator, "Operator"},
        {Administrator, "Administrator"}, {User_Level(0), "0"}, {User_Level(7), "7"},
    };
    // Known levels print by name; any other value, such as 0 or 7, prints as its number.
    for (const auto& c : cases)
        EXPECT_EQ(text_of(c.first), c.second);
}

TEST(Token_Counter, hands_out_consecutive_decimal_tokens)
{
    // next_token and next share one counter, so after tokens 0 and 1 next() returns 2.
    Token_Counter tokens(0);
    EXPECT_EQ(tokens.next_token(), "0");
    EXPECT_EQ(tokens.next_token(), "1");
    EXPECT_EQ(tokens.next(), 2);
    Token_Counter tens(10);
    EXPECT_EQ(tens.next_token(), "10");
}

TEST(PTZ_Text_Forms, vectors_and_ranges)
{
    EXPECT_EQ(text_of(PTZ_Vector()), "(0,0,0)");
    EXPECT_EQ(text_of(PTZ_Vector(0.5f, -1, 0)), "(0.5,-1,0)");
    EXPECT_EQ(text_of(Range<float>(-1, 1)), "[-1,1]");
    EXPECT_EQ(text_of(Range<PTZ_Vector>(PTZ_Vector(-1, -1, 0), PTZ_Vector(1, 1, 1))), "[(-1,-1,0),(1,1,1)]");
}

TEST(PTZ_Move_Options, copies_share_the_option_records)
{
    PTZ_Move_Options options;
    EXPECT_FALSE(options.absolute || options.continuous || options.relative);
    // The option records are held by shared pointer: the copy points to the same record, so a
    // change made through options shows through copy.
    options.continuous.reset(new Continuous_PTZ_Move_Options);
    const PTZ_Move_Options copy = options;
    options.continuous->velocity.max = PTZ_Vector(1, 1, 1);
    EXPECT_EQ(copy.continuous, options.continuous);
    EXPECT_FLOAT_EQ(copy.continuous->velocity.max.pan, 1);
    // A new continuous record starts with a minimum duration of zero.
    EXPECT_EQ(copy.continuous->duration.min, boost::posix_time::time_duration(0, 0, 0));
}

class Singleton_Object : public Generic_Singleton<Singleton_Object> {};

TEST(Generic_Singleton, one_registered_object_at_a_time)
{
    try {
        Singleton_Object::instance();
        ADD_FAILURE() << "instance without an object";
    } catch (const Poco::NullPointerException& e) {
        EXPECT_THAT(e.message(), HasSubstr("instance_"));
    }
    {
        Singleton_Object first;
        EXPECT_EQ(&Singleton_Object::instance(), &first);
        try {
            // A second object constructed while the first is alive throws an assertion failure and
            // leaves the first one registered.
            Singleton_Object second;
            ADD_FAILURE() << "second object";
        } catch (const Poco::AssertionViolationException& e) {
            EXPECT_THAT(e.message(), HasSubstr("instance_ == 0"));
        }
        EXPECT_EQ(&Singleton_Object::instance(), &first);
    }
    // Once the first object is destroyed the slot is free, so a new object registers.
    Singleton_Object again;
    EXPECT_EQ(&Singleton_Object::instance(), &again);
}

} // namespace
