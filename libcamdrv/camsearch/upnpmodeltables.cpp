#include "camsearch/upnpmodeltables.h"

#include <cstddef>
#include <iterator>

#include "camsearch/camsearchtext.h"

namespace {

using ModelPair = CamSearchText::TextPair;
using CamSearchText::Rename;

const char* const kDynaColorModels[] = {
    "W3S1-J", "W3S1-L", "W2S1-J", "W2V1-H", "W3V6-M",
    "X0S7-5", "X0S7-6", "X0S7-7", "X0S7-L", "X0S7-M", "X0S7-N", "X0S7-J", "X0S7-F",
    "X0SB-5", "X0SB-6", "X0SB-7", "X0SB-L", "X0SB-M", "X0SB-N", "X0SB-J", "X0SB-F",
    "P2V6-5", "P2V6-6", "P2V6-7", "P2V6-E", "P2V6-L", "P2V6-M", "P2V6-N", "P2V6-J", "P2V6-F",
    "P2SD-5", "P2SD-6", "P2SD-7", "P2SD-L", "P2SD-M", "P2SD-N", "P2SD-J", "P2SD-F",
    "Q2V6-5", "Q2V6-6", "Q2V6-7", "Q2V6-E", "Q2V6-L", "Q2V6-M", "Q2V6-N", "Q2V6-J", "Q2V6-F",
    "Q2V6-J Flex", "Q2V6-L Flex",
    "Q2SD-5", "Q2SD-6", "Q2SD-7", "Q2SD-L", "Q2SD-M", "Q2SD-N", "Q2SD-J", "Q2SD-F",
    "Z2SD-5", "Z2SD-6", "Z2SD-7", "Z2SD-L", "Z2SD-M", "Z2SD-N", "Z2SD-J", "Z2SD-F",
    "Z4SF-5", "Z4SF-6", "Z4SF-7", "Z4SF-L", "Z4SF-M", "Z4SF-N", "Z4SF-J", "Z4SF-F",
    "Z4SB-5", "Z4SB-6", "Z4SB-7", "Z4SB-L", "Z4SB-M", "Z4SB-N", "Z4SB-J", "Z4SB-F",
    "Z4SA-5", "Z4SA-6", "Z4SA-7", "Z4SA-L", "Z4SA-M", "Z4SA-N", "Z4SA-J", "Z4SA-F", "Z4SF-D",
    "720Z2-G2", "820Z2-E4", "NH820-20N1", "830Z4SH-T4",
    "R3V6-F", "R3V6-0L", "R3V6-J", "T2V8-B", "T2V8-F",
};

const ModelPair kNexcomModels[] = {
    {"130001", "NCm-301-V"},   {"120001", "NCm-201-V"},   {"130002", "NCm-301-2V"},
    {"120002", "NCm-201-2V"},  {"230001", "NCo-301-VHR"}, {"220001", "NCo-201-VHR"},
    {"330001", "NCi-301-V"},   {"320001", "NCi-211-R"},   {"330002", "NCi-311-R"},
    {"320002", "NCi-211"},     {"330003", "NCi-311"},     {"320003", "NCi-212"},
    {"330004", "NCi-312"},     {"520004", "NCr-212-OVR"}, {"530005", "NCr-312-OVR"},
    {"420002", "NCb-211"},     {"430001", "NCb-301"},     {"420003", "NCb-221"},
    {"430002", "NCb-311"},     {"530008", "NCr-302-VHR"}, {"530009", "NCr-303-VHR"},
    {"530010", "NCr-304-VHR"},
};

const ModelPair kLilinModels[] = {
    {"IPG1022", "IPG1022-IVS"},   {"ZD6122", "ZD6122EX3"},       {"IPDxxxES", "SG1122E"},
    {"ZD2322", "ZD2322EX3"},      {"UHG1182", "UHG1182E"},       {"IPG1052", "IPG1052ES"},
    {"ZG1232", "ZG1232EX3"},      {"IPG1032", "IPG1032ESX3"},    {"LB1022", "LB1022EX3"},
    {"IPR7334X", "IPR7334SX5"},   {"LR7224", "LR7224EX3.6"},     {"IPR7338X", "IPR7338SX5"},
    {"LR7228", "LR7228EX3.6"},    {"IPR424", "IPR424ESX3.6"},    {"LR7424", "LR7424EX3.6"},
    {"IPR428", "IPR428ESX3.6"},   {"LR7428", "LR7428EX3.6"},     {"IPR6132", "IPR6132ESX3.6"},
    {"LR7722", "LR7722EX3.6"},    {"IPR6122", "IPR6122ESX3.6"},  {"LR6122", "LR6122EX3.6"},
    {"IPR320", "IPR320ESX3.6"},   {"LR6022", "LR6022EX3.6"},     {"IPR2322", "IPR2322ESX3.6"},
    {"LR2322", "LR2322EX3.6"},    {"UFG1122", "UFG1122E"},       {"LD6122", "LD6122EX3.6"},
    {"IPR722", "IPR722-IVS"},     {"LD2322", "LD2322EX3.6"},     {"IPR7424", "IPR7424-IVS"},
    {"ZR6122", "ZR6122EX3"},      {"IPS310", "IPS3102E"},        {"ZR2322", "ZR2322EX3"},
    {"IPS210", "IPS2102E"},       {"ZR7424", "ZR7424EX3"},       {"ZR7428", "ZR7428EX3"},
};

const ModelPair kAvtechModels[] = {
    {"AVN284A", "AVN284V"}, {"AVX931A", "AVX931"},   {"AVN804", "AVN80X"},
    {"AVX931B", "AVX931"},  {"AVM459", "AVM459A"},   {"AVM571B", "AVM571G"},
    {"AVM565", "AVM565A"},  {"AVM400A", "AVM400B"},  {"AVM542", "AVM542A"},
    {"AVM543J2", "AVM543"}, {"AVM521", "AVM521A"},   {"AVM553J2", "AVM553J"},
    {"AVM552", "AVM552A"},  {"DGM2443SV", "DGM2443SVSE"}, {"AVM359", "AVM359A"},
    {"AVM302", "AVM302A"},
};

const char* const kAvtechPrefixes[] = {"AV", "DG", "YG"};

const ModelPair kDlinkModels[] = {
    {"HLC_79K_OV4689", "DCS-D4740M"},
    {"HLC_1WE_OV2715", "DCS-4623"},
    {"HLC_79Q_OV2718", "DCS-D4721"},
    {"HLC_79T_IMX307", "DCS-D4721M"},
    {"DCS-F series Full HD camera", "DCS-F4712"},
    {"DCS-F4X04", "DCS-F4704"},
    {"DCS-DCS-D4723/3.6", "DCS-D4723"},
};

// A Dahua suffix, and what replaces it together with everything after it.
const ModelPair kDahuaSuffixes[] = {
    {"P-Z-S2", "-Z"}, {"N-Z-S2", "-Z"}, {"-S2", ""},     {"P-S", "-S"},    {"N-S", "-S"},
    {"P-Z", "-Z"},    {"N-Z", "-Z"},    {"N-HNI", "-HNI"}, {"P-HNI", "-HNI"},
};

}  // namespace

