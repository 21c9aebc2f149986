/*
 * Checks that drop_repeats keeps only the first of equal entries, in their original order: six
 * encodings become three.
 */
#include "core/drop_repeats.h"

#include "orbisk/media_types.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Orbisk;

TEST(Drop_Repeats, keeps_the_first_of_equal_entries_in_order)
{
    std::vector<Audio_Encoding> encodings{G726, G711_u, G726, AAC, G711_u, G726};
    drop_repeats(encodings);
    EXPECT_EQ(encodings, (std::vector<Audio_Encoding>{G726, G711_u, AAC}));
}

} // namespace
