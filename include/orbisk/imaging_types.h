#ifndef ORBISK_IMAGING_TYPES_H
#define ORBISK_IMAGING_TYPES_H

#include <boost/shared_ptr.hpp>

namespace Orbisk {

// Image adjustments of one video source on the 0-to-1 scale; an empty value
// was not reported (reading) or is to be left unchanged (writing).
struct Imaging_Settings {
    boost::shared_ptr<float> brightness;
    boost::shared_ptr<float> saturation;
    boost::shared_ptr<float> sharpness;
    boost::shared_ptr<float> contrast;

    void clear()
    {
        brightness.reset();
        saturation.reset();
        sharpness.reset();
        contrast.reset();
    }
};

// Focus moves: no driver implements them; they hold the model's place.
struct Relative_Focus_Move {
    float distance = 0;
    float speed = 0;
};

struct Continuous_Focus_Move {
    float speed = 0;
};

struct Absolute_Focus_Move {
    float position = 0;
    float speed = 0;
};

struct Focus_Move_Options {
    float min_position = 0;
    float max_position = 0;
    float min_speed = 0;
    float max_speed = 0;
};

} // namespace Orbisk

#endif
