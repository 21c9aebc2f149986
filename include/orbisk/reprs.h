#ifndef ORBISK_REPRS_H
#define ORBISK_REPRS_H

#include <string>

namespace Orbisk {

// One entry of a name-to-value table; a table ends with a null name.
struct Repr {
    int value;
    const char* name;
};

// Looks the whole text up, ignoring ASCII case; the first match wins. False
// (value untouched) when absent. A null table fails the bug check "reprs".
bool from_repr(int& value, const std::string& text, const Repr* reprs);

// The table of an enumeration, for the typed lookup below; specialised next
// to each table.
template <class Enum>
struct Reprs_Of;

// from_repr<Samsung::Model>(model, name) and the like.
template <class Enum>
bool from_repr(Enum& value, const std::string& text)
{
    int found = 0;
    if (!from_repr(found, text, Reprs_Of<Enum>::table))
        return false;
    value = static_cast<Enum>(found);
    return true;
}

namespace Samsung {

enum Model {
    SNB_1000 = 1, SNB_1001, SNB_2000, SNB_3000, SNB_5000, SNB_5000TJ, SNB_7000, SNC_B2315, SNC_B2331,
    SNC_B2335, SNC_B5368, SNC_B5395, SNC_B5399, SNC_C6225, SNC_C7225, SNC_C7478, SNC_C7478C, SNC_M300,
    SND_1010, SND_1011, SND_1080, SND_3080, SND_3080F, SND_5080, SND_5080F, SND_7080, SNO_1080R, SNO_5080R,
    SNP_3120, SNP_3120V, SNP_3120VH, SNP_3302, SNP_3371, SNP_3371H, SNP_3371TH, SNP_3430H, SNP_5190H,
    SNP_5200, SNP_5200H, SNV_1080, SNV_3080, SNV_3120, SNV_5010, SNV_5080, SNV_5080R, SNV_7080, SNZ_5190,
    SNZ_5200, SPE_100, SPE_1600R, SPE_400
};

extern const Repr model_reprs[];
bool from_repr(Model& model, const std::string& text);

} // namespace Samsung

template <>
struct Reprs_Of<Samsung::Model> {
    static constexpr const Repr* table = Samsung::model_reprs;
};

namespace Panasonic {
namespace i_Pro {

enum Model {
    WJ_GXE500 = 1, WJ_NT304, WJ_NT314, WV_NF284, WV_NF302, WV_NP1000, WV_NP1004, WV_NP240, WV_NP244,
    WV_NP304, WV_NP502, WV_NS202, WV_NS202A, WV_NS950, WV_NS954, WV_NW484, WV_NW502S, WV_NW960, WV_NW964,
    WV_SC385, WV_SF332, WV_SF335, WV_SF336, WV_SP102, WV_SP105, WV_SP302, WV_SP305, WV_SP306
};

extern const Repr model_reprs[];
bool from_repr(Model& model, const std::string& text);

} // namespace i_Pro
} // namespace Panasonic

template <>
struct Reprs_Of<Panasonic::i_Pro::Model> {
    static constexpr const Repr* table = Panasonic::i_Pro::model_reprs;
};

} // namespace Orbisk

#endif
