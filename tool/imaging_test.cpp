/*
 * Writes the "Imaging Settings:" section. For each source, the four optional float settings are
 * read, then the present ones are set to 0, to 1 and back to the initial record, with a read-back
 * after each set. A setting passes only if all three read-backs match what was set. A table of
 * member pointers lets one loop handle all four settings in report order. A source whose read
 * fails or returns no values gets only a "Get:" entry.
 */
#include "imaging_test.h"

#include "report.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

// report_name carries its own ": " separator, and member selects the matching optional field of
// the settings record.
struct Imaging_Value {
    const char* report_name;
    boost::shared_ptr<float> Orbisk::Imaging_Settings::*member;
};

// The report's order, which is not the record's.
const Imaging_Value imaging_values[] = {
    {"Brightness: ", &Orbisk::Imaging_Settings::brightness},
    {"Color Saturation: ", &Orbisk::Imaging_Settings::saturation},
    {"Contrast: ", &Orbisk::Imaging_Settings::contrast},
    {"Sharpness: ", &Orbisk::Imaging_Settings::sharpness},
};

using Present_Values = std::vector<const Imaging_Value*>;

// Reads the settings and writes the "Get:" entry. False when there is
// nothing to set: the read failed or reported none of the four values.
bool read_settings(std::ostream& out, Orbisk::Imaging_Control& control, const Orbisk::Video_Source& source,
                   Orbisk::Imaging_Settings& initial, Present_Values& present)
{
    out << indent(2) << "Get:\n";
    try {
        initial = control.imaging_settings(source);
    } catch (const std::exception& error) {
        write_error(out, 3, error);
        return false;
    }
    // Present values are kept in table order, so present[i] and passed[i] below refer to the same
    // setting.
    for (const Imaging_Value& value : imaging_values) {
        if (initial.*value.member)
            present.push_back(&value);
    }
    if (present.empty()) {
        // For example, a camera returning all four fields null gets "Ok: {}" and no "Set:" entry,
        // since there is nothing to drive.
        out << indent(3) << "Ok: {}\n";
        return false;
    }
    out << indent(3) << "Ok:\n";
    for (const Imaging_Value* value : present)
        out << indent(5) << value->report_name << *(initial.*value->member) << '\n';
    return true;
}

// Only the present values, at one end of the range: the others stay as the
// device has them.
Orbisk::Imaging_Settings extreme_settings(const Present_Values& present, float level)
{
    Orbisk::Imaging_Settings settings;
    // Only the present members get a value; for example, brightness and contrast present at level
    // 0 give a record holding just those two at 0.
    for (const Imaging_Value* value : present)
        settings.*value->member = boost::make_shared<float>(level);
    return settings;
}

void test_source(std::ostream& out, Orbisk::Imaging_Control& control, const Orbisk::Video_Source& source)
{
    out << indent(1) << "- Source: *" << anchor_id(&source) << '\n';
    Orbisk::Imaging_Settings initial;
    Present_Values present;
    if (!read_settings(out, control, source, initial, present))
        return;

    out << indent(2) << "Set:\n";
    // Every setting starts as passing, and one mismatch in any of the three rounds marks it failed
    // for good.
    std::vector<bool> passed(present.size(), true);
    // The last record is the initial read, which puts the device back as found; its read-back is
    // checked like the others.
    const Orbisk::Imaging_Settings records[] = {extreme_settings(present, 0), extreme_settings(present, 1),
                                                initial};
    for (const Orbisk::Imaging_Settings& record : records) {
        try {
            control.set_imaging_settings(source, record);
            const Orbisk::Imaging_Settings read_back = control.imaging_settings(source);
            for (std::size_t i = 0; i < present.size(); ++i) {
                // For example, setting 1 and reading back 0.99 gives a difference of 0.01, above
                // 1e-9, so that setting reports "No".
                if (!optional_equal(record.*present[i]->member, read_back.*present[i]->member))
                    passed[i] = false;
            }
        } catch (const std::exception& error) {
            // A failed round does not stop the later ones, so restoring the initial record is
            // still attempted after an error at 0 or 1.
            write_error(out, 3, error);
            // Nothing was shown to work: no setting passes.
            passed.assign(passed.size(), false);
        }
    }
    // "Ok:" is written even after errors, with each present setting marked "Yes" or "No".
    out << indent(3) << "Ok:\n";
    for (std::size_t i = 0; i < present.size(); ++i)
        out << indent(5) << present[i]->report_name << (passed[i] ? "Yes" : "No") << '\n';
}

} // namespace

bool optional_equal(const boost::shared_ptr<float>& a, const boost::shared_ptr<float>& b)
{
    // A null on both sides counts as equal, and a null on one side only as unequal.
    if (!a || !b)
        return !a && !b;
    const float difference = *a - *b;
    // Near 0.5 to 1, adjacent floats differ by about 6e-8 to 1.2e-7, so a tolerance of 1e-9 admits
    // only exact equality there.
    return std::fabs(difference) <= 1e-9f;
}

void test_imaging(std::ostream& out, Orbisk::Imaging_Control& control,
                  const std::vector<const Orbisk::Video_Source*>& sources)
{
    // With no sources, the section is the heading alone.
    out << indent(0) << "Imaging Settings:\n";
    for (const Orbisk::Video_Source* source : sources)
        test_source(out, control, *source);
}
