#include "scripting/json_elements.h"
#include "scripting/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

std::string written(const json::UnknownElement& element)
{
    std::ostringstream out;
    json::Writer::Write(element, out);
    return out.str();
}

json::Object::Member member(const std::string& name, const json::UnknownElement& element)
{
    return json::Object::Member(name, element);
}

TEST(Writer, writes_scalars_and_numbers_with_twenty_digits)
{
    EXPECT_EQ(written(json::UnknownElement()), "null");
    EXPECT_EQ(written(json::Boolean(true)), "true");
    EXPECT_EQ(written(json::Boolean(false)), "false");
    EXPECT_EQ(written(json::Number(1)), "1");
    EXPECT_EQ(written(json::Number(100)), "100");
    EXPECT_EQ(written(json::Number(-2.25)), "-2.25");
    EXPECT_EQ(written(json::Number(0.1)), "0.10000000000000000555");
    EXPECT_EQ(written(json::Number(1.0 / 3)), "0.33333333333333331483");
    EXPECT_EQ(written(json::Number(1e300)), "1.0000000000000000525e+300");
}

TEST(Writer, is_a_const_visitor_that_writes_what_accepts_it)
{
    json::Array array;
    array.insert(json::String("a"));
    array.insert(json::Object());
    std::ostringstream out;
    json::Writer writer(out);
    json::ConstVisitor& visitor = writer;
    json::UnknownElement(array).accept(visitor);
    EXPECT_EQ(out.str(), "[\n\t\"a\",\n\t{}\n]");
}

TEST(Writer, ignores_the_flags_of_the_callers_stream)
{
    std::ostringstream out;
    out << std::fixed;
    out.precision(2);
    json::Writer::Write(json::Number(0.5), out);
    EXPECT_EQ(out.str(), "0.5");
}

TEST(Writer, escapes_seven_bytes_and_no_others)
{
    EXPECT_EQ(written(json::String("\t\"/\b\f\n\r\\")), "\"\\t\\\"/\\b\\f\\n\\r\\\\\"");
    EXPECT_EQ(written(json::String(std::string("\x01\x7f\xc3\xa9", 4))), "\"\x01\x7f\xc3\xa9\"");
}

TEST(Writer, indents_containers_with_tabs_and_closes_them_on_their_own_line)
{
    json::Array pair;
    pair.insert(json::Boolean(true));
    pair.insert(json::Null());
    json::Object object;
    object.insert(member("a", json::Number(1)));
    object.insert(member("b", pair));
    object.insert(member("c", json::Object()));
    EXPECT_EQ(written(object), "{\n\t\"a\" : 1,\n\t\"b\" : [\n\t\ttrue,\n\t\tnull\n\t],\n\t\"c\" : {}\n}");

    json::Array empties;
    empties.insert(json::Array());
    empties.insert(json::Object());
    EXPECT_EQ(written(empties), "[\n\t[],\n\t{}\n]");

    json::Object quoted;
    quoted.insert(member("a\"b", json::String("")));
    EXPECT_EQ(written(quoted), "{\n\t\"a\\\"b\" : \"\"\n}");
}

TEST(Element, read_only_access_as_another_kind_throws_and_writable_access_converts)
{
    json::UnknownElement element = json::String("text");
    const json::UnknownElement& read_only = element;
    try {
        (void)static_cast<const json::Number&>(read_only);
        FAIL();
    } catch (const json::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Bad cast");
    }
    EXPECT_EQ(static_cast<const json::String&>(read_only).value(), "text");
    json::Number& number = element;
    EXPECT_EQ(number.value(), 0);
    EXPECT_EQ(written(element), "0");
}

TEST(Object, refuses_a_second_member_of_a_name_and_keeps_insertion_order)
{
    json::Object object;
    object.insert(member("x", json::Number(1)));
    object.insert(member("a", json::Number(2)));
    try {
        object.insert(member("x", json::Number(3)));
        FAIL();
    } catch (const json::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Object member already exists: x");
    }
    ASSERT_EQ(object.size(), 2u);
    EXPECT_EQ(object.begin()->name, "x");
    EXPECT_EQ(static_cast<const json::Number&>(object.find("x")->element).value(), 1);
    EXPECT_EQ(object.find("missing"), object.end());
    object.insert(member("first", json::Null()), object.begin());
    EXPECT_EQ(object.begin()->name, "first");
}

TEST(Array, index_past_the_end_throws)
{
    json::Array array;
    array.insert(json::Number(1));
    EXPECT_EQ(static_cast<const json::Number&>(array[0]).value(), 1);
    try {
        (void)array[1];
        FAIL();
    } catch (const json::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Array out of bounds");
    }
}

TEST(Element, copies_are_deep_and_equality_follows_kind_value_and_order)
{
    json::Object inner;
    inner.insert(member("n", json::Number(1)));
    json::Object outer;
    outer.insert(member("inner", inner));
    const json::UnknownElement original = outer;
    json::UnknownElement copy = original;
    EXPECT_EQ(copy, original);
    json::Object& copied_outer = copy;
    json::Object& copied_inner = copied_outer.find("inner")->element;
    static_cast<json::Number&>(copied_inner.find("n")->element) = 2;
    EXPECT_NE(copy, original);
    EXPECT_EQ(written(original), "{\n\t\"inner\" : {\n\t\t\"n\" : 1\n\t}\n}");

    json::Object ab, ba;
    ab.insert(member("a", json::Number(1)));
    ab.insert(member("b", json::Number(2)));
    ba.insert(member("b", json::Number(2)));
    ba.insert(member("a", json::Number(1)));
    EXPECT_NE(json::UnknownElement(ab), json::UnknownElement(ba));
    EXPECT_NE(json::UnknownElement(json::Number(0)), json::UnknownElement(json::Boolean(false)));
    EXPECT_EQ(json::UnknownElement(), json::UnknownElement(json::Null()));

    copy = copy;
    EXPECT_EQ(copy, copy);
}

} // namespace
