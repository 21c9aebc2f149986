#include "psia/convert_support.h"

#include "psia/error.h"
#include "psia/log.h"

#include <climits>
#include <cstdlib>
#include <new>

namespace PSIA {

namespace {

void log_leftover(const char* function, const std::string& text, const char* type)
{
    PSIA_LOG(log_level_error, function)
        << "Couldn't convert \"" << ::ONVIF::EscapeForLog(text) << "\" to " << type;
}

int saturated(long value)
{
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace

// The helpers' lines name them as helpers of the conversions, in an unnamed namespace written as another
// compiler writes it; they are shared by the conversion sources, so they are declared in PSIA itself.
const char* const convert_cap_name = "PSIA::`anonymous-namespace'::convert_cap";
const char* const convert_capabilities_name = "PSIA::`anonymous-namespace'::convert_capabilities";
const char* const convert_integer_name = "PSIA::`anonymous-namespace'::convert_integer";
const char* const convert_float_name = "PSIA::`anonymous-namespace'::convert_float";

void convert_integer(int& output, const char* text)
{
    char* end = nullptr;
    // strtol saturates at its own range, and that saturates again to int.
    output = saturated(std::strtol(text, &end, 0));
    if (*end != '\0') {
        log_leftover(convert_integer_name, text, "int");
    }
}

void convert_float(float& output, const char* text)
{
    char* end = nullptr;
    output = std::strtof(text, &end);
    if (*end != '\0') {
        log_leftover(convert_float_name, text, "float");
    }
}

void require(const void* pointer, const char* path, const char* function)
{
    if (pointer) {
        return;
    }
    PSIA_LOG(log_level_error, function) << "Pointer \"" << path << "\" is null, invalid conversion";
    throw Error(std::string("Pointer \"") + path + "\" is null");
}

void convert_value(std::string& output, const psia__StringCap& input)
{
    output = input.__item;
}

void convert_value(int& output, const psia__StringCap& input)
{
    convert_integer(output, input.__item.c_str());
}

namespace {

// The runtime returns null when it runs out of memory.
template <class T> T* allocated(T* pointer)
{
    if (!pointer) {
        throw std::bad_alloc();
    }
    return pointer;
}

} // namespace

psia__StringCap* new_cap(soap* context, const std::string& value)
{
    return allocated(soap_new_req_psia__StringCap(context, value));
}

psia__StringCap* new_cap(soap* context, int value)
{
    return new_cap(context, std::to_string(value));
}

psia__BooleanCap* new_cap(soap* context, bool value)
{
    return allocated(soap_new_req_psia__BooleanCap(context, value));
}

psia__FloatCap* new_cap(soap* context, float value)
{
    return allocated(soap_new_req_psia__FloatCap(context, value));
}

std::string* new_version(soap* context)
{
    std::string* version = allocated(soap_new_std__string(context));
    *version = "1.0";
    return version;
}

} // namespace PSIA
