/*
 * Tests LG::Client on its own against a fake HTTP camera that gives every target the same answer.
 * The query cases check how a Property_List and its parent chain become the /httpapi target,
 * percent-encoded, in both request forms. The remaining tests check that request_parameters merges
 * the answer's name:value lines into a result, that request_text appends the raw body, and that
 * command and command_text build their query from a command name and parameters. LG_Client builds
 * the client from the fake camera's endpoint with empty Credentials, a ten-second timeout and a
 * null event pointer.
 */
#include "lg_camera.h"

#include "drivers/lg/client.h"

#include <Poco/Event.h>

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>

namespace {

using namespace Orbisk;
using cgi_test::pairs_of;
using lg_test::command_target;
using test_support::Answer;
using test_support::Fake_Http_Camera;

// An LG client on its own, on a camera that answers every target with the same lines.
struct LG_Client {
    // The default answer holds a Model line and a fwVersion line.
    explicit LG_Client(const std::string& answer = "Model:LW-1\nfwVersion:1.0\n")
    {
        camera.set_fallback(Answer::text(answer));
    }

    // Returns an empty string when nothing has been sent yet, rather than reading past an empty
    // list.
    std::string last_target() const
    {
        const auto requests = camera.requests();
        return requests.empty() ? std::string() : requests.back().target;
    }

    Fake_Http_Camera camera;
    // Declared after camera so that camera.endpoint() is called on a constructed member, since
    // members initialise in declaration order.
    LG::Client client{camera.endpoint(), Credentials(), boost::posix_time::seconds(10),
                      boost::shared_ptr<Poco::Event>()};
};

// --- the query forms ------------------------------------------------------------------------------------

struct Query_Case {
    const char* name;
    // Fills the query and the parents it needs.
    std::function<void(Property_List& own, Property_List& parent, Property_List& grandparent)> build;
    // The exact target the fake camera must receive.
    const char* target;
};

class LG_Client_Query : public testing::TestWithParam<Query_Case> {};

// Both forms send the same target: the query's own pairs, then its parents' as far as they are not empty,
// each name and value encoded.
TEST_P(LG_Client_Query, gets_the_command_resource_with_the_query)
{
    // Each form gets a fresh LG_Client, so last_target() sees only that form's request; form 0 is
    // request_parameters, form 1 is request_text.
    for (int form = 0; form < 2; ++form) {
        LG_Client lg;
        Property_List own;
        Property_List parent;
        Property_List grandparent;
        GetParam().build(own, parent, grandparent);
        if (form == 0) {
            Property_List result;
            lg.client.request_parameters(result, own);
        } else {
            std::string text;
            lg.client.request_text(text, own);
        }
        // The streamed name says which form failed.
        EXPECT_EQ(lg.last_target(), GetParam().target) << (form == 0 ? "parameters" : "text");
    }
}

INSTANTIATE_TEST_SUITE_P(
    LG, LG_Client_Query,
    testing::Values(Query_Case{"command_alone",
                               [](Property_List& own, Property_List&, Property_List&) {
                                   own.add("GetRTSPPort", "");
                               },
                               "/httpapi?GetRTSPPort"},
                    Query_Case{"command_and_parent_parameters",
                               [](Property_List& own, Property_List& parent, Property_List&) {
                                   parent.add("channel", "0");
                                   parent.add("master", "true");
                                   // Own pairs come first and the parent's follow, and a command
                                   // with an empty value is written as its bare name:
                                   // GetVideoEncoderConfig&channel=0&master=true.
                                   own.set_parent(&parent);
                                   own.add("GetVideoEncoderConfig", "");
                               },
                               "/httpapi?GetVideoEncoderConfig&channel=0&master=true"},
                    // As a request always writes a chain: an empty parent ends it.
                    Query_Case{"an_empty_parent_ends_the_chain",
                               [](Property_List& own, Property_List& parent, Property_List& grandparent) {
                                   // hidden=1 never appears, because the chain stops at the empty
                                   // parent before reaching the grandparent.
                                   grandparent.add("hidden", "1");
                                   parent.set_parent(&grandparent);
                                   own.set_parent(&parent);
                                   own.add("GetVersion", "");
                               },
                               "/httpapi?GetVersion"},
                    Query_Case{"an_empty_query_sends_the_path_alone",
                               [](Property_List& own, Property_List& parent, Property_List&) {
                                   // With no pairs of its own the query sends just /httpapi, even
                                   // though the parent holds channel=0.
                                   parent.add("channel", "0");
                                   own.set_parent(&parent);
                               },
                               "/httpapi"},
                    // No name or value can add a parameter or reach past the target.
                    Query_Case{"names_and_values_are_encoded",
                               [](Property_List& own, Property_List&, Property_List&) {
                                   // '&' becomes %26, '=' %3D, the space %20 and '#' %23, while
                                   // '?' in a value is left as it is.
                                   own.add("SetVideoSourceConfig", "");
                                   own.add("alias", "a&b=c d");
                                   own.add("x#y", "?");
                               },
                               "/httpapi?SetVideoSourceConfig&alias=a%26b%3Dc%20d&x%23y=?"}),
    cgi_test::Case_Name());

// The answer's Model line updates the existing "model" entry in place, "kept" stays as it was, and
// the new brightness name is appended at the end.
TEST(LG_Client, request_parameters_sets_the_answer_on_the_result)
{
    LG_Client lg("Model:LW-2\nbrightness:50\n");
    Property_List result;
    result.add("model", "old");
    result.add("kept", "1");
    Property_List query;
    query.add("GetVideoSourceConfig", "");
    lg.client.request_parameters(result, query);
    EXPECT_EQ(pairs_of(result), (std::vector<std::pair<std::string, std::string>>{
                                    {"model", "LW-2"}, {"kept", "1"}, {"brightness", "50"}}));
}

// The body is appended verbatim after the existing text: carriage returns, blank lines and lines
// without a colon are not parsed.
TEST(LG_Client, request_text_appends_the_whole_answer)
{
    const std::string answer = "line one\r\nModel : X\n\nno colon";
    LG_Client lg(answer);
    std::string text = "before|";
    Property_List query;
    query.add("GetVersion", "");
    lg.client.request_text(text, query);
    EXPECT_EQ(text, "before|" + answer);
}

// command joins the name and its parameters into the query; command_text with an empty parameter
// list sends the name alone and returns the raw answer.
TEST(LG_Client, commands_go_through_the_query_forms)
{
    LG_Client lg("a:1\n");
    Property_List parameters;
    parameters.add("category", "audiovideo");
    Property_List result;
    lg.client.command(result, "GetFunctionMap", parameters);
    EXPECT_EQ(lg.last_target(), command_target("GetFunctionMap&category=audiovideo"));
    EXPECT_EQ(result.get("a"), "1");
    std::string text;
    lg.client.command_text(text, "GetSpecProfile", Property_List());
    EXPECT_EQ(lg.last_target(), command_target("GetSpecProfile"));
    EXPECT_EQ(text, "a:1\n");
}

} // namespace
