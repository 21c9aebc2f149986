/*
 * Checks json::Writer's output and the container rules it depends on. Each test builds elements
 * from json::Boolean, Number, String, Array and Object, usually wrapped in json::UnknownElement.
 * The written helper renders an element through Writer::Write into a std::ostringstream, and the
 * test compares that text. A custom numpunct facet and a custom stringbuf show that the writer
 * ignores the caller's locale and flags and flushes once per line. Later tests cover Object name
 * uniqueness and member order, Array insertion at every position, copy and move semantics,
 * equality, and a copy that runs out of memory.
 */
#include "scripting/json_elements.h"
#include "scripting/json_writer.h"

#include "allocation_budget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <memory>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Writes into a fresh stream, so each check sees only this element's text; every kind of element
// converts to the const UnknownElement& parameter.
std::string written(const json::UnknownElement& element)
{
    std::ostringstream out;
    json::Writer::Write(element, out);
    return out.str();
}

// Pairs a name with an element so tests can hand a member straight to Object::insert.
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
    // Twenty significant digits expose the nearest double to 0.1 and to 1/3, and 1e300 takes an
    // exponent; 1 and 100 above come out with no trailing zeros or point.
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
    // Driving the writer through its ConstVisitor base checks that accept dispatches to it; the
    // string and the empty object keep their array order, and the object is written as {}.
    json::ConstVisitor& visitor = writer;
    json::UnknownElement(array).accept(visitor);
    EXPECT_EQ(out.str(), "[\n\t\"a\",\n\t{}\n]");
}

TEST(Writer, ignores_the_flags_of_the_callers_stream)
{
    std::ostringstream out;
    // Under std::fixed with precision 2, 0.5 would print as 0.50, so the expected "0.5" shows that
    // these flags are not applied.
    out << std::fixed;
    out.precision(2);
    json::Writer::Write(json::Number(0.5), out);
    EXPECT_EQ(out.str(), "0.5");
}

// Digits grouped by threes with a point, and a comma for a decimal point.
class Comma_Decimals : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(Writer, writes_numbers_as_the_classic_locale_has_them_whatever_the_streams)
{
    std::ostringstream out;
    // Under this facet, 0.5 would read 0,5 and 1234567 would read 1.234.567, and the expected text
    // has neither; the locale takes ownership of the facet created with new.
    out.imbue(std::locale(std::locale::classic(), new Comma_Decimals));
    json::Array array;
    array.insert(json::Number(0.5));
    array.insert(json::Number(1234567));
    json::Writer::Write(array, out);
    EXPECT_EQ(out.str(), "[\n\t0.5,\n\t1234567\n]");
}

// Counts the times its stream is flushed, and at how many bytes.
class Flush_Counter : public std::stringbuf {
public:
    // Records the buffer's size at each sync; sync returns 0 to report success, so the stream
    // stays good.
    std::vector<std::size_t> flushed_at;

protected:
    int sync() override
    {
        flushed_at.push_back(str().size());
        return 0;
    }
};

TEST(Writer, ends_each_line_as_the_end_of_line_manipulator_does_and_flushes_at_the_end)
{
    Flush_Counter buffer;
    std::ostream out(&buffer);
    json::Array array;
    array.insert(json::Number(1));
    array.insert(json::Number(2));
    json::Writer::Write(array, out);
    EXPECT_EQ(buffer.str(), "[\n\t1,\n\t2\n]");
    // Each newline is followed by a flush, as std::endl does: "[\n" is 2 bytes, "\t1,\n" brings
    // the total to 6, "\t2\n" to 9, and the final flush comes after the closing bracket, at 10.
    EXPECT_EQ(buffer.flushed_at, (std::vector<std::size_t>{2, 6, 9, 10}));
}

TEST(Writer, escapes_seven_bytes_and_no_others)
{
    // The seven escaped bytes are tab, quote, backspace, form feed, newline, carriage return and
    // backslash; the slash is written as it is.
    EXPECT_EQ(written(json::String("\t\"/\b\f\n\r\\")), "\"\\t\\\"/\\b\\f\\n\\r\\\\\"");
    // The string is built with an explicit length of 4, and its bytes, a low control byte and
    // bytes above 0x7f among them, are copied through unchanged.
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
    // Members keep their insertion order, and a nested container is indented one more tab; its
    // closing bracket sits at its parent's indent, here one tab for b's array.
    EXPECT_EQ(written(object), "{\n\t\"a\" : 1,\n\t\"b\" : [\n\t\ttrue,\n\t\tnull\n\t],\n\t\"c\" : {}\n}");

    json::Array empties;
    empties.insert(json::Array());
    empties.insert(json::Object());
    // Empty containers are written on one line, as [] and {}.
    EXPECT_EQ(written(empties), "[\n\t[],\n\t{}\n]");

    json::Object quoted;
    quoted.insert(member("a\"b", json::String("")));
    // A member name is escaped the same way as a string value, and an empty string is written as
    // two quotes.
    EXPECT_EQ(written(quoted), "{\n\t\"a\\\"b\" : \"\"\n}");
}

