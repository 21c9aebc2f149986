// The generated serializers and the namespace table in one translation unit: the SOAP runtime
// refers to the table by name, so it must come along whenever the serializers are linked.
#include "soapC.cpp"

#include "DeviceBinding.nsmap"
