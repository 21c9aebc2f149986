#include "scripting/json_elements.h"

namespace json {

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
        const auto* same_kind = dynamic_cast<const Imp_T*>(&other);
        return same_kind && same_kind->value_ == value_;
    }

    void accept(Visitor& visitor) override { visitor.visit(value_); }
    void accept(ConstVisitor& visitor) const override { visitor.visit(value_); }

private:
    T value_;
};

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
UnknownElement::UnknownElement(const UnknownElement& other) : imp_(other.imp_->clone()) {}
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
        Imp* copy = other.imp_->clone();
        delete imp_;
        imp_ = copy;
    }
    return *this;
}

template <class T> const T& UnknownElement::cast_() const
{
    ConstCastVisitor_T<T> visitor;
    imp_->accept(visitor);
    if (!visitor.found)
        throw Exception("Bad cast");
    return *visitor.found;
}

template <class T> T& UnknownElement::convert_()
{
    CastVisitor_T<T> visitor;
    imp_->accept(visitor);
    if (!visitor.found) {
        // Assigning a default element of the kind, without the copies.
        Imp* fresh = new Imp_T<T>(T());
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
    imp_->accept(visitor);
}

void UnknownElement::accept(ConstVisitor& visitor) const
{
    imp_->accept(visitor);
}

bool UnknownElement::operator==(const UnknownElement& other) const
{
    return imp_->compare(*other.imp_);
}

Object::Object(const Object& other) : members_(other.members_)
{
    for (iterator it = members_.begin(); it != members_.end(); ++it)
        index_.emplace(it->name, it);
}

Object& Object::operator=(const Object& other)
{
    if (&other != this) {
        Object copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Object::iterator Object::find(const std::string& name)
{
    const auto found = index_.find(name);
    return found == index_.end() ? members_.end() : found->second;
}

Object::const_iterator Object::find(const std::string& name) const
{
    const auto found = index_.find(name);
    return found == index_.end() ? members_.end() : const_iterator(found->second);
}

Object::iterator Object::insert(const Member& member)
{
    return insert(member, end());
}

Object::iterator Object::insert(const Member& member, iterator position)
{
    const auto slot = index_.emplace(member.name, members_.end());
    if (!slot.second)
        throw Exception("Object member already exists: " + member.name);
    try {
        slot.first->second = members_.insert(position, member);
    } catch (...) {
        index_.erase(slot.first);
        throw;
    }
    return slot.first->second;
}

Array::iterator Array::insert(const UnknownElement& element)
{
    return insert(element, end());
}

Array::iterator Array::insert(const UnknownElement& element, iterator position)
{
    return elements_.insert(position, element);
}

UnknownElement& Array::operator[](std::size_t index)
{
    if (index >= elements_.size())
        throw Exception("Array out of bounds");
    return elements_[index];
}

const UnknownElement& Array::operator[](std::size_t index) const
{
    if (index >= elements_.size())
        throw Exception("Array out of bounds");
    return elements_[index];
}

} // namespace json
