// SONYAPI_GEN6: the stream profile. High frame rate off (a reboot), unused sub streams off,
// then every used stream's codec, size, frame rate and bit rate in one "camera.cgi" write,
// and the variable-bit-rate qualities from the ranges the camera reports for those settings.
#include <map>
#include <vector>

#include "commonutils.h"
#include "deviceapi/camapi/sony/sonygen6api.h"
#include "deviceapi/camapi/sony/sonygen6log.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/parampage.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

using Gen6Values = std::map<std::string, std::string>;

struct Gen6Stream {
    STM_ELEMENT ele;
    int no;
    bool blSecondPass;  // a variable-bit-rate stream of the profile: its quality comes from the range
};

std::string Gen6CodecText(int vdoType)
{
    return vdoType == VDO_TYPE_MJPEG ? "jpeg" : vdoType == VDO_TYPE_H264 ? "h264" : "";
}

void Gen6AddKeys(Gen6Values& values, int n, int vdoType, int bitrateCtrl)
{
    const std::string s = std::to_string(n);
    for (const char* base : {"ImageCodec", "ImageSize", "FrameRate", "CBR"}) {
        values[base + s];
    }
    if (vdoType == VDO_TYPE_MJPEG) {
        values["JpBandWidth" + s];
        values["Quality" + s];
    } else {
        values["H264Profile" + s];
        values["IFrameInterval" + s];
        values[(bitrateCtrl == 2 ? "BitRate" : "H264Quality") + s];
    }
}

// The stream's settings but its quality; true when one differs from `values` (which take them).
bool Gen6WantStream(const Gen6Stream& s, Gen6Values& values, kit::ParamEdit& edit)
{
    const std::string n = std::to_string(s.no);
    std::vector<std::pair<std::string, std::string>> wants = {
        {"ImageCodec" + n, Gen6CodecText(s.ele.VdoType)},
        {"CBR" + n, s.ele.BitrateCtrl == 1 ? "off" : "on"},
        {"ImageSize" + n, DPCommonUtils::GetResoWidthStr(s.ele.Reso) + "," + DPCommonUtils::GetResoHeightStr(s.ele.Reso)},
        {"FrameRate" + n, s.ele.Fps},
    };
    if (s.ele.VdoType != VDO_TYPE_MJPEG) {
        wants.emplace_back("IFrameInterval" + n, "1");
    }
    if (s.ele.BitrateCtrl == 2) {
        wants.emplace_back("BitRate" + n, std::to_string(s.ele.Cbr));
    }
    bool changed = false;
    for (const auto& kv : wants) {
        std::string& current = values[kv.first];
        if (current != kv.second) {
            current = kv.second;
            changed = true;
        }
        edit.Want(kv.first, kv.second);
    }
    return changed;
}

// The quality keys of a stream that is not constant bit rate; true when one differs.
bool Gen6WantQuality(const Gen6Stream& s, const std::string& quality, Gen6Values& values, kit::ParamEdit& edit)
{
    const std::string n = std::to_string(s.no);
    std::vector<std::pair<std::string, std::string>> wants;
    if (s.ele.VdoType == VDO_TYPE_MJPEG) {
        wants = {{"JpBandWidth" + n, "0"}, {"Quality" + n, quality}};
    } else {
        wants = {{"H264Quality" + n, quality}};
    }
    bool changed = false;
    for (const auto& kv : wants) {
        std::string& current = values[kv.first];
        if (current != kv.second) {
            current = kv.second;
            changed = true;
        }
        edit.Want(kv.first, kv.second);
    }
    return changed;
}

// The quality level q of the range the camera reports for the settings in `values`: the range
// "1,N" gives max * q / 5 + 1 with max = N - 1; "1" when the camera names no range.
std::string Gen6RealQuality(DeviceAPI& api, const std::string& quality, const Gen6Values& values, int n)
{
    const std::string s = std::to_string(n);
    const auto codec = values.find("ImageCodec" + s);
    const std::string target = (codec != values.end() && codec->second == "jpeg" ? "Quality" : "H264Quality") + s;
    kit::QueryBuilder query(",");
    query.Add("Format", "text").Add("Target", target);
    query.AddAll(values);
    const std::string path = query.AppendTo("/command/capability-video");
    SONY6LOG(LOG_LEVEL_DEBUG, "strPath:%s\n", path.c_str());
    std::string reply;
    const int ret = kit::Get(api, path, reply, kit::RequestOptions().Timeout(10).CredFirst(true));
    if (ret != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Send HTTP request failed %d\n", ret);
        return "1";
    }
    const std::string key = "Capable" + target;
    std::string range;
    if (FindKeyVal(reply, key, range, "=", "\n", false) != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Find key failed: %s\n", key.c_str());
        return "1";
    }
    SONY6LOG(LOG_LEVEL_DEBUG, "%s=%s\n", key.c_str(), range.c_str());
    const size_t comma = range.find(',');
    const int max = comma == std::string::npos ? 0 : TextToInt(range.substr(comma + 1)) - 1;
    return std::to_string(max * TextToInt(quality) / 5 + 1);
}

}  // namespace

