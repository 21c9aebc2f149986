/*
 * Implements the JSON element model. UnknownElement owns one heap Imp_T holding its value and
 * reaches the typed value through visitors. Object keeps members in a list, with a name index
 * built once it passes listed_members. Array stores one element inline, or more in a doubling
 * block filled by placement construction. Copy assignments copy first and then move, so a copy
 * that throws leaves the target as it was.
 */
#include "scripting/json_elements.h"

#include "core/printable_text.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace json {

// Returned, not thrown: insert throws it where the duplicate is found.
Exception member_exists(const std::string& name)
{
    return Exception("Object member already exists: " + Orbisk::printable_excerpt(name));
}

// Each element owns one Imp through imp_; clone makes the deep copy used by element copying.
class UnknownElement::Imp {
public:
    virtual ~Imp() = default;
    virtual Imp* clone() const = 0;
    virtual bool compare(const Imp& other) const = 0;
    virtual void accept(Visitor& visitor) = 0;
    virtual void accept(ConstVisitor& visitor) const = 0;
};

template <class T> class UnknownElement::Imp_T : public UnknownElement::Imp {
public:
    explicit Imp_T(const T& value) : value_(value) {}

    Imp* clone() const override { return new Imp_T(value_); }

    bool compare(const Imp& other) const override
    {
        // Kinds that differ never compare equal, since the dynamic_cast fails; the same kinds use
        // their own operator==, so Numbers compare as doubles and Objects member by member in
        // order.
        const auto* same_kind = dynamic_cast<const Imp_T*>(&other);
        return same_kind && same_kind->value_ == value_;
    }

    void accept(Visitor& visitor) override { visitor.visit(value_); }
    void accept(ConstVisitor& visitor) const override { visitor.visit(value_); }

private:
    T value_;
};

// Ignores every kind; a CastVisitor_T overrides only the asked kind's visit, so found stays null
// for any other kind.
class UnknownElement::CastVisitor : public Visitor {
public:
    void visit(Null&) override {}
    void visit(Boolean&) override {}
    void visit(String&) override {}
    void visit(Number&) override {}
    void visit(Object&) override {}
    void visit(Array&) override {}
};

class UnknownElement::ConstCastVisitor : public ConstVisitor {
public:
    void visit(const Null&) override {}
    void visit(const Boolean&) override {}
    void visit(const String&) override {}
    void visit(const Number&) override {}
    void visit(const Object&) override {}
    void visit(const Array&) override {}
};

template <class T> class UnknownElement::CastVisitor_T : public UnknownElement::CastVisitor {
public:
    using CastVisitor::visit;
    // The using declaration above keeps the other visit overloads visible beside this override.
    void visit(T& value) override { found = &value; }
    T* found = nullptr;
};

template <class T> class UnknownElement::ConstCastVisitor_T : public UnknownElement::ConstCastVisitor {
public:
    using ConstCastVisitor::visit;
    void visit(const T& value) override { found = &value; }
    const T* found = nullptr;
};

UnknownElement::UnknownElement() : imp_(new Imp_T<Null>(Null())) {}
UnknownElement::UnknownElement(const UnknownElement& other) : imp_(other.held_().clone()) {}
UnknownElement::UnknownElement(const Object& value) : imp_(new Imp_T<Object>(value)) {}
UnknownElement::UnknownElement(const Array& value) : imp_(new Imp_T<Array>(value)) {}
UnknownElement::UnknownElement(const Number& value) : imp_(new Imp_T<Number>(value)) {}
UnknownElement::UnknownElement(const Boolean& value) : imp_(new Imp_T<Boolean>(value)) {}
UnknownElement::UnknownElement(const String& value) : imp_(new Imp_T<String>(value)) {}
UnknownElement::UnknownElement(const Null& value) : imp_(new Imp_T<Null>(value)) {}

UnknownElement::~UnknownElement()
{
    delete imp_;
}

UnknownElement& UnknownElement::operator=(const UnknownElement& other)
{
    if (&other != this) {
        // Cloned before the delete, so a clone that throws leaves this element holding its old
        // value.
        Imp* copy = other.held_().clone();
        delete imp_;
        imp_ = copy;
    }
    return *this;
}

UnknownElement& UnknownElement::operator=(UnknownElement&& other) noexcept
{
    if (&other != this) {
        delete imp_;
        // The other is left with a null imp_, which held_ treats as Null.
        imp_ = other.imp_;
        other.imp_ = nullptr;
    }
    return *this;
}

