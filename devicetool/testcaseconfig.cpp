#include "testcaseconfig.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <tuple>

#include "capfile/capfile.h"
#include "devicetest.h"
#include "owpaths.h"
#include "probelog.h"
#include "utils/dputils.h"

#define TCC_LOG(level, ...) PROBE_LOG("devicetool/testcaseconfig", level, __VA_ARGS__)

namespace {

const char* const kSubSectionKey = "__sub_section_name";

int WordCode(const std::string& word, std::initializer_list<std::pair<const char*, int>> table)
{
    for (const auto& row : table) {
        if (word == row.first) {
            return row.second;
        }
    }
    return 0;
}

int CaseDecimal(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

int BitrateCtrlCode(const std::string& word) { return WordCode(word, {{"vbr", 1}, {"cbr", 2}, {"smart", 4}}); }

// Maps that hold basic settings, not a test case: a "BasicSettings" key, a sub-section so
// named, or the unnamed map of key lines before the first sub-section that holds only
// basic-settings keys.
bool IsBasicSettings(const std::map<std::string, std::string>& map)
{
    if (map.count("BasicSettings")) {
        return true;
    }
    const auto name = map.find(kSubSectionKey);
    if (name != map.end() && name->second == "BasicSettings") {
        return true;
    }
    if (name != map.end() && !name->second.empty()) {
        return false;
    }
    static const char* const kBasicKeys[] = {"username", "password", "firmware", "api_hints"};
    bool any = false;
    for (const auto& kv : map) {
        if (kv.first == kSubSectionKey) {
            continue;
        }
        bool basic = false;
        for (const char* key : kBasicKeys) {
            basic = basic || kv.first == key;
        }
        if (!basic) {
            return false;
        }
        any = true;
    }
    return any;
}

}  // namespace

bool ProfileConfig::operator==(const ProfileConfig& o) const
{
    auto tie = [](const ProfileConfig& p) {
        return std::tie(p.TvStandard, p.strFov, p.strChannel, p.StmNo, p.MountType, p.VdoType, p.StmType,
                        p.RtspProtocol, p.strReso, p.strVbrQuality, p.BitrateCtrl, p.SmartBitrateCtrl, p.Fps,
                        p.LowBitrate, p.HighBitrate, p.CbrBitrate, p.AvgBitrate);
    };
    return tie(*this) == tie(o);
}

int GetVideoCodecType(const std::string& name)
{
    return WordCode(name, {{"mjpeg", 1}, {"mpeg4", 2}, {"h264", 3}, {"mxpeg", 5}, {"h265", 6},
                           {"smart_264", 7}, {"smart_265", 8}});
}

std::string GetConfKeyVal(std::list<std::map<std::string, std::string>>& list, const std::string& key)
{
    for (const auto& map : list) {
        const auto it = map.find(key);
        if (it != map.end()) {
            return it->second;
        }
    }
    return "";
}

STM_PROFILE FillStmProfile(const ProfileConfig& profile)
{
    STM_PROFILE stm;
    stm.VdoType = profile.VdoType;
    stm.StmType = profile.StmType;
    stm.TvStandard = profile.TvStandard;
    stm.MountType = profile.MountType;
    stm.Fov = profile.strFov;
    stm.RtspProtocol = profile.RtspProtocol;
    for (STM_SETTING* s : {&stm.RecStm, &stm.LiveStm, &stm.MobileStm}) {
        s->StmNo = profile.StmNo;
        s->Reso = profile.strReso;
        s->Fps = itos(profile.Fps);
        s->BitrateCtrl = profile.BitrateCtrl;
        s->SmartBitrateCtrl = profile.SmartBitrateCtrl;
        s->Quality = profile.strVbrQuality;
        s->Cbr = profile.CbrBitrate;
        s->AvgBitrate = profile.AvgBitrate;
    }
    return stm;
}

DeviceBrandModel TestCaseConfig::GetDeviceBrandModel(const std::string& name)
{
    DeviceBrandModel bm;
    const size_t star = name.find('*');
    if (star != std::string::npos) {
        bm.strBrand = name.substr(0, star);
        bm.strModel = name.substr(star + 1);
    }
    return bm;
}

bool TestCaseConfig::LoadTestCaseMapList(const std::string& section, const std::string& path)
{
    std::ifstream in(OWPaths::Resolve(path));
    if (!in) {
        return false;
    }
    TCC_LOG(LOG_LEVEL_INFO, "strFilePath:%s\n", path.c_str());
    bool found = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '[') {
            continue;
        }
        const std::string name = SectionHeaderName(line);
        if (!found) {
            if (!section.empty() && name != section) {
                continue;
            }
            const DeviceBrandModel bm = GetDeviceBrandModel(name);
            m_strBrand = bm.strBrand;
            m_strModel = bm.strModel;
        }
        int checksum = 0;
        const int cnt = FileGetSectionMapList(path.c_str(), name.c_str(), m_SectionList, checksum);
        TCC_LOG(LOG_LEVEL_DEBUG2, "ItemCnt:%d\n", cnt);
        if (cnt > 0) {
            return true;
        }
        if (cnt < 0) {
            TCC_LOG(LOG_LEVEL_INFO, "Failed to enum section in file %s.\n", path.c_str());
            return false;
        }
        found = true;
    }
    return true;
}

