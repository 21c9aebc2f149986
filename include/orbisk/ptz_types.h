/*
 * Value types for a device's pan-tilt-zoom nodes, stored presets, the three kinds of move and the
 * ranges each kind accepts. Every move carries a PTZ_Vector with one value per axis. A node's move
 * options gather one range set per kind of move.
 */
#ifndef ORBISK_PTZ_TYPES_H
#define ORBISK_PTZ_TYPES_H

#include "orbisk/generic_types.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <ostream>
#include <string>

namespace Orbisk {

// The same three axes serve as an absolute position, a relative translation or a velocity; which
// one depends only on the move that holds the vector.
struct PTZ_Vector {
    float pan = 0;
    float tilt = 0;
    float zoom = 0;

    PTZ_Vector() = default;
    PTZ_Vector(float pan, float tilt, float zoom) : pan(pan), tilt(tilt), zoom(zoom) {}
};

// "(pan,tilt,zoom)"
std::ostream& operator<<(std::ostream& out, const PTZ_Vector& vector);

struct PTZ_Node {
    std::string token;
    std::string name;
    int max_presets = 0;
    bool has_home = false;

    PTZ_Node() = default;
    PTZ_Node(std::string token, std::string name, int max_presets, bool has_home)
        : token(std::move(token)), name(std::move(name)), max_presets(max_presets), has_home(has_home) {}
};

struct PTZ_Preset {
    std::string token;
    std::string name;
    PTZ_Vector position;

    PTZ_Preset() = default;
    PTZ_Preset(std::string token, std::string name, const PTZ_Vector& position)
        : token(std::move(token)), name(std::move(name)), position(position) {}
};

struct Absolute_PTZ_Move {
    PTZ_Vector position;
    float speed = 0; // 0: the device's default

    Absolute_PTZ_Move() = default;
    Absolute_PTZ_Move(const PTZ_Vector& position, float speed) : position(position), speed(speed) {}
};

struct Relative_PTZ_Move {
    PTZ_Vector translation;
    float speed = 0;

    Relative_PTZ_Move() = default;
    Relative_PTZ_Move(const PTZ_Vector& translation, float speed) : translation(translation), speed(speed) {}
};

struct Continuous_PTZ_Move {
    PTZ_Vector velocity;
    boost::posix_time::time_duration duration; // 0: until stopped

    Continuous_PTZ_Move() = default;
    Continuous_PTZ_Move(const PTZ_Vector& velocity, const boost::posix_time::time_duration& duration)
        : velocity(velocity), duration(duration) {}
};

struct Absolute_PTZ_Move_Options {
    Range<PTZ_Vector> position;
    Range<float> speed;

    Absolute_PTZ_Move_Options() = default;
    Absolute_PTZ_Move_Options(const Range<PTZ_Vector>& position, const Range<float>& speed)
        : position(position), speed(speed) {}
};

struct Relative_PTZ_Move_Options {
    Range<PTZ_Vector> translation;
    Range<float> speed;

    Relative_PTZ_Move_Options() = default;
    Relative_PTZ_Move_Options(const Range<PTZ_Vector>& translation, const Range<float>& speed)
        : translation(translation), speed(speed) {}
};

struct Continuous_PTZ_Move_Options {
    Range<PTZ_Vector> velocity;
    Range<boost::posix_time::time_duration> duration;

    // Gives the duration range zero length at both ends. A node described this way admits only a
    // duration of 0, which a Continuous_PTZ_Move reads as running until stopped.
    Continuous_PTZ_Move_Options()
        : duration(boost::posix_time::time_duration(0, 0, 0), boost::posix_time::time_duration(0, 0, 0)) {}
    Continuous_PTZ_Move_Options(const Range<PTZ_Vector>& velocity,
                                const Range<boost::posix_time::time_duration>& duration)
        : velocity(velocity), duration(duration) {}
};

// An empty member: the node does not support that kind of move.
struct PTZ_Move_Options {
    // The options are held by shared pointers, so copies of a PTZ_Move_Options share the same
    // option objects.
    boost::shared_ptr<Absolute_PTZ_Move_Options> absolute;
    boost::shared_ptr<Continuous_PTZ_Move_Options> continuous;
    boost::shared_ptr<Relative_PTZ_Move_Options> relative;
};

} // namespace Orbisk

#endif