TEST(Element, read_only_access_as_another_kind_throws_and_writable_access_converts)
{
    json::UnknownElement element = json::String("text");
    // Reading through a const reference as the wrong kind throws json::Exception with the text
    // "Bad cast", while reading as the right kind returns the value.
    const json::UnknownElement& read_only = element;
    try {
        (void)static_cast<const json::Number&>(read_only);
        FAIL();
    } catch (const json::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Bad cast");
    }
    EXPECT_EQ(static_cast<const json::String&>(read_only).value(), "text");
    // Converting through a non-const reference replaces the String with a default Number, whose
    // value is 0 and which then writes as 0.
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
    // The refused insert of a second x leaves two members, with x still first and still holding 1.
    ASSERT_EQ(object.size(), 2u);
    EXPECT_EQ(object.begin()->name, "x");
    EXPECT_EQ(static_cast<const json::Number&>(object.find("x")->element).value(), 1);
    EXPECT_EQ(object.find("missing"), object.end());
    // insert with a position places the new member before that position, here at the front.
    object.insert(member("first", json::Null()), object.begin());
    EXPECT_EQ(object.begin()->name, "first");
}

// A member's name is its key: it cannot be changed through the object's
// positions, so that find and insert always see the names as they are.
static_assert(
    !std::is_assignable<decltype((std::declval<json::Object::iterator>()->name)), std::string>::value,
    "a member's name is read-only through an object's position");
// The element stays assignable, so a member's value can be replaced in place while its name stays
// fixed.
static_assert(std::is_assignable<decltype((std::declval<json::Object::iterator>()->element)),
                                 json::UnknownElement>::value,
              "a member's element is writable through an object's position");

// Names m0, m1 and so on give every test member a distinct name that can be rebuilt from its
// index.
std::string name_of(std::size_t i)
{
    return "m" + std::to_string(i);
}

// Member i holds the number i, which expect_found_and_unique checks against the member's name.
json::Object object_of(std::size_t size)
{
    json::Object object;
    for (std::size_t i = 0; i < size; ++i)
        object.insert(member(name_of(i), json::Number(double(i))));
    return object;
}

// Finds each member, and refuses a second member of each name, leaving the
// object as it was.
void expect_found_and_unique(const json::Object& object, std::size_t size)
{
    ASSERT_EQ(object.size(), size);
    // The repeated inserts go into a copy, and the final comparison shows that each refused insert
    // left the copy equal to the original.
    json::Object changed = object;
    for (std::size_t i = 0; i < size; ++i) {
        const auto found = object.find(name_of(i));
        ASSERT_NE(found, object.end()) << name_of(i);
        EXPECT_EQ(found->name, name_of(i));
        EXPECT_EQ(static_cast<const json::Number&>(found->element).value(), double(i));
        EXPECT_THROW(changed.insert(member(name_of(i), json::Null())), json::Exception) << name_of(i);
    }
    // name_of(size) is one past the last member, so it must not be found.
    EXPECT_EQ(object.find(name_of(size)), object.end());
    EXPECT_EQ(changed, object);
}

TEST(Object, finds_every_member_and_refuses_repeats_at_every_size)
{
    const std::size_t listed = json::Object::listed_members;
    // The sizes lie on both sides of Object::listed_members: zero, one, exactly that count, one
    // more, and four times it.
    for (std::size_t size : {std::size_t(0), std::size_t(1), listed, listed + 1, 4 * listed}) {
        SCOPED_TRACE(size);
        const json::Object object = object_of(size);
        expect_found_and_unique(object, size);

        // The source lives on the heap and is reset after the move, so the later checks show that
        // assigned and moved hold nothing of it.
        auto copied = std::make_unique<json::Object>(object);
        json::Object assigned;
        assigned = *copied;
        json::Object moved(std::move(*copied));
        copied.reset();
        expect_found_and_unique(assigned, size);
        expect_found_and_unique(moved, size);

        // A member added before the first keeps its name found.
        json::Object front = object;
        front.insert(member("first", json::Null()), front.begin());
        EXPECT_EQ(front.begin()->name, "first");
        EXPECT_EQ(front.find("first"), front.begin());
        EXPECT_THROW(front.insert(member("first", json::Null())), json::Exception);
    }
}

