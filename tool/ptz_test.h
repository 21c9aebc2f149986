#ifndef OBK_TEST_PTZ_TEST_H
#define OBK_TEST_PTZ_TEST_H

#include "orbisk/ptz_control.h"

#include <boost/shared_ptr.hpp>

#include <ostream>

// The "PTZ:" section: node by node, the move options, absolute,
// continuous and relative moves to both ends of their ranges, the presets,
// and a go-to and update of the first preset. Each operation is guarded on
// its own; nothing is written without a control.
void test_ptz(std::ostream& out, const boost::shared_ptr<Orbisk::PTZ_Control>& control);

// "Pan: ", "Tilt: ", "Zoom: " lines at the level.
void print_ptz_vector(std::ostream& out, int level, const Orbisk::PTZ_Vector& vector);

#endif
