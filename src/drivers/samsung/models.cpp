#include "drivers/samsung/models.h"

#include <iterator>

namespace Orbisk {
namespace Samsung {

namespace {

const Imaging_Family none = Imaging_Family::none;
const Imaging_Family video = Imaging_Family::video;
const Imaging_Family camera = Imaging_Family::camera;
const char* const ptz = "/ptz.cgi";
const char* const bin_ptz = "/cgi-bin/ptz.cgi";

const Model_Features no_features{none, 0, nullptr, false, false};

// One row per model, in the order of the enumeration.
const Model_Features features[] = {
    {none, 4, ptz, false, false},       // SNB-1000
    {none, 0, nullptr, false, false},   // SNB-1001
    {video, 1, ptz, false, false},      // SNB-2000
    {video, 1, ptz, false, false},      // SNB-3000
    {camera, 2, bin_ptz, false, false}, // SNB-5000
    {none, 0, bin_ptz, false, false},   // SNB-5000TJ
    {none, 0, nullptr, false, false},   // SNB-7000
    {video, 0, nullptr, false, false},  // SNC-B2315
    {video, 1, ptz, false, false},      // SNC-B2331
    {video, 1, ptz, false, false},      // SNC-B2335
    {video, 1, ptz, false, false},      // SNC-B5368
    {video, 0, nullptr, false, false},  // SNC-B5395
    {video, 1, ptz, false, false},      // SNC-B5399
    {video, 0, ptz, true, false},       // SNC-C6225
    {video, 0, ptz, true, false},       // SNC-C7225
    {video, 0, ptz, true, false},       // SNC-C7478
    {video, 0, ptz, true, false},       // SNC-C7478C
    {video, 0, nullptr, false, false},  // SNC-M300
    {none, 4, ptz, false, false},       // SND-1010
    {none, 0, nullptr, false, false},   // SND-1011
    {none, 0, nullptr, false, false},   // SND-1080
    {video, 1, ptz, false, false},      // SND-3080
    {none, 0, ptz, false, false},       // SND-3080F
    {camera, 2, bin_ptz, false, false}, // SND-5080
    {camera, 2, bin_ptz, false, false}, // SND-5080F
    {none, 0, nullptr, false, false},   // SND-7080
    {none, 0, nullptr, false, false},   // SNO-1080R
    {none, 0, nullptr, false, false},   // SNO-5080R
    {none, 3, bin_ptz, true, true},     // SNP-3120
    {none, 3, bin_ptz, true, true},     // SNP-3120V
    {none, 3, bin_ptz, true, true},     // SNP-3120VH
    {none, 0, bin_ptz, true, true},     // SNP-3302
    {none, 0, bin_ptz, true, true},     // SNP-3371
    {none, 0, bin_ptz, true, true},     // SNP-3371H
    {none, 0, bin_ptz, true, true},     // SNP-3371TH
    {none, 5, bin_ptz, true, true},     // SNP-3430H
    {camera, 2, bin_ptz, true, true},   // SNP-5190H
    {none, 0, bin_ptz, true, true},     // SNP-5200
    {none, 0, bin_ptz, true, true},     // SNP-5200H
    {none, 0, nullptr, false, false},   // SNV-1080
    {video, 1, ptz, false, false},      // SNV-3080
    {none, 3, bin_ptz, false, true},    // SNV-3120
    {none, 2, bin_ptz, false, false},   // SNV-5010
    {camera, 2, bin_ptz, false, false}, // SNV-5080
    {none, 0, nullptr, false, false},   // SNV-5080R
    {none, 0, nullptr, false, false},   // SNV-7080
    {camera, 2, bin_ptz, false, true},  // SNZ-5190
    {none, 0, bin_ptz, false, true},    // SNZ-5200
    {none, 0, bin_ptz, true, true},     // SPE-100
    {none, 0, bin_ptz, true, true},     // SPE-1600R
    {none, 0, bin_ptz, true, true},     // SPE-400
};

static_assert(std::size(features) == SPE_400, "one row per model");

} // namespace

const Model_Features& features_of(Model model)
{
    const int index = static_cast<int>(model) - 1;
    if (index < 0 || index >= static_cast<int>(std::size(features)))
        return no_features;
    return features[index];
}

} // namespace Samsung
} // namespace Orbisk
