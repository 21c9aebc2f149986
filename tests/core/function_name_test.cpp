/*
 * Checks Function_Name, which reads a compiler's pretty function text and finds the function's
 * qualified name, its scope and the scope's last part, and checks the logging macros built on it.
 * Parameterized cases feed GCC and clang texts directly. Functions in Orbisk::Naming_Test use the
 * macros where they are written. The tests compare the names those functions record, the lines a
 * Log_Capture collects and the prefixes written to a stream.
 */
#include "orbisk/function_name.h"
#include "orbisk/logging.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

using Orbisk::Function_Name;

namespace {

// name labels the case, pretty is the text as a compiler writes it, and qualified is the expected
// result.
struct Pretty_Case {
    const char* name;
    const char* pretty;
    const char* qualified;
};

// Prints a case by its label in failure output; the instantiation gives no name generator, so the
// tests themselves get index names.
void PrintTo(const Pretty_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Pretty_Function : public testing::TestWithParam<Pretty_Case> {};

TEST_P(Pretty_Function, reads_the_qualified_name)
{
    EXPECT_EQ(Function_Name(GetParam().pretty).qualified(), GetParam().qualified);
}

// The compiler's own texts of the forms that occur, return types and parameters with templates and blanks.
INSTANTIATE_TEST_SUITE_P(
    Forms, Pretty_Function,
    testing::Values(
        Pretty_Case{"constructor", "Orbisk::X::C::C(const Orbisk::Endpoint&, int)", "Orbisk::X::C::C"},
        Pretty_Case{"destructor", "Orbisk::X::C::~C()", "Orbisk::X::C::~C"},
        Pretty_Case{"template_return_type", "std::vector<std::pair<int, int> > Orbisk::X::C::v() const",
                    "Orbisk::X::C::v"},
        Pretty_Case{"static_member", "static const char* Orbisk::X::C::s(int (*)(int))", "Orbisk::X::C::s"},
        Pretty_Case{"unnamed_namespace",
                    "void Orbisk::X::{anonymous}::f(std::vector<std::__cxx11::basic_string<char> >&)",
                    "Orbisk::X::{anonymous}::f"},
        Pretty_Case{"clang_unnamed_namespace", "void Orbisk::X::(anonymous namespace)::f(std::istream &)",
                    "Orbisk::X::(anonymous namespace)::f"},
        Pretty_Case{"clang_lambda",
                    "auto Orbisk::X::(anonymous namespace)::f()::(anonymous class)::operator()(int) const",
                    "Orbisk::X::(anonymous namespace)::f"},
        Pretty_Case{"function_template", "void Orbisk::X::C::g(F&&) [with F = Orbisk::X::h()::<lambda()>]",
                    "Orbisk::X::C::g"},
        Pretty_Case{"lambda", "Orbisk::X::C::C()::<lambda(int)>", "Orbisk::X::C::C"},
        Pretty_Case{"class_template", "void Orbisk::X::L<T>::f() [with T = int]", "Orbisk::X::L<T>::f"},
        Pretty_Case{"operator", "bool Orbisk::X::C::operator<(const Orbisk::X::C&) const",
                    "Orbisk::X::C::operator<"},
        Pretty_Case{"call_operator", "void Orbisk::X::C::operator()(int)", "Orbisk::X::C::operator()"},
        Pretty_Case{"conversion", "Orbisk::X::C::operator bool() const", "Orbisk::X::C::operator bool"},
        Pretty_Case{"not_an_operator", "void Orbisk::X::operators(int)", "Orbisk::X::operators"}));

TEST(Function_Name, splits_the_name_into_scope_and_name)
{
    // The trailing template clause is dropped, while the scope keeps its template argument list as
    // written; scope_name is the scope's last component.
    const Function_Name function("void Orbisk::X::Outer<T>::Inner::f() [with T = int]");
    EXPECT_EQ(function.name(), "f");
    EXPECT_EQ(function.scope(), "Orbisk::X::Outer<T>::Inner");
    EXPECT_EQ(function.scope_name(), "Inner");
    // A function outside any namespace or class has an empty scope.
    const Function_Name global("int main()");
    EXPECT_EQ(global.name(), "main");
    EXPECT_EQ(global.scope(), "");
}

TEST(Function_Name, is_written_with_either_form_of_the_unnamed_namespace)
{
    const Function_Name function("void Orbisk::X::{anonymous}::f(int)");
    EXPECT_TRUE(function.is_written("Orbisk::X::{anonymous}::f"));
    // Either spelling of the unnamed namespace matches, but the rest must match exactly: ff does
    // not pass for f.
    EXPECT_TRUE(function.is_written("Orbisk::X::`anonymous-namespace'::f"));
    EXPECT_FALSE(function.is_written("Orbisk::X::f"));
    EXPECT_FALSE(function.is_written("Orbisk::X::`anonymous-namespace'::g"));
    EXPECT_FALSE(function.is_written("Orbisk::X::`anonymous-namespace'::ff"));

    // As clang writes it.
    const Function_Name clang_function("void Orbisk::X::(anonymous namespace)::f(int)");
    EXPECT_TRUE(clang_function.is_written("Orbisk::X::`anonymous-namespace'::f"));
    EXPECT_FALSE(clang_function.is_written("Orbisk::X::`anonymous-namespace'::g"));
}

} // namespace

// Functions of the shapes that log, named by the compiler where they are written.
namespace Orbisk {
namespace Naming_Test {
namespace {

std::string free_function()
{
    ORBISK_CHECK_FUNCTION_NAME("Orbisk::Naming_Test::`anonymous-namespace'::free_function");
    return std::string(ORBISK_FUNCTION_NAME.qualified());
}

} // namespace

struct Logger {
    std::vector<std::string> names;

