// AXISAPI_V5: capture modes, image channel sets, mount type and TV standard.
#include <json/json.h>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/waits.h"
#include "owclock.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char* const kCaptureModeCgi = "/axis-cgi/capturemode.cgi";
const char* const kChannelSetPath = "parameterDefinitions/group/group/parameter/type/enum/entry";
const int kRestartWaitSec = 120;

std::string GetCaptureFrequencyText(int tvStd)
{
    return tvStd == 1 ? "60Hz" : tvStd == 2 ? "50Hz" : "";
}

std::string GetTvStdText(int tvStd)
{
    return tvStd == 1 ? "NTSC" : tvStd == 2 ? "PAL" : "";
}

std::string GetMountTypeText(int mountType)
{
    return mountType == 1 ? "0" : mountType == 2 ? "90" : "-90";
}

Json::Value BuildGetCaptureModesReq()
{
    Json::Value req(Json::objectValue);
    req["apiVersion"] = "1.0";
    req["context"] = "abc";
    req["method"] = "getCaptureModes";
    return req;
}

Json::Value BuildSetCaptureModeReq(int modeId, int channel)
{
    Json::Value req(Json::objectValue);
    req["apiVersion"] = "1.0";
    req["context"] = "abc";
    req["method"] = "setCaptureMode";
    req["channel"] = channel;
    req["captureModeId"] = modeId;
    return req;
}

// The image channel set of each fisheye view.
const kit::ValueMap kViewChannelSets = kit::ValueMap::Texts({
    {"Panorama", "Panorama"},
    {"Panorama(Wall)", "Panorama"},
    {"Double Panorama", "Double Panorama"},
    {"Quad View", "Quad"},
    {"View Area 1", "View Areas 1&2"},
    {"View Area 2", "View Areas 1&2"},
    {"Panorama Corner Left", "Corner Left"},
    {"Panorama Corner Right", "Corner Right"},
    {"Double Panorama Corner", "Double Corner"},
    {"Corridor", "Corridor"},
    {"Corridor(Wall)", "Corridor"},
});

}  // namespace

int AXISAPI_V5::RestartAndWait(int seconds)
{
    return kit::RestartAndWait(
        [this] {
            const int ret = RestartCam();
            if (ret != 0) {
                AXISLOG(LOG_LEVEL_INFO, "Failed to send restart cgi [%d]\n", ret);
            }
            return ret;
        },
        kit::WaitAfterChange(seconds));
}

void AXISAPI_V5::SettleWait()
{
    int seconds = 5;
    if (m_DevCap.IsApiSpecified("CAPTURE_MODE_SLEEP_LONGER")) {
        seconds = m_DevCap.GetActivateTime() > 0 ? m_DevCap.GetActivateTime() : 20;
    }
    const kit::WaitAfterChange wait(seconds);
    wait();
}

// The restart wait of a capture-mode or TV-standard change.
static int RestartWaitSeconds(const DeviceCap& cap)
{
    return cap.IsApiSpecified("SLEEP_CONF_REBOOT_TIME") ? cap.GetForceRestartTime() : kRestartWaitSec;
}

std::string AXISAPI_V5::GetCaptureModeSource()
{
    std::string n = ImageSource();
    if (m_DevCap.GetNativeDewarpType() == 4) {
        n = "0";
    }
    int k = 0;
    if (m_DevCap.GetApiSpecifiedVal("SET_QUAD_REF_CHANNEL_FOV", k) && m_Channel == "quad") {
        n = std::to_string(k);
    }
    return "ImageSource.I" + n + (m_DevCap.IsApiSpecified("VIDEO_CAPTURE_MODE") ? ".Video.CaptureMode"
                                                                                : ".Sensor.CaptureMode");
}

std::string AXISAPI_V5::GetCapModeProf(std::string wanted)
{
    if (wanted.empty()) {
        wanted = "1080";
    }
    vapix::DefList defs;
    const int ret = vapix::GetXmlCap(*this, GetCaptureModeSource(),
                                     "parameterDefinitions/group/group/group/parameter/type/enum/entry", "value",
                                     "niceValue", defs);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_DEBUG, "Capture mode definitions not read. [%d]\n", ret);
        return "";
    }
    for (const auto& def : defs) {
        if (def.second.find(wanted) != std::string::npos) {
            return def.first;
        }
    }
    return "";
}

int AXISAPI_V5::SetCaptureMode(const std::string& wanted)
{
    const std::string mode = GetCapModeProf(wanted);
    if (mode.empty()) {
        return 0;
    }
    const std::string source = GetCaptureModeSource();
    std::string current;
    int ret = vapix::GetParam(*this, source, current, true);
    if (ret != 0) {
        return ret;
    }
    if (current == mode) {
        return 0;
    }
    const bool blRestart = vapix::IsFirmwareAtLeast(*this, 7, 35);
    ret = vapix::SetParam(*this, "root." + source, mode);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to set capture mode [%d]\n", ret);
        return ret;
    }
    if (blRestart) {
        return RestartAndWait(RestartWaitSeconds(m_DevCap));
    }
    SettleWait();
    return 0;
}