// What an element moved from holds: a null value that no element owns. It
// has no state, so handing it out writable changes nothing.
const UnknownElement::Imp& UnknownElement::held_() const
{
    // Made once and never freed, so it outlives every element, also those destroyed during static
    // destruction.
    static Imp* const moved_from = new Imp_T<Null>(Null());
    return imp_ ? *imp_ : *moved_from;
}

UnknownElement::Imp& UnknownElement::held_()
{
    // Reuses the const lookup, then casts away constness.
    return const_cast<Imp&>(static_cast<const UnknownElement*>(this)->held_());
}

template <class T> const T& UnknownElement::cast_() const
{
    ConstCastVisitor_T<T> visitor;
    held_().accept(visitor);
    // For example, a Number element read as const String& leaves found null and throws.
    if (!visitor.found)
        throw Exception("Bad cast");
    return *visitor.found;
}

template <class T> T& UnknownElement::convert_()
{
    CastVisitor_T<T> visitor;
    held_().accept(visitor);
    // For example, an element holding a Number taken as Object& is replaced by an empty Object,
    // and the second accept sets found to it.
    if (!visitor.found) {
        // Assigning a default element of the kind, without the copies.
        Imp* fresh = new Imp_T<T>(T());
        // The new holder is made before the delete, so bad_alloc leaves the element as it was.
        delete imp_;
        imp_ = fresh;
        imp_->accept(visitor);
    }
    return *visitor.found;
}

UnknownElement::operator const Object&() const
{
    return cast_<Object>();
}
UnknownElement::operator const Array&() const
{
    return cast_<Array>();
}
UnknownElement::operator const Number&() const
{
    return cast_<Number>();
}
UnknownElement::operator const Boolean&() const
{
    return cast_<Boolean>();
}
UnknownElement::operator const String&() const
{
    return cast_<String>();
}

UnknownElement::operator Object&()
{
    return convert_<Object>();
}
UnknownElement::operator Array&()
{
    return convert_<Array>();
}
UnknownElement::operator Number&()
{
    return convert_<Number>();
}
UnknownElement::operator Boolean&()
{
    return convert_<Boolean>();
}
UnknownElement::operator String&()
{
    return convert_<String>();
}
UnknownElement::operator Null&()
{
    return convert_<Null>();
}

void UnknownElement::accept(Visitor& visitor)
{
    held_().accept(visitor);
}

void UnknownElement::accept(ConstVisitor& visitor) const
{
    held_().accept(visitor);
}

bool UnknownElement::operator==(const UnknownElement& other) const
{
    // Dispatches on this element's kind; compare then checks that the other holds the same kind.
    return held_().compare(other.held_());
}

Object::Object(const Object& other) : members_(other.members_)
{
    // The index is not copied, since its iterators point into the other's list. With no index yet,
    // index_ indexes every member: 9 members build it, 8 leave none.
    if (members_.size() > listed_members)
        index_(std::prev(members_.end()));
}