bool IsDynaColorModel(const std::string& strModel)
{
    for (const char* szCode : kDynaColorModels) {
        if (strModel == szCode) {
            return true;
        }
    }
    return false;
}

std::string GetNexcomModelName(const std::string& strModelNumber)
{
    return Rename(kNexcomModels, strModelNumber);
}

std::string GetLilinModelName(const std::string& strShortModel)
{
    return Rename(kLilinModels, strShortModel);
}

std::string GetAvtechModelName(const std::string& strModelNumber)
{
    const size_t dash = strModelNumber.find('-');
    std::string strCut = strModelNumber;
    for (const char* szPrefix : kAvtechPrefixes) {
        const size_t pos = strModelNumber.find(szPrefix);
        if (pos == std::string::npos) {
            continue;
        }
        if (dash == std::string::npos || dash < pos) {
            strCut = strModelNumber.substr(pos);
        } else {
            strCut = strModelNumber.substr(pos, dash - pos);
        }
        break;
    }
    return Rename(kAvtechModels, strCut);
}

std::string GetDlinkModelName(const std::string& strModelName, const std::string& strModelNumber)
{
    const std::string& strSource =
        strModelName.find("DCS-F") != std::string::npos ? strModelName : strModelNumber;
    if (const char* szModel = CamSearchText::FindPair(std::begin(kDlinkModels),
                                                      std::end(kDlinkModels), strSource)) {
        return szModel;
    }
    std::string strModel = strSource;
    const size_t pos = strModel.find("_Rev_B");
    if (pos != std::string::npos) {
        strModel.replace(pos, 6, "B1");
    }
    return strModel;
}

std::string GetDahuaModelName(const std::string& strModel)
{
    for (const ModelPair& rule : kDahuaSuffixes) {
        const size_t pos = strModel.find(rule.szFrom);
        if (pos != std::string::npos) {
            return strModel.substr(0, pos) + rule.szTo;
        }
    }
    return strModel;
}