int AXISAPI_V5::SendCaptureModeReq(const Json::Value& request, Json::Value& reply)
{
    reply = Json::Value();
    int ret = SendHttpJsonPost(kCaptureModeCgi, request, reply, 10);
    if (ret != 0 || reply.isMember("error")) {
        AXISLOG(LOG_LEVEL_NOTICE, "Failed to SendHttpJsonPost(%d):\njsonRequest\n%s\njsonRet\n%s\n", ret,
                JsonWrite(request).c_str(), JsonWrite(reply).c_str());
        return ret != 0 ? ret : RET_CAMAPI_FAIL;
    }
    return 0;
}

int AXISAPI_V5::SetCaptureModeByCaptureModeCgi(const std::string& description)
{
    const std::string channel = m_Channel == "quad" ? "0" : ImageSource();
    Json::Value reply;
    int ret = SendCaptureModeReq(BuildGetCaptureModesReq(), reply);
    if (ret != 0) {
        return ret;
    }
    bool blFound = false;
    int modeId = 0;
    const Json::Value& data = reply["data"];
    if (data.isArray()) {
        for (const Json::Value& ch : data) {
            if (!ch.isObject() || !ch.isMember("channel") || ch["channel"].asString() != channel) {
                continue;
            }
            const Json::Value& modes = ch["captureMode"];
            if (!modes.isArray()) {
                continue;
            }
            for (const Json::Value& m : modes) {
                if (!m.isObject() || !m.isMember("description") || !m.isMember("enabled") ||
                    !m.isMember("captureModeId")) {
                    continue;
                }
                if (m["description"].asString() != description) {
                    continue;
                }
                if (!m["enabled"].asBool()) {
                    blFound = true;
                    modeId = m["captureModeId"].asInt();
                }
                break;
            }
        }
    }
    if (!blFound) {
        return 0;
    }
    ret = SendCaptureModeReq(BuildSetCaptureModeReq(modeId, TextToInt(channel)), reply);
    if (ret != 0) {
        return ret;
    }
    return RestartAndWait(RestartWaitSeconds(m_DevCap));
}

int AXISAPI_V5::SetCaptureModeByProfile(const STM_PROFILE& profile)
{
    if (m_DevCap.IsApiSpecified("NO_FOV") || (m_DevCap.IsApiSpecified("QUAD_NO_FOV") && m_Channel == "quad") ||
        (m_DevCap.IsApiSpecified("GROUP_NO_FOV") && m_Channel == "group") || m_Channel == "Dual View" ||
        m_Channel == "Vertical Dual View") {
        return 0;
    }
    if (m_DevCap.IsApiSpecified("CAPTURE_MODE_V2")) {
        return SetCaptureModeByCaptureModeCgi(profile.Fov);
    }
    return SetCaptureMode(profile.Fov);
}

int AXISAPI_V5::CheckTvStd(int tvStd)
{
    return m_DevCap.IsApiSpecified("TV_STD_V2") ? CheckTvStdByCaptureModeCgi(tvStd) : CheckTvStdByParamCgi(tvStd);
}

int AXISAPI_V5::CheckTvStdByParamCgi(int tvStd)
{
    std::string n = "0";
    if (m_DevCap.IsApiSpecified("MULTI_CHANNEL_TVSTD")) {
        if (m_Channel == "quad" || m_Channel == "group") {
            AXISLOG(LOG_LEVEL_INFO, "Skip to check channel %s\n", m_Channel.c_str());
            return 0;
        }
        n = ImageSource();
    }
    const std::string name = "root.ImageSource.I" + n + ".CaptureFrequency";
    kit::ParamEdit edit(*this, vapix::ParamPage(name, true));
    const int ret = edit.Want(name, GetCaptureFrequencyText(tvStd)).Commit();
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to set capture frequency [%d]\n", ret);
        return ret;
    }
    return edit.Written().empty() ? 0 : RestartAndWait(RestartWaitSeconds(m_DevCap));
}

int AXISAPI_V5::CheckTvStdByCaptureModeCgi(int tvStd)
{
    const std::string wanted = GetTvStdText(tvStd);
    Json::Value reply;
    int ret = SendCaptureModeReq(BuildGetCaptureModesReq(), reply);
    if (ret != 0) {
        return ret;
    }
    const Json::Value& data = reply["data"];
    if (!data.isArray() || data.empty() || !data[0]["captureMode"].isArray()) {
        return 0;
    }
    for (const Json::Value& m : data[0]["captureMode"]) {
        if (m.get("description", "").asString() != wanted) {
            continue;
        }
        if (m.get("enabled", false).asBool()) {
            return 0;
        }
        ret = SendCaptureModeReq(BuildSetCaptureModeReq(m.get("captureModeId", 0).asInt(), 0), reply);
        if (ret != 0) {
            return ret;
        }
        return RestartAndWait(RestartWaitSeconds(m_DevCap));
    }
    return 0;
}