void TestCaseConfig::GetProfileList(std::list<StmTestConfig>& list)
{
    list.clear();
    for (const auto& map : m_SectionList) {
        if (IsBasicSettings(map)) {
            continue;
        }
        StmTestConfig test;
        ProfileConfig prof;
        const auto name = map.find(kSubSectionKey);
        if (name != map.end()) {
            test.strTestCaseName = name->second;
            TCC_LOG(LOG_LEVEL_DEBUG, "testcase:%s\n", test.strTestCaseName.c_str());
        }
        for (const auto& kv : map) {
            const std::string& k = kv.first;
            const std::string& v = kv.second;
            if (k == "wait_check_time") {
                test.WaitCheckTime = CaseDecimal(v);
            } else if (k == "wait_next_round_time") {
                test.WaitNextRoundTime = CaseDecimal(v);
            } else if (k == "tv_standard") {
                prof.TvStandard = WordCode(v, {{"ntsc", 1}, {"pal", 2}, {"none", 0}});
            } else if (k == "field_of_view") {
                prof.strFov = v;
            } else if (k == "channel") {
                prof.strChannel = v;
            } else if (k == "stm_type") {
                prof.StmType = WordCode(v, {{"rtsp", 1}, {"http", 2}});
            } else if (k == "mount_type") {
                prof.MountType = WordCode(v, {{"ceiling", 0}, {"wall", 1}, {"floor", 2}});
            } else if (k == "video_codec") {
                prof.VdoType = GetVideoCodecType(v);
            } else if (k == "stream_no") {
                prof.StmNo = CaseDecimal(v);
            } else if (k == "resolution") {
                prof.strReso = v;
            } else if (k == "fps") {
                prof.Fps = CaseDecimal(v);
            } else if (k == "bitrate_control") {
                prof.BitrateCtrl = BitrateCtrlCode(v);
            } else if (k == "smart_bitrate_control") {
                prof.SmartBitrateCtrl = BitrateCtrlCode(v);
            } else if (k == "vbr_quality") {
                prof.strVbrQuality = v;
            } else if (k == "cbr_bitrate") {
                prof.CbrBitrate = CaseDecimal(v);
            } else if (k == "avg_bitrate") {
                prof.AvgBitrate = CaseDecimal(v);
            }
        }
        test.StmProfile = FillStmProfile(prof);
        test.strChannel = prof.strChannel.empty() ? "1" : prof.strChannel;
        list.push_back(test);
    }
}

std::string TestCaseConfig::GetUsername() { return GetConfKeyVal(m_SectionList, "username"); }
std::string TestCaseConfig::GetPassword() { return GetConfKeyVal(m_SectionList, "password"); }
std::string TestCaseConfig::GetFirmware() { return GetConfKeyVal(m_SectionList, "firmware"); }
std::list<std::string> TestCaseConfig::GetApiHintList()
{
    std::list<std::string> out;
    for (const std::string& s : String2StrList(GetConfKeyVal(m_SectionList, "api_hints"), ",")) {
        if (!s.empty()) {
            out.push_back(s);
        }
    }
    return out;
}
