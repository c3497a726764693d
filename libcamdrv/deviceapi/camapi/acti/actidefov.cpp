// The DE driver's field of view, view modes and fisheye mounting: the camera's stream layout
// (HIGH_FPS_MODE or VIDEO_STREAM), each used stream's VIEW_MODE and FISHEYE_INSTALL.
#include <algorithm>

#include "deviceapi/camapi/acti/actideapi.h"
#include "deviceapi/camapi/acti/actidepage.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {

const int kActiDeLayoutTimeout = 30;

const kit::ValueMap kActiDeViewNames = kit::ValueMap::Texts({
    {"Double Panorama View", "DOUBLE_PANORAMA"},
    {"Surveillance Mode", "SURVEILLANCE"},
    {"ePTZ", "EPTZ"},
    {"Original View", "FISHEYE_VIEW"},
    {"Preview Mode", "PREVIEW"},
    {"Multi View", "MULTIVIEW"},
    {"Dual", "DUAL"},
    {"Dual IVS Streams", "DUAL_IVS"},
    {"4 Streams", "4STREAMS"},
});
const kit::ValueMap kActiDeSubViewNames = kit::ValueMap::Texts({{"Panorama", "PANORAMA"}, {"Fish eye", "FISHEYE_VIEW"}});
const kit::ValueMap kActiDeMounts{{0, "CEILING"}, {1, "WALL"}, {2, "GROUND"}};

// Table A: the high-frame mode of a field of view and TV standard.
std::string ActiDeHighFpsMode(const std::string& fov, int tvStandard)
{
    const bool ntsc = tvStandard == 1;
    if (fov == "High Frame Mode Disabled") {
        return "OFF";
    }
    if (fov == "High Frame Mode" || fov == "High Frame Mode 720P") {
        return ntsc ? "720P60" : "720P50";
    }
    if (fov == "High Frame Mode 1080P") {
        return ntsc ? "1080P60" : "1080P50";
    }
    return "";
}

// Table B: the view of a field of view.
std::string ActiDeFovViewMode(const DeviceCap& cap, std::string fov)
{
    if (cap.IsApiSpecified("FISHEYE_V2")) {
        fov = fov.substr(0, fov.find('('));
        if (fov == "Original View") {
            fov = "Preview Mode";
        }
    }
    if (fov == "Panorama View") {
        return cap.IsApiSpecified("FISHEYE_V3") ? "PANORAMA" : "DUAL";
    }
    return kActiDeViewNames.TextToCam(fov);
}

// Table C: the view named in the parentheses of a field of view.
std::string ActiDeSubFovViewMode(const std::string& fov)
{
    std::string key;
    const size_t open = fov.find('(');
    const size_t close = fov.find(')');
    if (open != std::string::npos && close != std::string::npos && close > open + 1) {
        key = fov.substr(open + 1, close - open - 1);
    }
    if (fov == "Original View") {
        key = "Fish eye";
    }
    return kActiDeSubViewNames.TextToCam(key);
}

}  // namespace

int ACTiAPI_DE::SetFov(STM_PROFILE& profile, bool& blChange)
{
    if (m_DevCap.IsApiSpecified("FISHEYE_V3")) {
        return SetSubFov(profile, blChange);
    }
    const bool blHighFps = m_DevCap.IsApiSpecified("HIGH_FPS_MODE");
    const std::string key = blHighFps ? "HIGH_FPS_MODE" : "VIDEO_STREAM";
    std::map<std::string, std::string> values{{key, ""}};
    int ret = actide::ReadKeys(*this, actide::kEncoderPath, values);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get params (%d)\n", ret);
        return ret;
    }
    bool blWanted = true;
    std::string wanted;
    if (blHighFps) {
        wanted = ActiDeHighFpsMode(profile.Fov, profile.TvStandard);
    } else if (!profile.Fov.empty()) {
        wanted = ActiDeFovViewMode(m_DevCap, profile.Fov);
    } else if (m_DevCap.GetMultiStmCnt() == 2) {
        wanted = "DUAL";
    } else if (m_DevCap.GetMultiStmCnt() == 3) {
        wanted = "TRIPLE";
    } else {
        blWanted = false;
    }
    if (blWanted && wanted != values[key]) {
        values[key] = wanted;
        blChange = true;
    }
    if (!blChange) {
        return 0;
    }
    ret = actide::WritePairs(*this, actide::kEncoderPath, {{key, values[key]}}, kActiDeLayoutTimeout);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set FOV (%d)\n", ret);
        return ret;
    }
    kit::WaitAfterChange(5)();
    return 0;
}

int ACTiAPI_DE::SetSubFov(STM_PROFILE& profile, bool& blChange)
{
    std::string view = m_DevCap.IsApiSpecified("FISHEYE_V3") ? ActiDeFovViewMode(m_DevCap, profile.Fov)
                                                              : ActiDeSubFovViewMode(profile.Fov);
    const int rec = std::max(profile.RecStm.StmNo, 1);
    const int live = std::max(profile.LiveStm.StmNo, 1);
    const int mobile = std::max(profile.MobileStm.StmNo, 1);
    std::vector<int> streams{rec};
    if (live != rec) {
        streams.push_back(live);
    }
    if (mobile != rec && mobile != live) {
        streams.push_back(mobile);
    }
    for (int stm : streams) {
        const std::string path = kit::QueryBuilder().Add("CHANNEL", stm).AppendTo(actide::kEncoderPath);
        std::map<std::string, std::string> values{{"VIEW_MODE", ""}};
        int ret = actide::ReadKeys(*this, path, values);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get params (%d)\n", ret);
            return ret;
        }
        // The sub-streams of an ePTZ layout take no view; once cleared it stays so.
        if (stm != 1 && profile.Fov.find("ePTZ") != std::string::npos && !m_DevCap.IsApiSpecified("FISHEYE_V3")) {
            view.clear();
        }
        if (!view.empty() && view != values["VIEW_MODE"]) {
            values["VIEW_MODE"] = view;
            blChange = true;
        }
        if (!blChange) {
            continue;
        }
        ret = actide::WritePairs(*this, path, {{"VIEW_MODE", values["VIEW_MODE"]}}, kActiDeLayoutTimeout);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set VIEW_MODE: %s (%d)\n", view.c_str(), ret);
            return ret;
        }
        kit::WaitAfterChange(5)();
    }
    return 0;
}

int ACTiAPI_DE::SetFisheyeMountType(int mountType, const std::string& fov)
{
    std::map<std::string, std::string> values{{"FISHEYE_INSTALL", ""}};
    int ret = actide::ReadKeys(*this, actide::kEncoderPath, values);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get params (%d)\n", ret);
        return ret;
    }
    const std::string& current = values["FISHEYE_INSTALL"];
    if (!kActiDeMounts.HasCode(mountType)) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "No mounting of mount type %d.\n", mountType);
        return 0;
    }
    std::string wanted;
    if (m_DevCap.IsApiSpecified("FISHEYE_V2") && fov != "Original View") {
        wanted = kActiDeMounts.ToCam(mountType);
    } else {
        const size_t comma = current.find(',');
        if (comma == std::string::npos) {
            return 0;
        }
        wanted = kActiDeMounts.ToCam(mountType) + current.substr(comma);
    }
    if (wanted == current) {
        return 0;
    }
    ret = actide::WritePairs(*this, actide::kEncoderPath, {{"FISHEYE_INSTALL", wanted}});
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set fisheye mount type (%d)\n", ret);
        return ret;
    }
    kit::WaitAfterChange(5)();
    return 0;
}