    Logger() { names.emplace_back(ORBISK_FUNCTION_NAME.qualified()); }
    // Logs a line whose prefix names the class, this object's address and the destructor; a test
    // below reads it back.
    ~Logger() { log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Finalizing\n"; }

    // The name is taken inside a function template after f has run, and it still comes out as
    // Logger::each, without the template clause.
    template <class F> std::map<int, std::string> each(F&& f)
    {
        f();
        names.emplace_back(ORBISK_FUNCTION_NAME.qualified());
        return {};
    }

    void in_lambda()
    {
        // Even inside the lambda the name is the enclosing in_lambda, because the lambda part is
        // stripped.
        std::function<void()> f = [this] { names.emplace_back(ORBISK_FUNCTION_NAME.qualified()); };
        f();
    }

    // A helper that writes the lines of another step.
    void helper(std::ostream& out) const
    {
        // The first prefix names step rather than helper, and the second names the constructor;
        // both carry this object's class and address.
        out << ORBISK_LOG_PREFIX_OF(this, step) << '|' << ORBISK_CONSTRUCTOR_LOG_PREFIX(this);
    }

    void step() {}
};

// A shared base whose member logs as a member of the class that inherits it.
struct Shared_Base {
    virtual ~Shared_Base() = default;
    // The prefix names the object's dynamic class, so through a Vendor_Client it reads
    // Vendor_Client and Naming_Test::Vendor_Client::call.
    void call(std::ostream& out) const { out << ORBISK_INHERITED_LOG_PREFIX(this); }
};

struct Vendor_Client : Shared_Base {};

} // namespace Naming_Test
} // namespace Orbisk

namespace {

TEST(Function_Name, names_the_function_it_is_written_in)
{
    using Orbisk::Naming_Test::Logger;
    // The result keeps the compiler's own spelling of the unnamed namespace, {anonymous}.
    EXPECT_EQ(Orbisk::Naming_Test::free_function(), "Orbisk::Naming_Test::{anonymous}::free_function");
    Logger logger;
    logger.each([] {});
    logger.in_lambda();
    EXPECT_EQ(logger.names, (std::vector<std::string>{"Orbisk::Naming_Test::Logger::Logger",
                                                      "Orbisk::Naming_Test::Logger::each",
                                                      "Orbisk::Naming_Test::Logger::in_lambda"}));
}

TEST(Log_Prefix, of_a_member_names_its_class_object_and_function)
{
    test_support::Log_Capture capture;
    {
        Orbisk::Naming_Test::Logger logger;
    }
    // Only the destructor logs; the constructor records a name but writes no line.
    ASSERT_EQ(capture.texts().size(), 1u);
    // The captured text ends at Finalizing, without the newline the destructor writes.
    EXPECT_TRUE(std::regex_match(
        capture.texts()[0],
        std::regex(R"(Logger\[0x[0-9a-f]+\] Orbisk::Naming_Test::Logger::~Logger: Finalizing)")))
        << capture.texts()[0];
}

TEST(Log_Prefix, of_a_step_or_the_constructor_written_by_a_helper)
{
    Orbisk::Naming_Test::Logger logger;
    std::ostringstream out;
    logger.helper(out);
    EXPECT_TRUE(std::regex_match(
        out.str(), std::regex(R"(Logger\[0x[0-9a-f]+\] Orbisk::Naming_Test::Logger::step: \|)"
                              R"(Logger\[0x[0-9a-f]+\] Orbisk::Naming_Test::Logger::Logger: )")))
        << out.str();
}

TEST(Log_Prefix, of_a_free_function_or_an_inherited_member)
{
    const Function_Name member("void Orbisk::CGI::Client::call(const std::string&)");
    const Orbisk::Naming_Test::Vendor_Client client;
    std::ostringstream out;
    // A free prefix has no class or address, only the qualified name followed by a colon.
    out << Orbisk::function_log_prefix(member) << '|';
    client.call(out);
    EXPECT_TRUE(std::regex_match(
        out.str(), std::regex(R"(Orbisk::CGI::Client::call: \|)"
                              R"(Vendor_Client\[0x[0-9a-f]+\] Orbisk::Naming_Test::Vendor_Client::call: )")))
        << out.str();
}

} // namespace
