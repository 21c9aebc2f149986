#ifndef ORBISK_SCRIPTING_JSON_ELEMENTS_H
#define ORBISK_SCRIPTING_JSON_ELEMENTS_H

#include <cstddef>
#include <deque>
#include <list>
#include <map>
#include <stdexcept>
#include <string>

// The document model of JSON values that scripts exchange as text.
namespace json {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

template <class T> class TrivialType_T {
public:
    TrivialType_T(const T& value = T()) : value_(value) {}

    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& value() { return value_; }
    const T& value() const { return value_; }

    bool operator==(const TrivialType_T& other) const { return value_ == other.value_; }

private:
    T value_;
};

using Number = TrivialType_T<double>;
using Boolean = TrivialType_T<bool>;
using String = TrivialType_T<std::string>;

class Null {
public:
    bool operator==(const Null&) const { return true; }
};

class Object;
class Array;

class Visitor {
public:
    virtual ~Visitor() = default;
    virtual void visit(Null& value) = 0;
    virtual void visit(Boolean& value) = 0;
    virtual void visit(String& value) = 0;
    virtual void visit(Number& value) = 0;
    virtual void visit(Object& value) = 0;
    virtual void visit(Array& value) = 0;
};

class ConstVisitor {
public:
    virtual ~ConstVisitor() = default;
    virtual void visit(const Null& value) = 0;
    virtual void visit(const Boolean& value) = 0;
    virtual void visit(const String& value) = 0;
    virtual void visit(const Number& value) = 0;
    virtual void visit(const Object& value) = 0;
    virtual void visit(const Array& value) = 0;
};

// A value of any kind. Copies are deep. Read-only access as another kind
// than the one held throws "Bad cast"; writable access turns the element
// into a default value of the asked kind first.
class UnknownElement {
public:
    UnknownElement();
    UnknownElement(const UnknownElement& other);
    UnknownElement(const Object& value);
    UnknownElement(const Array& value);
    UnknownElement(const Number& value);
    UnknownElement(const Boolean& value);
    UnknownElement(const String& value);
    UnknownElement(const Null& value);
    ~UnknownElement();

    UnknownElement& operator=(const UnknownElement& other);

    operator const Object&() const;
    operator const Array&() const;
    operator const Number&() const;
    operator const Boolean&() const;
    operator const String&() const;

    operator Object&();
    operator Array&();
    operator Number&();
    operator Boolean&();
    operator String&();
    operator Null&();

    void accept(Visitor& visitor);
    void accept(ConstVisitor& visitor) const;

    bool operator==(const UnknownElement& other) const;
    bool operator!=(const UnknownElement& other) const { return !(*this == other); }

    class Imp;
    template <class T> class Imp_T;
    class CastVisitor;
    class ConstCastVisitor;
    template <class T> class CastVisitor_T;
    template <class T> class ConstCastVisitor_T;

private:
    template <class T> const T& cast_() const;
    template <class T> T& convert_();

    Imp* imp_;
};

// Members in insertion order; names are unique. Lookup goes through an
// ordered index of the names rather than along the list: a camera's text
// may hold tens of thousands of members, and a search per insert would make
// reading it quadratic. The index is ordered, not hashed, so that no choice
// of names can make it slow. A member's name is its key: it is not to be
// changed through an iterator.
class Object {
public:
    struct Member {
        Member(const std::string& name = std::string(), const UnknownElement& element = UnknownElement())
            : name(name), element(element)
        {
        }
        bool operator==(const Member& other) const { return name == other.name && element == other.element; }

        std::string name;
        UnknownElement element;
    };

    using Members = std::list<Member>;
    using iterator = Members::iterator;
    using const_iterator = Members::const_iterator;

    iterator begin() { return members_.begin(); }
    iterator end() { return members_.end(); }
    const_iterator begin() const { return members_.begin(); }
    const_iterator end() const { return members_.end(); }
    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }

    iterator find(const std::string& name);
    const_iterator find(const std::string& name) const;

    // Throws Exception "Object member already exists: <name>", leaving the
    // object unchanged, when the name is taken.
    iterator insert(const Member& member);
    iterator insert(const Member& member, iterator position);

    bool operator==(const Object& other) const { return members_ == other.members_; }

    Object() = default;
    Object(const Object& other);
    Object(Object&& other) = default;
    Object& operator=(const Object& other);
    Object& operator=(Object&& other) = default;

private:
    Members members_;
    // Moving a list keeps its nodes, so the positions held here stay valid
    // in the object that the members moved to.
    std::map<std::string, iterator> index_;
};

class Array {
public:
    using Elements = std::deque<UnknownElement>;
    using iterator = Elements::iterator;
    using const_iterator = Elements::const_iterator;

    iterator begin() { return elements_.begin(); }
    iterator end() { return elements_.end(); }
    const_iterator begin() const { return elements_.begin(); }
    const_iterator end() const { return elements_.end(); }
    std::size_t size() const { return elements_.size(); }
    bool empty() const { return elements_.empty(); }

    iterator insert(const UnknownElement& element);
    iterator insert(const UnknownElement& element, iterator position);

    // Throws Exception "Array out of bounds" at or past the end.
    UnknownElement& operator[](std::size_t index);
    const UnknownElement& operator[](std::size_t index) const;

    bool operator==(const Array& other) const { return elements_ == other.elements_; }

private:
    Elements elements_;
};

} // namespace json

#endif