int AXISAPI_V5::GetImgChannelSet(std::string& value)
{
    vapix::DefList candidates;
    if (m_DevCap.IsApiSpecified("SET_VDO_MODE_CHANNEL_V2")) {
        candidates = {{"0", "Panorama"},     {"1", "Double Panorama"}, {"2", "Quad"},
                      {"3", "View Areas 1&2"}, {"4", "Corner Left"},   {"5", "Corner Right"},
                      {"6", "Double Corner"}, {"7", "Corridor"}};
    } else {
        const int ret = vapix::GetXmlCap(*this, "ImageChannelSet", kChannelSetPath, "value", "niceValue", candidates);
        if (ret != 0) {
            AXISLOG(LOG_LEVEL_INFO, "Failed to get current fisheye image channel set\n");
            return ret;
        }
    }
    const std::string target = kViewChannelSets.TextToCam(m_Channel);
    for (const auto& c : candidates) {
        if (c.second == target) {
            value = c.first;
            break;
        }
    }
    return 0;
}

int AXISAPI_V5::SelectCurImageChannelSet(bool& blChanged)
{
    blChanged = false;
    std::string wanted;
    int ret = GetImgChannelSet(wanted);
    if (wanted.empty()) {
        return ret;
    }
    kit::ParamEdit edit(*this, vapix::ParamPage("ImageChannelSet.Selected", true));
    ret = edit.Want("ImageChannelSet.Selected", wanted).Commit();
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to set Image Channel Set. [%d]\n", ret);
        return ret;
    }
    blChanged = !edit.Written().empty();
    return 0;
}

bool AXISAPI_V5::IsMountTypeChanged(int mountType)
{
    vapix::DefList defs;
    if (vapix::GetXmlCap(*this, "ImageSource.I0.CameraTiltOrientation", "parameterDefinitions/group/group/parameter",
                         "name", "value", defs) != 0) {
        return false;
    }
    return defs.size() == 1 && defs[0].first == "CameraTiltOrientation" && defs[0].second != GetMountTypeText(mountType);
}

int AXISAPI_V5::SetMountType(int mountType)
{
    const int ret = vapix::SetParam(*this, "ImageSource.I0.CameraTiltOrientation", GetMountTypeText(mountType));
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to set mount type.[%d]\n", ret);
    }
    return ret;
}

int AXISAPI_V5::GetImageEnabledList(std::map<std::string, std::string>& enabled, std::set<std::string>& listed)
{
    std::string keys;
    for (const std::string& ch : m_DevCap.GetChannelList()) {
        const std::string key = "Image.I" + ImageSource(ch) + ".Enabled";
        enabled.emplace(key, "");
        keys += (keys.empty() ? "" : ",") + key;
    }
    return vapix::GetParams(*this, keys, enabled, true, &listed);
}

int AXISAPI_V5::SetVideoModeChannel(const STM_PROFILE& profile)
{
    std::map<std::string, std::string> enabled;
    std::set<std::string> listed;
    int result = GetImageEnabledList(enabled, listed);
    if (result != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to backup enable channels\n");
    }
    const std::string own = "Image.I" + ImageSource() + ".Enabled";
    bool blChanged = false;
    // Only names the camera listed are written back: an unlisted one would be written empty.
    if (listed.count(own) && enabled[own] != "yes") {
        enabled[own] = "yes";
        blChanged = true;
    }
    const vapix::ParamMap backup = vapix::ListedOnly(enabled, listed);
    if (blChanged) {
        result = vapix::SetParams(*this, backup);
        if (result != 0) {
            AXISLOG(LOG_LEVEL_INFO, "Failed to set enable channels\n");
        }
    }
    if (IsMountTypeChanged(profile.MountType)) {
        int ret = SetMountType(profile.MountType);
        if (ret != 0) {
            return ret;
        }
        OWClock::SleepSec(5);
        if (!backup.empty()) {
            ret = vapix::SetParams(*this, backup);
            if (ret != 0) {
                AXISLOG(LOG_LEVEL_INFO, "Failed to restore and set enable channels\n");
                return ret;
            }
        }
        SettleWait();
        return 0;
    }
    if (blChanged) {
        SettleWait();
    }
    return result;
}

int AXISAPI_V5::SetVideoModeChannelV2(const STM_PROFILE& profile)
{
    int ret = 0;
    if (IsMountTypeChanged(profile.MountType)) {
        ret = SetMountType(profile.MountType);
        if (ret != 0) {
            return ret;
        }
        OWClock::SleepSec(5);
    }
    bool blChanged = false;
    ret = SelectCurImageChannelSet(blChanged);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to set image channel set. [%d]\n", ret);
        return ret;
    }
    if (!blChanged) {
        return 0;
    }
    ret = RestartCam();
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to send restart cgi. [%d]\n", ret);
        return ret;
    }
    const kit::WaitAfterChange wait(m_DevCap.GetForceRestartTime());
    wait();
    return 0;
}
