/*
 * Writes the "PTZ:" section of the report for one control: the node list, then for each node its
 * name, home flag, move options, one step per kind of move the options offer, and the presets.
 * Every camera call sits in its own try block, so a failing call becomes an "Error:" entry at its
 * level and the walk goes on with the next step or node. Move options read for a node decide which
 * move steps run for it. The indent levels shown here nest under the "- Node:" item written at
 * level 3.
 */
#include "ptz_test.h"

#include "report.h"
#include "safe_text.h"

#include <vector>

namespace {

using Orbisk::PTZ_Control;
using Orbisk::PTZ_Node;

// One step of a node: the title, then "Ok: Yes" when every call returned,
// else the error of the first that threw (the calls after it are not made).
template <class Calls> void run_step(std::ostream& out, const char* title, Calls calls)
{
    // The title is written before the calls, so a step that throws still shows which operation
    // failed.
    out << indent(5) << title << '\n';
    try {
        calls();
        out << indent(6) << "Ok: Yes\n";
    } catch (const std::exception& error) {
        write_error(out, 6, error);
    }
}

void print_range(std::ostream& out, const char* name, const Orbisk::Range<Orbisk::PTZ_Vector>& range)
{
    // Levels 8 and 9 put each range under the move kind written at level 7 in read_move_options.
    out << indent(8) << "Min " << name << ":\n";
    print_ptz_vector(out, 9, range.min);
    out << indent(8) << "Max " << name << ":\n";
    print_ptz_vector(out, 9, range.max);
}

Orbisk::PTZ_Move_Options read_move_options(std::ostream& out, PTZ_Control& control, const PTZ_Node& node)
{
    out << indent(5) << "Move Options:\n";
    Orbisk::PTZ_Move_Options options;
    try {
        options = control.move_options(node);
    } catch (const std::exception& error) {
        write_error(out, 6, error);
        return Orbisk::PTZ_Move_Options();
    }
    out << indent(6) << "Ok:\n";
    if (options.absolute) {
        out << indent(7) << "Absolute:\n";
        print_range(out, "Position", options.absolute->position);
    }
    if (options.continuous) {
        out << indent(7) << "Continuous:\n";
        print_range(out, "Velocity", options.continuous->velocity);
    }
    if (options.relative) {
        out << indent(7) << "Relative:\n";
        print_range(out, "Translation", options.relative->translation);
    }
    return options;
}

// Used only after a continuous move was accepted, where a throwing stop must not abort the rest of
// the node's tests.
void stop_ignoring_errors(PTZ_Control& control, const PTZ_Node& node)
{
    try {
        control.stop(node);
    } catch (const std::exception&) {
        // Only a safety net; the step has reported its own outcome.
    }
}

void test_moves(std::ostream& out, PTZ_Control& control, const PTZ_Node& node,
                const Orbisk::PTZ_Move_Options& options)
{
    if (const auto& absolute = options.absolute) {
        run_step(out, "Absolute Move:", [&] {
            // Moves to the low end of the range at the lowest speed, then to the high end at the
            // highest, so both ends of both ranges are sent to the camera.
            control.move(node, Orbisk::Absolute_PTZ_Move(absolute->position.min, absolute->speed.min));
            control.move(node, Orbisk::Absolute_PTZ_Move(absolute->position.max, absolute->speed.max));
        });
    }
    if (const auto& continuous = options.continuous) {
        // A zero duration is passed with each continuous move, and every move here is ended by an
        // explicit stop.
        const boost::posix_time::time_duration until_stopped(0, 0, 0);
        bool moving = false;
        run_step(out, "Continuous Move:", [&] {
            control.move(node, Orbisk::Continuous_PTZ_Move(continuous->velocity.min, until_stopped));
            // Set only after the first move returns: if that move throws, the camera never started
            // and no extra stop is sent.
            moving = true;
            control.stop(node);
            control.move(node, Orbisk::Continuous_PTZ_Move(continuous->velocity.max, until_stopped));
            control.stop(node);
        });
        // Once the camera has accepted a move, one more stop whatever
        // happened: a failed stop must not leave it turning.
        if (moving)
            stop_ignoring_errors(control, node);
    }
    if (const auto& relative = options.relative) {
        run_step(out, "Relative Move:", [&] {
            control.move(node, Orbisk::Relative_PTZ_Move(relative->translation.min, relative->speed.min));
            control.move(node, Orbisk::Relative_PTZ_Move(relative->translation.max, relative->speed.max));
        });
    }
}

void test_presets(std::ostream& out, PTZ_Control& control, const PTZ_Node& node)
{
    out << indent(5) << "Get Presets:\n";
    std::vector<Orbisk::PTZ_Preset> presets;
    try {
        // If the call throws, the vector stays empty and the return below skips the go-to and
        // update steps.
        presets = control.presets(node);
        out << indent(6) << "Ok: " << presets.size() << '\n';
    } catch (const std::exception& error) {
        write_error(out, 6, error);
    }
    if (presets.empty())
        return;
    // Only the first preset is exercised; the go-to runs before the update, each as its own step.
    const Orbisk::PTZ_Preset& first = presets.front();
    run_step(out, "Go to Preset:", [&] { control.goto_preset(node, first); });
    run_step(out, "Update Preset:", [&] { control.update_preset(node, first); });
}

void test_node(std::ostream& out, PTZ_Control& control, const PTZ_Node& node)
{
    // The anchor is the node's address inside the vector held by test_ptz, which stays alive for
    // the whole loop, so every node gets a distinct id.
    out << indent(3) << "- Node: &" << anchor_id(&node) << '\n';
    out << indent(5) << "Name: " << report_value(node.name) << '\n';
    out << indent(5) << "Home Supported: " << (node.has_home ? "Yes" : "No") << '\n';
    const Orbisk::PTZ_Move_Options options = read_move_options(out, control, node);
    test_moves(out, control, node, options);
    test_presets(out, control, node);
}

} // namespace

void print_ptz_vector(std::ostream& out, int level, const Orbisk::PTZ_Vector& vector)
{
    out << indent(level) << "Pan: " << vector.pan << '\n';
    out << indent(level) << "Tilt: " << vector.tilt << '\n';
    out << indent(level) << "Zoom: " << vector.zoom << '\n';
}

void test_ptz(std::ostream& out, const boost::shared_ptr<PTZ_Control>& control)
{
    // With no control, nothing at all is written, not even the section title.
    if (!control)
        return;
    out << indent(0) << "PTZ:\n";
    out << indent(1) << "Nodes:\n";
    std::vector<PTZ_Node> nodes;
    try {
        nodes = control->nodes();
    } catch (const std::exception& error) {
        write_error(out, 2, error);
        out << '\n';
    }
    // Example: a camera with no nodes gives the single line "Ok: []", and no node is tested.
    out << indent(2) << "Ok:";
    if (nodes.empty()) {
        out << " []\n";
        return;
    }
    out << '\n';
    for (const PTZ_Node& node : nodes)
        test_node(out, *control, node);
}
