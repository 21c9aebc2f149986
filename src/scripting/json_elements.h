#ifndef ORBISK_SCRIPTING_JSON_ELEMENTS_H
#define ORBISK_SCRIPTING_JSON_ELEMENTS_H

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

// The document model of JSON values that scripts exchange as text.
namespace json {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// "Object member already exists: <name>". The name may be a camera's or a
// script's, of any length and holding any byte: the text quotes a printable
// excerpt of it, as the reader's failures quote the text they stop at.
Exception member_exists(const std::string& name);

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
//
// Moving hands the holder over without copying the tree, so that arrays can
// grow in place; an element moved from holds nothing and acts as null.
class UnknownElement {
public:
    UnknownElement();
    UnknownElement(const UnknownElement& other);
    UnknownElement(UnknownElement&& other) noexcept : imp_(other.imp_) { other.imp_ = nullptr; }
    UnknownElement(const Object& value);
    UnknownElement(const Array& value);
    UnknownElement(const Number& value);
    UnknownElement(const Boolean& value);
    UnknownElement(const String& value);
    UnknownElement(const Null& value);
    ~UnknownElement();

    UnknownElement& operator=(const UnknownElement& other);
    UnknownElement& operator=(UnknownElement&& other) noexcept;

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
    const Imp& held_() const;
    Imp& held_();

    Imp* imp_;
};

// Members in insertion order; names are unique. Beyond a few members,
// lookup goes through an ordered index of the names rather than along the
// list: a camera's text may hold tens of thousands of members, and a search
// per insert would make reading it quadratic. The index is ordered, not
// hashed, so that no choice of names can make it slow; small objects, which
// a camera's text can nest or repeat every few bytes, have none.
class Object {
public:
    struct Member {
        Member(const std::string& name = std::string(), const UnknownElement& element = UnknownElement())
            : name(name), element(element)
        {
        }
        bool operator==(const Member& other) const { return name == other.name && element == other.element; }

        // A member's name is its key in the object: it stays as it was
        // inserted, so that find and insert always see the names as they are.
        const std::string name;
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

    // Throws member_exists(name), leaving the object unchanged, when the name
    // is taken.
    iterator insert(const Member& member);
    iterator insert(const Member& member, iterator position);

    bool operator==(const Object& other) const { return members_ == other.members_; }

    Object() = default;
    Object(const Object& other);
    Object(Object&& other) = default;
    Object& operator=(const Object& other);
    Object& operator=(Object&& other) = default;

    // Objects of up to this many members are searched along their list.
    static constexpr std::size_t listed_members = 8;

private:
    struct By_Name {
        using is_transparent = void;
        bool operator()(const iterator& a, const iterator& b) const { return a->name < b->name; }
        bool operator()(const iterator& a, const std::string& b) const { return a->name < b; }
        bool operator()(const std::string& a, const iterator& b) const { return a < b->name; }
    };
    using Index = std::set<iterator, By_Name>;

    void index_(iterator added);

    Members members_;
    // Moving a list keeps its nodes, so the positions held here stay valid
    // in the object that the members moved to.
    std::unique_ptr<Index> index_by_name_;
};

// Elements in order, in one block. Not a double-ended queue: its first block
// alone costs hundreds of bytes, and a camera's text can hold an empty array
// every three bytes. A single element is held in place of the block, so that
// arrays nested one in another cost no block per level.
class Array {
public:
    using iterator = UnknownElement*;
    using const_iterator = const UnknownElement*;

    Array() noexcept {}
    Array(const Array& other);
    Array(Array&& other) noexcept;
    Array& operator=(const Array& other);
    Array& operator=(Array&& other) noexcept;
    ~Array();

    iterator begin() { return data_(); }
    iterator end() { return data_() + size_; }
    const_iterator begin() const { return data_(); }
    const_iterator end() const { return data_() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    iterator insert(const UnknownElement& element);
    iterator insert(const UnknownElement& element, iterator position);

    // Throws Exception "Array out of bounds" at or past the end.
    UnknownElement& operator[](std::size_t index);
    const UnknownElement& operator[](std::size_t index) const;

    bool operator==(const Array& other) const;

private:
    UnknownElement* data_() { return capacity_ == 1 ? &storage_.one : storage_.block; }
    const UnknownElement* data_() const { return capacity_ == 1 ? &storage_.one : storage_.block; }
    void grow_();
    void take_(Array& other) noexcept;
    void release_() noexcept;

    union Storage {
        Storage() : block(nullptr) {}
        ~Storage() {}
        UnknownElement* block;
        UnknownElement one;
    };

    // Counts of 32 bits keep an array in two words; a text long enough to
    // hold more elements is refused before it is read.
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
    Storage storage_;
};

} // namespace json

#endif
