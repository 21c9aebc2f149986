// The fake ONVIF camera's PTZ service, versions 2.0 and 1.0 alike, over the nodes of its state.

#include "fake_onvif_handlers.h"
#include "onvif_xml_writer.h"

#include "xml_tree.h"

#include <algorithm>

namespace test_support {

namespace {

// An env:Sender fault, which the camera answers with HTTP 400.
Soap_Fault invalid_argument(const std::string& subsubcode, const std::string& detail)
{
    return Soap_Fault::sender("ter:InvalidArgVal", subsubcode, detail);
}

// An env:Receiver fault, which the camera answers with HTTP 500.
Soap_Fault refused_action(const std::string& subsubcode, const std::string& detail)
{
    return Soap_Fault::receiver("ter:Action", subsubcode, detail);
}

// Any namespace other than the PTZ 1.0 WSDL namespace is treated as 2.0.
bool version_1(const Onvif_Request& request)
{
    return request.request()->namespace_uri == "http://www.onvif.org/ver10/ptz/wsdl";
}

// The node that a request's profile drives through its PTZ configuration.
Fake_PTZ_Node& profile_node(const Onvif_Request& request, Onvif_State& state)
{
    // Follows profile, then its ptz token to a configuration, then the configuration's node token
    // to a node; each failed lookup has its own fault, so a profile without a PTZ configuration
    // gives ter:NoPTZProfile.
    const std::string token = request.text("ProfileToken");
    const Fake_Profile* profile = state.profile(token);
    if (!profile) {
        throw invalid_argument("ter:NoProfile", "The requested profile token " + token + " does not exist");
    }
    const Fake_PTZ_Configuration* configuration = state.ptz_configuration(profile->ptz);
    if (!configuration) {
        throw invalid_argument("ter:NoPTZProfile", "The profile " + token + " has no PTZ configuration");
    }
    Fake_PTZ_Node* node = state.ptz_node(configuration->node_token);
    if (!node) {
        throw invalid_argument("ter:NoEntity",
                               "The PTZ node " + configuration->node_token + " does not exist");
    }
    return *node;
}

Fake_PTZ_Configuration& existing_configuration(Onvif_State& state, const std::string& token)
{
    Fake_PTZ_Configuration* configuration = state.ptz_configuration(token);
    if (!configuration) {
        throw invalid_argument("ter:NoConfig",
                               "The requested configuration token " + token + " does not exist");
    }
    return *configuration;
}

Fake_Preset& existing_preset(Fake_PTZ_Node& node, const std::string& token)
{
    // Returns a reference into node.presets, which stays valid only until the vector changes.
    for (Fake_Preset& preset : node.presets) {
        if (preset.token == token) {
            return preset;
        }
    }
    throw invalid_argument("ter:NoToken", "The requested preset token " + token + " does not exist");
}

// --- vectors and spaces ------------------------------------------------------

// The parts of a vector that a request carries.
struct Vector_Parts {
    // A part left null means the request did not carry it, and the moves then leave that axis
    // where it is.
    const Xml_Element* pan_tilt = nullptr;
    const Xml_Element* zoom = nullptr;
};

// The path is taken below the request element; a missing vector is refused with ter:InvalidArgVal.
Vector_Parts vector_at(const Onvif_Request& request, const std::string& path)
{
    const Xml_Element* vector = request.request()->find(path);
    if (!vector) {
        throw invalid_argument("ter:InvalidArgVal", "No " + path);
    }
    return Vector_Parts{vector->child("PanTilt"), vector->child("Zoom")};
}

// The space of a part: the one its space attribute names, else the first of the kind.
const Fake_Space& space_of(const Xml_Element& part, const std::vector<Fake_Space>& spaces)
{
    // Without a space attribute the first space of the kind is used; with one, only a matching URI
    // is used. An empty list faults either way, e.g. "No such space: PanTilt" when the node has no
    // relative pan-tilt space.
    const std::string uri = part.attribute("space");
    for (const Fake_Space& space : spaces) {
        if (uri.empty() || space.uri == uri) {
            return space;
        }
    }
    throw invalid_argument("ter:SpaceNotSupported", "No such space: " + (uri.empty() ? part.name : uri));
}

// A part's values, refused with the fault when outside its space.
void read_pan_tilt(const Xml_Element& part, const std::vector<Fake_Space>& spaces, const char* fault,
                   float& pan, float& tilt)
{
    // The space is chosen before the numbers are read, so an unsupported space is reported ahead
    // of a malformed x or y.
    const Fake_Space& space = space_of(part, spaces);
    pan = float_attribute(part, "x");
    tilt = float_attribute(part, "y");
    // Bounds are inclusive: in the generic pan-tilt space -1..1, x = 1 is accepted and x = 1.01 is
    // refused.
    if (pan < space.x_min || pan > space.x_max || tilt < space.y_min || tilt > space.y_max) {
        throw invalid_argument(fault, "Outside the space " + space.uri);
    }
}

void read_zoom(const Xml_Element& part, const std::vector<Fake_Space>& spaces, const char* fault, float& zoom)
{
    const Fake_Space& space = space_of(part, spaces);
    zoom = float_attribute(part, "x");
    if (zoom < space.x_min || zoom > space.x_max) {
        throw invalid_argument(fault, "Outside the space " + space.uri);
    }
}

// Clamps to the first space of the kind through the given pointers to members; with no such space
// the value passes through unclamped.
float kept_in(float value, const std::vector<Fake_Space>& spaces, float Fake_Space::*min,
              float Fake_Space::*max)
{
    return spaces.empty() ? value : std::min(std::max(value, spaces.front().*min), spaces.front().*max);
}

// Yields an empty string when there is no space, so the attribute is left out instead of being
// written empty.
std::string space_attribute(const std::vector<Fake_Space>& spaces)
{
    return spaces.empty() ? std::string() : " space=\"" + xml_escape(spaces.front().uri) + '"';
}

// Positions are always written with the URIs of the first absolute spaces, whichever space the
// move named.
std::string position_xml(const std::string& name, const Fake_Position& position,
                         const Fake_PTZ_Spaces& spaces)
{
    return element(name, "<tt:PanTilt x=\"" + float_text(position.pan) + "\" y=\"" +
                             float_text(position.tilt) + '"' + space_attribute(spaces.absolute_pan_tilt) +
                             "/><tt:Zoom x=\"" + float_text(position.zoom) + '"' +
                             space_attribute(spaces.absolute_zoom) + "/>");
}

// Position, translation and velocity spaces carry X and Y ranges for pan-tilt, but both speed
// spaces are written one-dimensional with an X range only.
std::string spaces_xml(const std::string& name, const Fake_PTZ_Spaces& spaces)
{
    const auto two_d = [](const char* kind, const std::vector<Fake_Space>& list) {
        std::string xml;
        for (const Fake_Space& space : list) {
            xml += element(std::string("tt:") + kind, text_element("tt:URI", space.uri) +
                                                          range_xml("tt:XRange", space.x_min, space.x_max) +
                                                          range_xml("tt:YRange", space.y_min, space.y_max));
        }
        return xml;
    };
    const auto one_d = [](const char* kind, const std::vector<Fake_Space>& list) {
        std::string xml;
        for (const Fake_Space& space : list) {
            xml += element(std::string("tt:") + kind, text_element("tt:URI", space.uri) +
                                                          range_xml("tt:XRange", space.x_min, space.x_max));
        }
        return xml;
    };
    return element(name, two_d("AbsolutePanTiltPositionSpace", spaces.absolute_pan_tilt) +
                             one_d("AbsoluteZoomPositionSpace", spaces.absolute_zoom) +
                             two_d("RelativePanTiltTranslationSpace", spaces.relative_pan_tilt) +
                             one_d("RelativeZoomTranslationSpace", spaces.relative_zoom) +
                             two_d("ContinuousPanTiltVelocitySpace", spaces.continuous_pan_tilt) +
                             one_d("ContinuousZoomVelocitySpace", spaces.continuous_zoom) +
                             one_d("PanTiltSpeedSpace", spaces.pan_tilt_speed) +
                             one_d("ZoomSpeedSpace", spaces.zoom_speed));
}

std::string node_xml(const std::string& name, const Fake_PTZ_Node& node)
{
    return with_token(name, node.token,
                      text_element("tt:Name", node.name) + spaces_xml("tt:SupportedPTZSpaces", node.spaces) +
                          number_element("tt:MaximumNumberOfPresets", node.max_presets) +
                          flag_element("tt:HomeSupported", node.home_supported));
}

// The empty answer element is named after the operation and placed in the request's namespace.
std::string empty_answer(const Onvif_Request& request, const std::string& operation)
{
    return element(in_request_namespace(request, operation + "Response"), "");
}

// --- moves -------------------------------------------------------------------

void absolute_move(const Onvif_Request& request, Fake_PTZ_Node& node)
{
    // The destination's element is Destination in a 1.0 request and Position in a 2.0 one.
    const Vector_Parts target = vector_at(request, version_1(request) ? "Destination" : "Position");
    // Works on a copy so that a refused zoom also discards an accepted pan-tilt; parts not sent
    // keep their current values.
    Fake_Position position = node.position;
    if (target.pan_tilt) {
        read_pan_tilt(*target.pan_tilt, node.spaces.absolute_pan_tilt, "ter:InvalidPosition", position.pan,
                      position.tilt);
    }
    if (target.zoom) {
        read_zoom(*target.zoom, node.spaces.absolute_zoom, "ter:InvalidPosition", position.zoom);
    }
    node.position = position;
}

// The head ends at its position plus the translation, kept inside the absolute spaces.
void relative_move(const Onvif_Request& request, Fake_PTZ_Node& node)
{
    // Each translation must lie in its relative space; the resulting position is then clamped to
    // the first absolute space, e.g. pan 0.8 + 0.5 = 1.3 ends at 1 in the generic space.
    const Vector_Parts translation = vector_at(request, "Translation");
    const Fake_PTZ_Spaces& spaces = node.spaces;
    Fake_Position position = node.position;
    if (translation.pan_tilt) {
        float pan = 0;
        float tilt = 0;
        read_pan_tilt(*translation.pan_tilt, spaces.relative_pan_tilt, "ter:InvalidTranslation", pan, tilt);
        position.pan =
            kept_in(position.pan + pan, spaces.absolute_pan_tilt, &Fake_Space::x_min, &Fake_Space::x_max);
        position.tilt =
            kept_in(position.tilt + tilt, spaces.absolute_pan_tilt, &Fake_Space::y_min, &Fake_Space::y_max);
    }
    if (translation.zoom) {
        float zoom = 0;
        read_zoom(*translation.zoom, spaces.relative_zoom, "ter:InvalidTranslation", zoom);
        position.zoom =
            kept_in(position.zoom + zoom, spaces.absolute_zoom, &Fake_Space::x_min, &Fake_Space::x_max);
    }
    node.position = position;
}

void continuous_move(const Onvif_Request& request, Fake_PTZ_Node& node)
{
    const Vector_Parts velocity = vector_at(request, "Velocity");
    // The velocities are only checked against the continuous spaces and then discarded; pan and
    // tilt are both written into this one variable.
    float ignored = 0;
    if (velocity.pan_tilt) {
        read_pan_tilt(*velocity.pan_tilt, node.spaces.continuous_pan_tilt, "ter:InvalidVelocity", ignored,
                      ignored);
    }
    if (velocity.zoom) {
        read_zoom(*velocity.zoom, node.spaces.continuous_zoom, "ter:InvalidVelocity", ignored);
    }
    // A continuous move changes no position; it only marks the head as moving until Stop. This
    // happens even when the velocity carries no part.
    node.moving = true;
}

// --- presets and home position -----------------------------------------------

// An existing token updates that preset; an empty or unknown one makes a new preset (under that token when
// one was given, as version 1.0 clients name their presets), when the node has room.
std::string set_preset(const Onvif_Request& request, Fake_PTZ_Node& node)
{
    const std::string token = request.text("PresetToken");
    const std::string name = request.text("PresetName");
    for (Fake_Preset& preset : node.presets) {
        // An empty token never matches, so it always leads to a new preset.
        if (!token.empty() && preset.token == token) {
            if (!name.empty()) {
                preset.name = name;
            }
            preset.position = node.position;
            return token;
        }
    }
    // The limit is checked only for new presets, so updating an existing one still works on a full
    // node.
    if (static_cast<int>(node.presets.size()) >= node.max_presets) {
        throw refused_action("ter:TooManyPresets", "No room for another preset");
    }
    Fake_Preset preset;
    // created_presets only counts upward, so a RemovePreset never causes a generated token to be
    // handed out again; after preset_1 and preset_2, the next generated token is preset_3.
    preset.token = token.empty() ? "preset_" + std::to_string(++node.created_presets) : token;
    // A preset sent without a name takes its token as its name.
    preset.name = name.empty() ? preset.token : name;
    preset.position = node.position;
    node.presets.push_back(preset);
    return preset.token;
}

// Each Preset element is in the request's namespace, while its name and position are in tt.
std::string presets_xml(const Onvif_Request& request, const Fake_PTZ_Node& node)
{
    std::string xml;
    for (const Fake_Preset& preset : node.presets) {
        xml += with_token(in_request_namespace(request, "Preset"), preset.token,
                          text_element("tt:Name", preset.name) +
                              position_xml("tt:PTZPosition", preset.position, node.spaces));
    }
    return xml;
}

// Pan-tilt and zoom share one move status, and the UtcTime is fixed, so answers stay the same from
// one run to the next.
std::string status_xml(const Onvif_Request& request, const Fake_PTZ_Node& node)
{
    const char* const move_status = node.moving ? "MOVING" : "IDLE";
    return element(in_request_namespace(request, "PTZStatus"),
                   position_xml("tt:Position", node.position, node.spaces) +
                       element("tt:MoveStatus", text_element("tt:PanTilt", move_status) +
                                                    text_element("tt:Zoom", move_status)) +
                       text_element("tt:UtcTime", "2024-01-01T00:00:00Z"));
}

// Lists the node's spaces and a fixed timeout range from one second to one minute.
std::string options_xml(const Onvif_Request& request, const Fake_PTZ_Node& node)
{
    return element(
        in_request_namespace(request, "PTZConfigurationOptions"),
        spaces_xml("tt:Spaces", node.spaces) +
            element("tt:PTZTimeout", text_element("tt:Min", "PT1S") + text_element("tt:Max", "PT1M")));
}

} // namespace

// Always reports UseCount 1, however many profiles use the configuration.
std::string ptz_configuration_xml(const std::string& name, const Fake_PTZ_Configuration& configuration)
{
    return with_token(name, configuration.token,
                      text_element("tt:Name", configuration.name) + number_element("tt:UseCount", 1) +
                          text_element("tt:NodeToken", configuration.node_token));
}

// Each handler resolves its node or configuration anew from the state on every request, so edits
// made through edit() take effect at once.
void add_ptz_handlers(Onvif_Handlers& h)
{
    using Request = const Onvif_Request&;
    // Operations that act on the head of the request's profile and answer with nothing.
    const auto head_operation = [&h](const std::string& operation,
                                     void (*act)(const Onvif_Request&, Fake_PTZ_Node&)) {
        // The operation is captured by value so that each handler keeps its own response name
        // after the loop variable and lambda arguments are gone.
        h[operation] = [operation, act](Request request, Onvif_State& state) {
            act(request, profile_node(request, state));
            return empty_answer(request, operation);
        };
    };
    head_operation("AbsoluteMove", absolute_move);
    head_operation("RelativeMove", relative_move);
    head_operation("ContinuousMove", continuous_move);
    head_operation("GotoPreset", [](Request request, Fake_PTZ_Node& node) {
        // The head jumps straight to the stored position; an unknown preset token is refused with
        // ter:NoToken.
        node.position = existing_preset(node, request.text("PresetToken")).position;
    });
    head_operation("RemovePreset", [](Request request, Fake_PTZ_Node& node) {
        // The token is copied first because erasing from the vector would invalidate the reference
        // that existing_preset returned.
        const std::string token = existing_preset(node, request.text("PresetToken")).token;
        node.presets.erase(
            std::remove_if(node.presets.begin(), node.presets.end(),
                           [&token](const Fake_Preset& preset) { return preset.token == token; }),
            node.presets.end());
    });
    head_operation("GotoHomePosition", [](Request, Fake_PTZ_Node& node) {
        // Both checks are needed: a node that supports a home position still refuses until
        // SetHomePosition has stored one.
        if (!node.home_supported || !node.has_home) {
            throw refused_action("ter:NoHomePosition", "No home position");
        }
        node.position = node.home;
    });
    head_operation("SetHomePosition", [](Request, Fake_PTZ_Node& node) {
        if (!node.home_supported) {
            throw refused_action("ter:CannotOverwriteHome", "The home position is fixed");
        }
        node.home = node.position;
        node.has_home = true;
    });
    // The 1.0 request element is StopRequest; the answer is StopResponse in both versions.
    for (const char* operation : {"Stop", "StopRequest"}) {
        // Both element names share this handler, which clears moving whether or not the head was
        // moving.
        h[operation] = [](Request request, Onvif_State& state) {
            profile_node(request, state).moving = false;
            return empty_answer(request, "Stop");
        };
    }

    h["SetPreset"] = [](Request request, Onvif_State& state) {
        // Answers with the token actually used, whether it was updated, taken from the request or
        // generated.
        const std::string token = set_preset(request, profile_node(request, state));
        return element(in_request_namespace(request, "SetPresetResponse"),
                       text_element(in_request_namespace(request, "PresetToken"), token));
    };
    h["GetPresets"] = [](Request request, Onvif_State& state) {
        return element(in_request_namespace(request, "GetPresetsResponse"),
                       presets_xml(request, profile_node(request, state)));
    };
    h["GetStatus"] = [](Request request, Onvif_State& state) {
        return element(in_request_namespace(request, "GetStatusResponse"),
                       status_xml(request, profile_node(request, state)));
    };
    h["SendAuxiliaryCommand"] = [](Request request, Onvif_State& state) {
        // The node is looked up only so that an unknown profile or missing PTZ configuration still
        // faults; the answer echoes AuxiliaryData unchanged.
        profile_node(request, state);
        return element(
            in_request_namespace(request, "SendAuxiliaryCommandResponse"),
            text_element(in_request_namespace(request, "AuxiliaryResponse"), request.text("AuxiliaryData")));
    };

    // Lists every PTZ configuration in the state, including those that no profile uses.
    h["GetConfigurations"] = [](Request request, Onvif_State& state) {
        std::string xml;
        for (const Fake_PTZ_Configuration& configuration : state.ptz_configurations) {
            xml += ptz_configuration_xml(in_request_namespace(request, "PTZConfiguration"), configuration);
        }
        return element(in_request_namespace(request, "GetConfigurationsResponse"), xml);
    };
    h["GetConfiguration"] = [](Request request, Onvif_State& state) {
        // The token element is ConfigurationToken in 1.0 and PTZConfigurationToken in 2.0.
        const std::string token =
            request.text(version_1(request) ? "ConfigurationToken" : "PTZConfigurationToken");
        return element(in_request_namespace(request, "GetConfigurationResponse"),
                       ptz_configuration_xml(in_request_namespace(request, "PTZConfiguration"),
                                             existing_configuration(state, token)));
    };
    h["SetConfiguration"] = [](Request request, Onvif_State& state) {
        const Xml_Element* sent = request.request()->child("PTZConfiguration");
        Fake_PTZ_Configuration& configuration =
            existing_configuration(state, sent ? sent->attribute("token") : std::string());
        // Only the name is taken from the request; the node token and other fields stay as they
        // were.
        configuration.name = sent->text_at("Name");
        return empty_answer(request, "SetConfiguration");
    };
    // The options describe the spaces of the configuration's node; a configuration whose node is
    // gone is refused with ter:NoEntity.
    h["GetConfigurationOptions"] = [](Request request, Onvif_State& state) {
        const Fake_PTZ_Configuration& configuration =
            existing_configuration(state, request.text("ConfigurationToken"));
        const Fake_PTZ_Node* node = state.ptz_node(configuration.node_token);
        if (!node) {
            throw invalid_argument("ter:NoEntity",
                                   "The PTZ node " + configuration.node_token + " does not exist");
        }
        return element(in_request_namespace(request, "GetConfigurationOptionsResponse"),
                       options_xml(request, *node));
    };
    // Writes every node, each with its full space list, preset limit and home support.
    h["GetNodes"] = [](Request request, Onvif_State& state) {
        std::string xml;
        for (const Fake_PTZ_Node& node : state.ptz_nodes) {
            xml += node_xml(in_request_namespace(request, "PTZNode"), node);
        }
        return element(in_request_namespace(request, "GetNodesResponse"), xml);
    };
    h["GetNode"] = [](Request request, Onvif_State& state) {
        // Unknown node tokens are refused with ter:NoEntity.
        const std::string token = request.text("NodeToken");
        const Fake_PTZ_Node* node = state.ptz_node(token);
        if (!node) {
            throw invalid_argument("ter:NoEntity", "The PTZ node " + token + " does not exist");
        }
        return element(in_request_namespace(request, "GetNodeResponse"),
                       node_xml(in_request_namespace(request, "PTZNode"), *node));
    };
}

} // namespace test_support