// Inserting at every position of arrays of every small size gives the
// elements in the order a plain list would have them.
TEST(Array, inserts_at_every_position_in_order)
{
    // Every size from 0 to 6 and every position from the front to one past the end is tried, with
    // a std::vector as the reference order.
    for (int size = 0; size <= 6; ++size) {
        for (int at = 0; at <= size; ++at) {
            json::Array array;
            std::vector<double> expected;
            for (int i = 0; i < size; ++i) {
                array.insert(json::Number(i));
                expected.push_back(i);
            }
            // insert returns a position that points at the new element.
            const json::Array::iterator inserted = array.insert(json::Number(-1), array.begin() + at);
            expected.insert(expected.begin() + at, -1);
            EXPECT_EQ(inserted, array.begin() + at);
            ASSERT_EQ(array.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ(static_cast<const json::Number&>(array[i]).value(), expected[i])
                    << size << " " << at << " " << i;

            // A copy, a move construction, a copy assignment and a move assignment must all
            // reproduce the same elements.
            const json::Array copy = array;
            EXPECT_EQ(copy, array);
            json::Array moved = std::move(array);
            EXPECT_EQ(moved, copy);
            json::Array assigned;
            assigned = copy;
            assigned = std::move(moved);
            EXPECT_EQ(assigned, copy);
        }
    }
}

TEST(Array, holds_an_element_inserted_from_itself)
{
    json::Array array;
    array.insert(json::String("a"));
    // Both inserts take their element by reference from the array they grow, one at the end and
    // one at the front, and all three entries must still read a.
    array.insert(array[0]);
    array.insert(array[1], array.begin());
    EXPECT_EQ(written(array), "[\n\t\"a\",\n\t\"a\",\n\t\"a\"\n]");
}

TEST(Element, moved_from_is_null)
{
    json::UnknownElement from = json::Number(1);
    // Moving leaves the source null; a null copies and compares equal to a default element, and a
    // writable cast can give it a new kind and value.
    const json::UnknownElement to(std::move(from));
    EXPECT_EQ(written(to), "1");
    EXPECT_EQ(written(from), "null");
    EXPECT_EQ(from, json::UnknownElement());
    json::UnknownElement copy = from;
    EXPECT_EQ(written(copy), "null");
    static_cast<json::String&>(from) = std::string("again");
    EXPECT_EQ(written(from), "\"again\"");
}

// A copy that runs out of memory part way gives back the elements it had
// copied (LeakSanitizer reports any it keeps).
TEST(Array, a_copy_that_runs_out_of_memory_keeps_nothing)
{
    json::Array array;
    // At 100 characters, each string is too long for short-string storage, so every copied string
    // needs an allocation.
    for (int i = 0; i < 1000; ++i)
        array.insert(json::String(std::string(100, 'x')));
    bool refused = false;
    {
        // The budget exists only inside this block, so the copy is the code that runs under it,
        // and its std::bad_alloc sets refused.
        const test_support::Allocation_Budget budget(50000);
        try {
            const json::Array copy(array);
        } catch (const std::bad_alloc&) {
            refused = true;
        }
    }
    EXPECT_TRUE(refused);
}

TEST(Array, index_past_the_end_throws)
{
    json::Array array;
    array.insert(json::Number(1));
    EXPECT_EQ(static_cast<const json::Number&>(array[0]).value(), 1);
    // Index 1 on a one-element array throws json::Exception with the text "Array out of bounds".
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
    // Changing the inner number through writable references on the copy leaves original as it was,
    // so the copy duplicated the nested objects.
    json::Object& copied_outer = copy;
    json::Object& copied_inner = copied_outer.find("inner")->element;
    static_cast<json::Number&>(copied_inner.find("n")->element) = 2;
    EXPECT_NE(copy, original);
    EXPECT_EQ(written(original), "{\n\t\"inner\" : {\n\t\t\"n\" : 1\n\t}\n}");

    // Objects holding the same members in a different order are unequal; a Number 0 differs from a
    // Boolean false, and a default element equals Null.
    json::Object ab, ba;
    ab.insert(member("a", json::Number(1)));
    ab.insert(member("b", json::Number(2)));
    ba.insert(member("b", json::Number(2)));
    ba.insert(member("a", json::Number(1)));
    EXPECT_NE(json::UnknownElement(ab), json::UnknownElement(ba));
    EXPECT_NE(json::UnknownElement(json::Number(0)), json::UnknownElement(json::Boolean(false)));
    EXPECT_EQ(json::UnknownElement(), json::UnknownElement(json::Null()));

    // Assigning an element to itself must leave it whole and equal to itself.
    copy = copy;
    EXPECT_EQ(copy, copy);
}

} // namespace
