/*
 * Maps camera text to enumerator values through tables of value/name pairs that end with a null
 * name. The generic lookup matches whole names case-insensitively in table order, and per-vendor
 * from_repr overloads run it on each vendor's model table.
 */
#include "orbisk/reprs.h"

#include "orbisk/text.h"

#include <Poco/Bugcheck.h>

#include <cstring>

namespace Orbisk {

// The table must be non-null (checked) and must end with a null name. The first entry whose name
// matches wins, and on a miss value is left unwritten and false is returned.
bool from_repr(int& value, const std::string& text, const Repr* reprs)
{
    poco_check_ptr(reprs);
    for (; reprs->name; ++reprs)
        // The length test keeps a text with an embedded NUL from matching.
        if (text.size() == std::strlen(reprs->name) && iequals(text.c_str(), reprs->name)) {
            value = reprs->value;
            return true;
        }
    return false;
}

namespace Samsung {

// Each name must match whole, so "SNB-5000" and "SNB-5000TJ" cannot be confused, and entry order
// affects nothing here because no two names are equal.
const Repr model_reprs[] = {
    {SNB_1000, "SNB-1000"},     {SNB_1001, "SNB-1001"},
    {SNB_2000, "SNB-2000"},     {SNB_3000, "SNB-3000"},
    {SNB_5000, "SNB-5000"},     {SNB_5000TJ, "SNB-5000TJ"},
    {SNB_7000, "SNB-7000"},     {SNC_B2315, "SNC-B2315"},
    {SNC_B2331, "SNC-B2331"},   {SNC_B2335, "SNC-B2335"},
    {SNC_B5368, "SNC-B5368"},   {SNC_B5395, "SNC-B5395"},
    {SNC_B5399, "SNC-B5399"},   {SNC_C6225, "SNC-C6225"},
    {SNC_C7225, "SNC-C7225"},   {SNC_C7478, "SNC-C7478"},
    {SNC_C7478C, "SNC-C7478C"}, {SNC_M300, "SNC-M300"},
    {SND_1010, "SND-1010"},     {SND_1011, "SND-1011"},
    {SND_1080, "SND-1080"},     {SND_3080, "SND-3080"},
    {SND_3080F, "SND-3080F"},   {SND_5080, "SND-5080"},
    {SND_5080F, "SND-5080F"},   {SND_7080, "SND-7080"},
    {SNO_1080R, "SNO-1080R"},   {SNO_5080R, "SNO-5080R"},
    {SNP_3120, "SNP-3120"},     {SNP_3120V, "SNP-3120V"},
    {SNP_3120VH, "SNP-3120VH"}, {SNP_3302, "SNP-3302"},
    {SNP_3371, "SNP-3371"},     {SNP_3371H, "SNP-3371H"},
    {SNP_3371TH, "SNP-3371TH"}, {SNP_3430H, "SNP-3430H"},
    {SNP_5190H, "SNP-5190H"},   {SNP_5200, "SNP-5200"},
    {SNP_5200H, "SNP-5200H"},   {SNV_1080, "SNV-1080"},
    {SNV_3080, "SNV-3080"},     {SNV_3120, "SNV-3120"},
    {SNV_5010, "SNV-5010"},     {SNV_5080, "SNV-5080"},
    {SNV_5080R, "SNV-5080R"},   {SNV_7080, "SNV-7080"},
    {SNZ_5190, "SNZ-5190"},     {SNZ_5200, "SNZ-5200"},
    {SPE_100, "SPE-100"},       {SPE_1600R, "SPE-1600R"},
    {SPE_400, "SPE-400"},       {0, nullptr},
};

// Runs the generic lookup for Samsung models and returns false for a model not in the table.
bool from_repr(Model& model, const std::string& text)
{
    return Orbisk::from_repr<Model>(model, text);
}

} // namespace Samsung

namespace Panasonic {
namespace i_Pro {

// In the order the lookup tries them; the values are not in table order.
const Repr model_reprs[] = {
    {WV_NP244, "WV-NP244"},
    {WV_NP240, "WV-NP240"},
    {WV_NF284, "WV-NF284"},
    {WV_NS202, "WV-NS202"},
    {WV_NS202A, "WV-NS202A"},
    {WV_NW484, "WV-NW484"},
    {WV_NS954, "WV-NS954"},
    {WV_NS950, "WV-NS950"},
    {WV_NW964, "WV-NW964"},
    {WV_NW960, "WV-NW960"},
    {WV_NF302, "WV-NF302"},
    {WV_NP304, "WV-NP304"},
    {WV_NP1000, "WV-NP1000"},
    {WV_NP1004, "WV-NP1004"},
    {WJ_NT304, "WJ-NT304"},
    {WJ_NT314, "WJ-NT314"},
    {WV_NP502, "WV-NP502"},
    {WV_NW502S, "WV-NW502S"},
    {WJ_GXE500, "WJ-GXE500"},
    {WV_SP306, "WV-SP306"},
    {WV_SP305, "WV-SP305"},
    {WV_SP302, "WV-SP302"},
    {WV_SF336, "WV-SF336"},
    {WV_SF335, "WV-SF335"},
    {WV_SF332, "WV-SF332"},
    {WV_SC385, "WV-SC385"},
    {WV_SP105, "WV-SP105"},
    {WV_SP102, "WV-SP102"},
    {0, nullptr},
};

// The same lookup for the i-Pro table, where only name matches count and the enumerator values
// need not follow table order.
bool from_repr(Model& model, const std::string& text)
{
    return Orbisk::from_repr<Model>(model, text);
}

} // namespace i_Pro
} // namespace Panasonic

} // namespace Orbisk
