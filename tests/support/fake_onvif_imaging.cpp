// The fake ONVIF camera's imaging service, versions 2.0 and 1.0 alike.

#include "fake_onvif_handlers.h"
#include "onvif_xml_writer.h"

namespace test_support {

namespace {

// The values in the order of the schema's imaging settings, IrCutFilter coming between Contrast and
// Sharpness.
const char* const values_before_ir_cut_filter[] = {"Brightness", "ColorSaturation", "Contrast"};
const char* const values_after_ir_cut_filter[] = {"Sharpness"};

Fake_Imaging_Source& existing_source(const Onvif_Request& request, Onvif_State& state)
{
    // The token is read before the lookup so that the fault's detail can name it even when it is
    // empty or unknown.
    const std::string token = request.text("VideoSourceToken");
    // Imaging is looked up by video source token, not by profile, so a profile token sent here is
    // answered with ter:NoSource.
    Fake_Imaging_Source* source = state.imaging_source(token);
    if (!source) {
        throw Soap_Fault::sender("ter:InvalidArgVal", "ter:NoSource",
                                 "The requested video source " + token + " does not exist");
    }
    return *source;
}

// Writes only the values that have an entry, in schema order with the IR cut filter between
// Contrast and Sharpness; an empty ir_cut_filter drops that element.
std::string settings_xml(const Fake_Imaging_Source& source, const std::string& name)
{
    const auto values = [&source](const auto& names) {
        std::string xml;
        for (const char* value : names) {
            const auto found = source.values.find(value);
            if (found != source.values.end()) {
                xml += number_element(std::string("tt:") + value, found->second);
            }
        }
        return xml;
    };
    std::string xml = values(values_before_ir_cut_filter);
    if (!source.ir_cut_filter.empty()) {
        xml += text_element("tt:IrCutFilter", source.ir_cut_filter);
    }
    return element(name, xml + values(values_after_ir_cut_filter));
}

// Ranges are written for values that have one, in the same schema order as the settings, so a
// value without a range is absent from the options.
std::string options_xml(const Fake_Imaging_Source& source, const std::string& name)
{
    const auto ranges = [&source](const auto& names) {
        std::string xml;
        for (const char* value : names) {
            const auto found = source.ranges.find(value);
            if (found != source.ranges.end()) {
                xml += range_xml(std::string("tt:") + value, found->second.first, found->second.second);
            }
        }
        return xml;
    };
    std::string xml = ranges(values_before_ir_cut_filter);
    // All three IR cut filter modes are offered whatever the source's current mode is.
    for (const char* mode : {"ON", "OFF", "AUTO"}) {
        xml += text_element("tt:IrCutFilterModes", mode);
    }
    return element(name, xml + ranges(values_after_ir_cut_filter));
}

// Every value sent must have a range and lie in it; nothing is stored unless all do.
void store_settings(const Onvif_Request& request, Fake_Imaging_Source& source)
{
    const Xml_Element* settings = request.request()->child("ImagingSettings");
    if (!settings) {
        throw Soap_Fault::sender("ter:InvalidArgVal", "ter:SettingsInvalid", "No imaging settings");
    }
    // Changes go into a copy so that a refused value leaves every stored value as it was, e.g.
    // Brightness 60 followed by Sharpness 9 in 0..8 stores neither.
    std::map<std::string, float> values = source.values;
    for (const Xml_Element& value : settings->children) {
        // IrCutFilter is not a number, so it skips the range check and is stored after the numeric
        // values.
        if (value.name == "IrCutFilter") {
            continue;
        }
        const auto range = source.ranges.find(value.name);
        // float_at faults with ter:InvalidArgVal on a missing or malformed number, before the
        // range check runs.
        const float number = float_at(request, "ImagingSettings/" + value.name);
        // Bounds are inclusive: with Sharpness in 0..8, 8 is accepted and 8.5 is refused.
        if (range == source.ranges.end() || number < range->second.first || number > range->second.second) {
            throw Soap_Fault::sender("ter:InvalidArgVal", "ter:SettingsInvalid",
                                     "The value of " + value.name + " is not supported");
        }
        values[value.name] = number;
    }
    // Reached only when every numeric value passed, so the copy is stored as a whole.
    source.values = values;
    if (settings->has("IrCutFilter")) {
        source.ir_cut_filter = settings->text_at("IrCutFilter");
    }
}

} // namespace

// All three operations answer in the request's namespace, so 1.0 and 2.0 clients share these
// handlers.
void add_imaging_handlers(Onvif_Handlers& h)
{
    using Request = const Onvif_Request&;
    h["GetImagingSettings"] = [](Request request, Onvif_State& state) {
        return element(
            in_request_namespace(request, "GetImagingSettingsResponse"),
            settings_xml(existing_source(request, state), in_request_namespace(request, "ImagingSettings")));
    };
    h["SetImagingSettings"] = [](Request request, Onvif_State& state) {
        store_settings(request, existing_source(request, state));
        return element(in_request_namespace(request, "SetImagingSettingsResponse"), "");
    };
    h["GetOptions"] = [](Request request, Onvif_State& state) {
        return element(
            in_request_namespace(request, "GetOptionsResponse"),
            options_xml(existing_source(request, state), in_request_namespace(request, "ImagingOptions")));
    };
}

} // namespace test_support
