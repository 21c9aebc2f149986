#include "orbisk/url_credentials.h"

#include <gtest/gtest.h>

namespace {

struct Credentials_Case {
    const char* name;
    const char* url;
    bool found;
    const char* user;
    const char* password;
    const char* remaining;
};

void PrintTo(const Credentials_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Extract_Credentials : public testing::TestWithParam<Credentials_Case> {};

TEST_P(Extract_Credentials, takes_the_user_info_out_of_the_authority_only)
{
    const Credentials_Case& c = GetParam();
    std::string url = c.url;
    std::string user = "untouched";
    std::string password = "untouched";
    EXPECT_EQ(Orbisk::extract_credentials(url, user, password), c.found);
    EXPECT_EQ(user, c.user);
    EXPECT_EQ(password, c.password);
    EXPECT_EQ(url, c.remaining);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, Extract_Credentials,
    testing::Values(
        Credentials_Case{"user_and_password", "rtsp://u:p@host:554/live", true, "u", "p",
                         "rtsp://host:554/live"},
        Credentials_Case{"user_only", "rtsp://admin@host/live", true, "admin", "", "rtsp://host/live"},
        Credentials_Case{"empty_password", "rtsp://admin:@host/live", true, "admin", "", "rtsp://host/live"},
        Credentials_Case{"password_with_at_and_colon", "rtsp://viewer:p@ss:w0rd@10.0.0.1:554/s", true,
                         "viewer", "p@ss:w0rd", "rtsp://10.0.0.1:554/s"},
        Credentials_Case{"percent_encoded", "rtsp://us%40er:p%3As%25@host/s", true, "us@er", "p:s%",
                         "rtsp://host/s"},
        Credentials_Case{"bare_percent_stays", "rtsp://u:100%@host/s", true, "u", "100%", "rtsp://host/s"},
        Credentials_Case{"at_in_the_path_only", "rtsp://host:554/user@domain/stream", false, "untouched",
                         "untouched", "rtsp://host:554/user@domain/stream"},
        Credentials_Case{"at_in_path_with_user_info", "rtsp://u:p@host/a@b", true, "u", "p",
                         "rtsp://host/a@b"},
        Credentials_Case{"at_in_the_query", "rtsp://host/s?mail=a@b", false, "untouched", "untouched",
                         "rtsp://host/s?mail=a@b"},
        Credentials_Case{"no_path", "rtsp://u:p@host", true, "u", "p", "rtsp://host"},
        Credentials_Case{"no_scheme", "u:p@host/s", false, "untouched", "untouched", "u:p@host/s"},
        Credentials_Case{"scheme_in_the_query_only", "host/s?next=http://u:p@evil/", false, "untouched",
                         "untouched", "host/s?next=http://u:p@evil/"}));

TEST(User_Info_Of, IsTheAuthoritysUserInfoAsWritten)
{
    EXPECT_EQ(Orbisk::user_info_of("rtsp://us%40er:p@ss@host:554/a@b"), "us%40er:p@ss");
    EXPECT_EQ(Orbisk::user_info_of("rtsp://host:554/a@b"), "");
    EXPECT_EQ(Orbisk::user_info_of("u:p@host/s"), "");
}

} // namespace
