#include "camsearch/namenormalize.h"

#include <cctype>
#include <cstddef>
#include <iterator>

#include "camsearch/camsearchtext.h"
#include "catalog/catalogmodels.h"

namespace {

using CamSearchText::Contains;
using CamSearchText::StartsWith;
using CamSearchText::ToLower;

using ModelPair = CamSearchText::TextPair;

using ModelRule = void (*)(std::string& strVendor, std::string& strModel);

// One vendor rule: it holds when the lower-case vendor contains one of its words (or equals
// the word, for `blExact`); the vendor then becomes `szVendor` (kept when null) and the model
// is rewritten by the first exact pair that names it, otherwise by the rule function.
struct VendorRule {
    const char* szWord;
    const char* szWord2;
    bool blExact;
    const char* szVendor;
    const ModelPair* pRewrites;
    size_t nRewrites;
    ModelRule pfnModel;
};

bool IsDigitAt(const std::string& strText, size_t pos)
{
    return pos < strText.size() && std::isdigit(static_cast<unsigned char>(strText[pos]));
}

// Exact model rewrites of single vendors.
const ModelPair kLevelOneModels[] = {{"FCS-1030", "FCS-1030(Ver2)"}, {"WCS-2030", "WCS-2030(Ver3)"}};
const ModelPair kVivotekModels[] = {
    {"FE8171", "FE8171V"}, {"IP8364", "IP8364-C"}, {"IP8337H", "IP8337H-C"}};
const ModelPair kAxisModels[] = {
    {"M3024-L", "M3024-LVE"}, {"M3025", "M3025-VE"},   {"M3026", "M3026-VE"},
    {"P3364", "P3364-V"},     {"P3364-L", "P3364-LV"}, {"P3363", "P3363-V"},
    {"M3027", "M3027-PVE"},   {"P3905", "P3905-R"},    {"P3384", "P3384-V"},
    {"P3367", "P3367-V"},     {"P3365", "P3365-V"},    {"P3904", "P3904-R"},
    {"A9188/-VE", "A9188"},   {"M3057", "M3057-PLVE"}, {"c1004-e", "C1004-E"},
    {"c1410", "C1410"},
};
const ModelPair kAmtkModels[] = {{"AM321M", "323B"}, {"AM9030M", "M9030"}};
const ModelPair kIqinvisionModels[] = {
    {"IQ8712N", "IQ8712NE"}, {"IQD61N", "IQD61NI"}, {"IQM62N", "IQM62NE"}};
const ModelPair kComproModels[] = {{"IP550(P)", "IP550"}, {"IP90(P)", "IP90"}};
const ModelPair kEtrovisionModels[] = {{"N57", "N57Y"}};
const ModelPair kYcamModels[] = {{"BULLETHD", "BULLET HD"}};
const ModelPair kGenericYcamModels[] = {{"Y-CAM:BULLETHD1080", "BULLET HD 1080"}};
const ModelPair kAfidusModels[] = {{"AM2131M-A5F1BWO", "TM-110F5"}};
const ModelPair kSentry360Models[] = {{"NH820-20N5", "IS-DM240-V"}};

// Hunt cameras report a device id; the model is the one of the id, else the empty text.
const ModelPair kHuntDeviceIds[] = {
    {"device_01", "HLC-1JED"},  {"device_04", "HWS-08BD"},   {"device_05", "HLC-81AD"},
    {"device_0a", "HLC-79AD"},  {"device_0b", "HLC-79JTS"},  {"device_0d", "HLV-1CAD"},
    {"device_0f", "HLC-1NAG"},  {"device_10", "HLC-1NAD"},   {"device_15", "HLC-79KQ"},
    {"device_18", "HLT-87ZA"},  {"device_1b", "HLC-7RAG"},   {"device_1c", "HLC-7RAD"},
    {"device_1e", "HLV-1WAG"},  {"device_1f", "HLV-1WAD"},   {"device_23", "HLZ-1WKDS"},
    {"device_25", "HLC-84AM"},  {"device_6e", "HLC-79BD/H"}, {"device_9d", "HLC-79ED"},
    {"device_9b", "HLC-7AEMS"}, {"device_9f", "HLC-79EP"},   {"device_a5", "HLC-84EM"},
    {"device_81", "HLC-81GDS"}, {"device_34", "HLT-87CF"},   {"device_32", "HLV-1MED"},
    {"device_d5", "HLC-85ED"},  {"device_ce", "HLC-1NED"},   {"device_1a", "HLZ-1WKU"},
    {"device_28", "HLT-S8KS"},  {"device_54", "HLV-1ZKS"},   {"device_5e", "HLC-74MD"},
    {"device_4b", "HLZ-7BKDS"},
};

// Devices that report the vendor "upnp": the vendor is chosen by the model.
const CamSearchText::TextPair kUpnpVendors[] = {
    {"I13B", "MicroView"},          {"I13D", "MicroView"},         {"I30VD", "MicroView"},
    {"TVIP21560", "ABUS"},          {"TVIP82900", "ABUS"},         {"CMIP7422-28M", "LTS"},
    {"CMIP7432-28M", "LTS"},        {"N5430-E(S)", "3S"},          {"IN-VD5413Z-P", "iCatch"},
    {"IN-BLN413Z-P", "iCatch"},     {"IN-BLM813Z-P", "iCatch"},
};
const char* const kUpnpDefaultVendor = "TRENDnet";

void PanasonicModel(std::string&, std::string& strModel)
{
    if (!StartsWith(strModel, "WV-") && !StartsWith(strModel, "WJ-")) {
        const size_t len = strModel.size();
        if (len >= 2 && strModel[len - 1] == 'A' && IsDigitAt(strModel, len - 2)) {
            strModel.erase(len - 1);
        } else if (len >= 3 &&
                   (strModel.compare(len - 2, 2, "CN") == 0 ||
                    strModel.compare(len - 2, 2, "CE") == 0) &&
                   IsDigitAt(strModel, len - 3)) {
            strModel.erase(len - 2);
        }
    }
    if (strModel == "WV-S1511LD") {
        strModel = "WV-S1511LDN";
    }
}

void LevelOneModel(std::string&, std::string& strModel)
{
    if (!Contains(strModel, "FCS-3071") && Contains(strModel, "FCS-") && strModel.size() > 7) {
        strModel.erase(8);
    }
}

void ActiModel(std::string&, std::string& strModel)
{
    strModel = CamSearchText::CutBefore(strModel, '-');
    for (const char* szFamily : {"KCM", "TCM", "TCD", "ACM", "ACD"}) {
        if (Contains(strModel, szFamily)) {
            strModel.insert(3, "-");
            return;
        }
    }
    if (strModel.size() > 5) {
        strModel.erase(5);
    }
}

void EtrovisionModel(std::string&, std::string& strModel)
{
    strModel = CamSearchText::CutBefore(strModel, '-');
}

void HuntModel(std::string&, std::string& strModel)
{
    const char* szModel = CamSearchText::FindPair(std::begin(kHuntDeviceIds),
                                                  std::end(kHuntDeviceIds), ToLower(strModel));
    strModel = szModel ? szModel : "";
}

void UpnpModel(std::string& strVendor, std::string& strModel)
{
    const char* szVendor =
        CamSearchText::FindPair(std::begin(kUpnpVendors), std::end(kUpnpVendors), strModel);
    strVendor = szVendor ? szVendor : kUpnpDefaultVendor;
}

#define OW_PAIRS(table) table, sizeof(table) / sizeof(table[0])
#define OW_NO_PAIRS nullptr, 0

// The vendor rules, in the order they are tried; the first one that holds is applied.
const VendorRule kVendorRules[] = {
    {"panasonic", nullptr, false, "i-Pro (Panasonic)", OW_NO_PAIRS, PanasonicModel},
    {"levelone", "level one", false, "LevelOne", OW_PAIRS(kLevelOneModels), LevelOneModel},
    {"vivotek", nullptr, false, "Vivotek", OW_PAIRS(kVivotekModels), nullptr},
    {"axis", nullptr, false, "AXIS", OW_PAIRS(kAxisModels), nullptr},
    {"acti", nullptr, false, "ACTi", OW_NO_PAIRS, ActiModel},
    {"linksys", nullptr, false, "LINKSYS", OW_NO_PAIRS, nullptr},
    {"trendnet", nullptr, false, "TRENDnet", OW_NO_PAIRS, nullptr},
    {"amtk", nullptr, false, "AVIPC", OW_PAIRS(kAmtkModels), nullptr},
    {"iqinvision", nullptr, false, "IQinVision", OW_PAIRS(kIqinvisionModels), nullptr},
    {"airlive", nullptr, false, "Airlive", OW_NO_PAIRS, nullptr},
    {"hikvision", nullptr, false, "HIKVISION", OW_NO_PAIRS, nullptr},
    {"compro", nullptr, false, "COMPRO", OW_PAIRS(kComproModels), nullptr},
    {"etrovision", nullptr, false, "ETROVISION", OW_PAIRS(kEtrovisionModels), EtrovisionModel},
    {"tp-link", nullptr, false, "TP-Link", OW_NO_PAIRS, nullptr},
    {"cisco", nullptr, false, "CISCO", OW_NO_PAIRS, nullptr},
    {"ipux", nullptr, false, "iPUX", OW_NO_PAIRS, nullptr},
    {"brickcom", nullptr, false, "Brickcom", OW_NO_PAIRS, nullptr},
    {"a-linking", "alinking", false, "A-LINKING", OW_NO_PAIRS, nullptr},
    {"hoem", nullptr, false, "Hunt", OW_NO_PAIRS, HuntModel},
    {"itx", nullptr, false, "ITX", OW_NO_PAIRS, nullptr},
    {"zavio", nullptr, false, "Zavio", OW_NO_PAIRS, nullptr},
    {"networkcamera", nullptr, false, "Forenix", OW_NO_PAIRS, nullptr},
    {"d-link", nullptr, false, "D-Link", OW_NO_PAIRS, nullptr},
    {"3s", nullptr, false, "3S", OW_NO_PAIRS, nullptr},
    {"y-cam", nullptr, false, nullptr, OW_PAIRS(kYcamModels), nullptr},
    // Holds only together with the exact model of its pair (checked in RuleHolds).
    {"generic", nullptr, false, "Y-cam", OW_PAIRS(kGenericYcamModels), nullptr},
    {"imege", nullptr, false, "iMege", OW_NO_PAIRS, nullptr},
    {"beward", nullptr, false, "Beward", OW_NO_PAIRS, nullptr},
    {"afidus", nullptr, false, "Afidus", OW_PAIRS(kAfidusModels), nullptr},
    {"sony corporation", nullptr, false, "Sony", OW_NO_PAIRS, nullptr},
    {"sentry360", nullptr, false, nullptr, OW_PAIRS(kSentry360Models), nullptr},
    {"lupus", nullptr, false, "LUPUS", OW_NO_PAIRS, nullptr},
    {"upnp", nullptr, true, nullptr, OW_NO_PAIRS, UpnpModel},
};

#undef OW_PAIRS
#undef OW_NO_PAIRS

bool RuleHolds(const VendorRule& rule, const std::string& strLowerVendor,
               const std::string& strModel)
{
    bool blHolds;
    if (rule.blExact) {
        blHolds = strLowerVendor == rule.szWord;
    } else {
        blHolds = Contains(strLowerVendor, rule.szWord) ||
                  (rule.szWord2 && Contains(strLowerVendor, rule.szWord2));
    }
    if (blHolds && rule.pRewrites == kGenericYcamModels) {
        blHolds = strModel == kGenericYcamModels[0].szFrom;
    }
    return blHolds;
}

void ApplyRule(const VendorRule& rule, std::string& strVendor, std::string& strModel)
{
    if (rule.szVendor) {
        strVendor = rule.szVendor;
    }
    if (const char* szTo =
            CamSearchText::FindPair(rule.pRewrites, rule.pRewrites + rule.nRewrites, strModel)) {
        strModel = szTo;
        return;
    }
    if (rule.pfnModel) {
        rule.pfnModel(strVendor, strModel);
    }
}

}  // namespace

bool NormalizeVendorModel(std::string& strVendor, std::string& strModel)
{
    const std::string strLowerVendor = ToLower(strVendor);
    for (const VendorRule& rule : kVendorRules) {
        if (!RuleHolds(rule, strLowerVendor, strModel)) {
            continue;
        }
        if (rule.pfnModel == PanasonicModel && strModel.size() <= 2) {
            return false;
        }
        ApplyRule(rule, strVendor, strModel);
        return true;
    }
    return true;
}

bool GetRealVendorDeviceName(std::string& strVendor, std::string& strModel, int devType)
{
    if (!NormalizeVendorModel(strVendor, strModel)) {
        return false;
    }
    const std::string strCatalogModel = GetDeviceNameInConf(devType, strVendor, strModel);
    if (strCatalogModel.empty()) {
        return false;
    }
    strModel = strCatalogModel;
    return true;
}

bool IsAmcrestDevice(const std::string& strModel)
{
    for (const char* szPrefix : {"AD", "ASH", "IPM", "IP2M", "IP3M", "IP4M", "IP5M", "IP8M"}) {
        if (StartsWith(strModel, szPrefix)) {
            return true;
        }
    }
    return false;
}