Object& Object::operator=(const Object& other)
{
    if (&other != this) {
        // A copy that throws leaves this object unchanged; the move then replaces both list and
        // index.
        Object copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Object::iterator Object::find(const std::string& name)
{
    if (index_by_name_) {
        const auto found = index_by_name_->find(name);
        // A name missing from the index maps to the end of the list.
        return found == index_by_name_->end() ? members_.end() : *found;
    }
    // Linear only while the object has at most listed_members members.
    for (iterator it = members_.begin(); it != members_.end(); ++it)
        if (it->name == name)
            return it;
    return members_.end();
}

Object::const_iterator Object::find(const std::string& name) const
{
    // The const_cast is harmless here because the lookup changes nothing.
    return const_cast<Object*>(this)->find(name);
}

Object::iterator Object::insert(const Member& member)
{
    return insert(member, end());
}

Object::iterator Object::insert(const Member& member, iterator position)
{
    // Checked before the list changes, so a duplicate name leaves the object unchanged.
    if (find(member.name) != end())
        throw member_exists(member.name);
    const iterator added = members_.insert(position, member);
    try {
        index_(added);
    } catch (...) {
        // A failure to index, such as bad_alloc, removes the member again so list and index stay
        // in step.
        members_.erase(added);
        throw;
    }
    return added;
}

// Keeps the index in step with a member just added; the object's first
// members past the listed ones are indexed all at once.
void Object::index_(iterator added)
{
    if (index_by_name_) {
        index_by_name_->insert(added);
        return;
    }
    // For example, the ninth member is the first to pass 8 and builds the index over all nine.
    if (members_.size() <= listed_members)
        return;
    // Built in a local, so a failure leaves index_by_name_ null and lookups stay linear.
    auto index = std::make_unique<Index>();
    for (iterator it = members_.begin(); it != members_.end(); ++it)
        index->insert(it);
    index_by_name_ = std::move(index);
}

// Delegates to the empty array, so that the elements copied so far are
// destroyed when a later copy throws.
Array::Array(const Array& other) : Array()
{
    for (const UnknownElement& element : other)
        insert(element);
}

Array::Array(Array&& other) noexcept
{
    take_(other);
}

Array& Array::operator=(const Array& other)
{
    if (&other != this) {
        Array copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Array& Array::operator=(Array&& other) noexcept
{
    if (&other != this) {
        release_();
        take_(other);
    }
    return *this;
}

Array::~Array()
{
    release_();
}

// Takes the elements of the other, empty, array; the other is left empty.
void Array::take_(Array& other) noexcept
{
    // Counts come first: data_ on this array reads capacity_.
    size_ = other.size_;
    capacity_ = other.capacity_;
    if (capacity_ != 1) {
        // Capacity 0 or 2 and more: the block pointer is taken over, null for an empty array.
        storage_.block = other.storage_.block;
        other.size_ = 0;
        other.capacity_ = 0;
        other.storage_.block = nullptr;
    } else {
        if (size_ == 1)
            new (&storage_.one) UnknownElement(std::move(other.storage_.one));
        other.release_();
    }
}

// Destroys the elements and the block; the array is then empty.
void Array::release_() noexcept
{
    // Read before the counts are reset, since data_ depends on capacity_.
    UnknownElement* const data = data_();
    for (std::uint32_t i = 0; i < size_; ++i)
        data[i].~UnknownElement();
    // Capacities 0 and 1 own no block.
    if (capacity_ > 1)
        ::operator delete(storage_.block);
    size_ = 0;
    capacity_ = 0;
    storage_.block = nullptr;
}

// Room for one element more: the first in place, then a block twice the
// room, the elements moved, not copied.
void Array::grow_()
{
    // The first element goes into storage_.one without allocating.
    if (capacity_ == 0) {
        capacity_ = 1;
        return;
    }
    // Doubling would overflow 32 bits past this.
    if (capacity_ > UINT32_MAX / 2)
        throw std::length_error("json::Array");
    // Capacities run 0, 1, 2, 4, 8, and so on.
    const std::uint32_t capacity = capacity_ * 2;
    auto* const block = static_cast<UnknownElement*>(::operator new(capacity * sizeof(UnknownElement)));
    // Taken while capacity_ is unchanged, so at capacity 1 it points at storage_.one.
    UnknownElement* const data = data_();
    for (std::uint32_t i = 0; i < size_; ++i) {
        new (block + i) UnknownElement(std::move(data[i]));
        // At capacity 1 this ends storage_.one's lifetime before storage_.block is set in the
        // union.
        data[i].~UnknownElement();
    }
    if (capacity_ > 1)
        ::operator delete(storage_.block);
    storage_.block = block;
    capacity_ = capacity;
}

Array::iterator Array::insert(const UnknownElement& element)
{
    return insert(element, end());
}

Array::iterator Array::insert(const UnknownElement& element, iterator position)
{
    // The index is taken before grow_, which can move the elements and invalidate position.
    const auto at = static_cast<std::uint32_t>(position - begin());
    // Copied first: what fails from here on leaves the array as it was.
    UnknownElement copy(element);
    if (size_ == capacity_)
        grow_();
    UnknownElement* const data = data_();
    if (at == size_) {
        new (data + size_) UnknownElement(std::move(copy));
    } else {
        // Shifts right by one: with size 3 and at 1, data[3] is built from data[2], then data[2]
        // gets data[1] and data[1] the copy.
        new (data + size_) UnknownElement(std::move(data[size_ - 1]));
        for (std::uint32_t i = size_ - 1; i > at; --i)
            data[i] = std::move(data[i - 1]);
        data[at] = std::move(copy);
    }
    ++size_;
    // The iterator stays valid until the next growth moves the elements.
    return data + at;
}

UnknownElement& Array::operator[](std::size_t index)
{
    if (index >= size_)
        throw Exception("Array out of bounds");
    return data_()[index];
}

const UnknownElement& Array::operator[](std::size_t index) const
{
    if (index >= size_)
        throw Exception("Array out of bounds");
    return data_()[index];
}

bool Array::operator==(const Array& other) const
{
    // Equal sizes first, then element by element with UnknownElement's comparison.
    if (size_ != other.size_)
        return false;
    for (std::uint32_t i = 0; i < size_; ++i)
        if (!(data_()[i] == other.data_()[i]))
            return false;
    return true;
}

} // namespace json
