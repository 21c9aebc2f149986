#ifndef OBK_TEST_IMAGING_TEST_H
#define OBK_TEST_IMAGING_TEST_H

#include "orbisk/imaging_control.h"
#include "orbisk/media_types.h"

#include <boost/shared_ptr.hpp>

#include <ostream>
#include <vector>

// The "Imaging Settings:" section: for each video source, reads the
// settings, drives each reported one to 0, to 1 and back to its value,
// reading back after each set, and reports per setting whether every
// read-back matched. Each source's alias names the record it was listed
// with, so the sources are passed as those records.
void test_imaging(std::ostream& out, Orbisk::Imaging_Control& control,
                  const std::vector<const Orbisk::Video_Source*>& sources);

// Both absent, or both present and equal in single precision.
bool optional_equal(const boost::shared_ptr<float>& a, const boost::shared_ptr<float>& b);

#endif