std::list<int> SONYAPI_GEN6::GetUnusedStmList(int rec, int live, int mob)
{
    std::list<int> out;
    for (int i = 2; i <= m_DevCap.GetMultiStmCnt(); ++i) {
        if (i != rec && i != live && i != mob) {
            out.push_back(i);
        }
    }
    return out;
}

int SONYAPI_GEN6::SetSubStmOff(int rec, int live, int mob)
{
    const std::list<int> unused = GetUnusedStmList(rec, live, mob);
    if (unused.empty()) {
        return 0;
    }
    kit::ParamEdit edit(*this, sony::InquiryPage("camera", "camera.cgi"));
    for (int i : unused) {
        edit.Want("ImageCodec" + std::to_string(i), "off");
    }
    const int ret = edit.Commit(kit::WaitAfterChange(4));
    if (ret != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Set sub stream off failed %d\n", ret);
    }
    return ret;
}

int SONYAPI_GEN6::SetHFROff()
{
    std::string rate;
    int ret = sony::GetValue(*this, "camera", "SrcFramerate", rate);
    if (ret != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Get HRF failed %d\n", ret);
        return ret;
    }
    if (rate == "x1") {
        return 0;
    }
    // A refused frame-rate write leaves the camera as it was: no reboot for nothing.
    ret = sony::Command(*this, "camera.cgi", {{"SrcFramerate", "x1"}});
    if (ret != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Set HRF off %d\n", ret);
        return ret;
    }
    kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    ret = kit::RestartAndWait([this] { return sony::Command(*this, "main.cgi", {{"System", "reboot"}}); },
                              kit::WaitAfterChange(95));
    if (ret != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Reboot failed %d\n", ret);
    }
    return 0;
}

int SONYAPI_GEN6::SetStmProfile(STM_PROFILE& profile)
{
    if (Gen6CodecText(profile.VdoType).empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    int ret = 0;
    if (m_DevCap.IsApiSpecified("HIGH_FPS_MODE") && (ret = SetHFROff()) != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Set HFR off failed %d\n", ret);
        return ret;
    }
    const int rec = profile.RecStm.StmNo == 0 ? 1 : profile.RecStm.StmNo;
    const int live = profile.LiveStm.StmNo == 0 ? 1 : profile.LiveStm.StmNo;
    const int mob = profile.MobileStm.StmNo == 0 ? 1 : profile.MobileStm.StmNo;
    if ((ret = SetSubStmOff(rec, live, mob)) != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Set sub stream off failed %d\n", ret);
        return ret;
    }
    std::vector<Gen6Stream> streams = {{STM_ELEMENT(0, profile), rec, profile.RecStm.BitrateCtrl == 1}};
    if (live != rec) {
        streams.push_back({STM_ELEMENT(1, profile), live, profile.LiveStm.BitrateCtrl == 1});
    }
    if (mob != rec && mob != live) {
        streams.push_back({STM_ELEMENT(2, profile), mob, profile.MobileStm.BitrateCtrl == 1});
    }
    Gen6Values values;
    for (const Gen6Stream& s : streams) {
        Gen6AddKeys(values, s.no, profile.VdoType, s.ele.BitrateCtrl);
    }
    kit::ParamEdit edit(*this, sony::InquiryPage("camera", "camera.cgi"));
    ret = edit.Read();
    for (auto it = values.begin(); ret == 0 && it != values.end(); ++it) {
        ret = edit.Current(it->first, it->second);
    }
    if (ret != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Get parameter failed %d\n", ret);
        return ret;
    }
    if (rec != 1 && live != 1 && mob != 1) {
        // Stream 1 always runs: it gets its capability defaults.
        StreamCap* cap = m_DevCap.GetStmCap(0, profile.Fov, 1, "", 0, "");
        if (cap != nullptr) {
            STM_ELEMENT base;
            base.VdoType = profile.VdoType;
            base.StmType = profile.StmType;
            base.Fov = profile.Fov;
            base.VideoMode = profile.VideoMode;
            base.MountType = profile.MountType;
            base.TvStandard = profile.TvStandard;
            base.ExtraText = profile.ExtraText;
            FillDefStmEle(cap, base);
            streams.push_back({base, 1, false});
        } else {
            SONY6LOG(LOG_LEVEL_DEBUG, "Get stream capability failed.\n");
        }
    }
    for (const Gen6Stream& s : streams) {
        const bool changed = Gen6WantStream(s, values, edit);
        // The placeholder of a variable-bit-rate stream goes out only with a change of its own
        // stream: a camera that holds the profile gets nothing written.
        if (s.ele.BitrateCtrl != 2 && (changed || !s.blSecondPass)) {
            Gen6WantQuality(s, "1", values, edit);
        }
    }
    if ((ret = edit.Commit(kit::WaitAfterChange(10))) != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Set parameter failed %d\n", ret);
        return ret;
    }
    for (const Gen6Stream& s : streams) {
        if (s.blSecondPass) {
            Gen6WantQuality(s, Gen6RealQuality(*this, s.ele.Quality, values, s.no), values, edit);
        }
    }
    if ((ret = edit.Commit(kit::WaitAfterChange(5))) != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Set parameter failed %d\n", ret);
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}
