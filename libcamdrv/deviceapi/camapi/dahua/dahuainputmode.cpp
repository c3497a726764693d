// DAHUAAPI: the camera-wide encoder modes a stream profile depends on: smart encoding, the
// third stream's flex mode, the main stream's extra format entries and the TV standard. Each
// is read, compared and written only when it differs, then the camera is given its time.
#include <algorithm>

#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuapaths.h"
#include "deviceapi/kit/waits.h"

namespace {

// The encoder restarts after these writes; the capability's time is at least 80 seconds.
int RestartSeconds(const DeviceCap& cap)
{
    return std::max(cap.GetForceRestartTime(), 80);
}

}  // namespace

std::string DAHUAAPI::OnOffToBoolText(const std::string& mode)
{
    if (mode == "on") {
        return "true";
    }
    return mode == "off" ? "false" : "";
}

int DAHUAAPI::SetSmartCodec(const std::string& mode)
{
    const std::string wanted = OnOffToBoolText(mode);
    if (wanted.empty()) {
        // An empty value would restart the encoder for nothing.
        DAHUALOG(LOG_LEVEL_INFO, "Invalid smart codec mode [%s]\n", mode.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string ch = GetChannelIndex(m_Channel);
    const std::string key = "SmartEncode[" + ch + "].Enable";
    const std::string table = m_DevCap.IsApiSpecified("CGI_WITHOUT_CH") ? "SmartEncode" : "SmartEncode[" + ch + "]";
    std::string current;
    const int ret = GetParam(dahuapath::kGetConfig + table + ".Enable", "table." + key, current, false, 30, "\n",
                             !m_DevCap.IsApiSpecified("HTTP_WITHOUT_BUF"));
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", ret);
        return ret;
    }
    if (current == wanted) {
        return 0;
    }
    // A reply without "OK" is a refused write: no restart to wait for.
    const int set = WriteConfigChanges({{key, wanted}}, 30);
    if (set != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set smart codec (%d)\n", set);
        return set;
    }
    kit::WaitAfterChange{RestartSeconds(m_DevCap) + 30}();
    return 0;
}

int DAHUAAPI::SetFlexStreamSingle()
{
    // Entry 0 whatever the channel: the camera keeps one flex mode.
    const std::string key = "FlexStream[0].Extra2.Mode";
    std::map<std::string, std::string> current;
    const int ret = GetConfigValues("FlexStream", {key}, current, 30, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed get flex stream. [%d]\n", ret);
        return ret;
    }
    if (current[key] == "SingleStream") {
        return 0;
    }
    const int set = WriteConfigChanges({{key, "SingleStream"}}, 30);
    if (set != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set flex stream. [%d]\n", set);
        return set;
    }
    kit::WaitAfterChange{m_DevCap.GetActivateTime()}();
    return 0;
}

int DAHUAAPI::FillStm1SubStmFpsGop(std::map<std::string, std::string>& change,
                                   const std::map<std::string, std::string>& current, const std::string& fps)
{
    const std::string gop = std::to_string(GetStmGop(fps));
    const std::string prefixes[] = {GetMainFormatKey(1), GetMainFormatKey(2)};
    auto now = [&current](const std::string& key) {
        const auto it = current.find("table." + key);
        return it == current.end() ? std::string() : it->second;
    };
    int changed = 0;
    for (const std::string& p : prefixes) {
        changed |= SetMapParamIfUnequal(change, p + "Video.FPS", now(p + "Video.FPS"), fps);
    }
    for (const std::string& p : prefixes) {
        changed |= SetMapParamIfUnequal(change, p + "Video.GOP", now(p + "Video.GOP"), gop);
    }
    return changed;
}

int DAHUAAPI::TvStdNameToId(const std::string& name)
{
    if (name == "NTSC") {
        return 1;
    }
    return name == "PAL" ? 2 : 0;
}

int DAHUAAPI::GetTvStd(int& tvStd)
{
    std::map<std::string, std::string> current;
    const int ret = GetConfigValues("VideoStandard", {"VideoStandard"}, current, 30, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get tv std param (%d)\n", ret);
        return ret;
    }
    tvStd = TvStdNameToId(current["VideoStandard"]);
    return 0;
}

int DAHUAAPI::SetTvStd(int tvStd)
{
    if (tvStd != 1 && tvStd != 2) {
        // Nothing to write: no request, and no restart wait.
        DAHUALOG(LOG_LEVEL_INFO, "Invalid tv std [%d]\n", tvStd);
        return RET_CAMAPI_INVALID_PARAM;
    }
    int current = 0;
    const int ret = GetTvStd(current);
    if (ret != 0) {
        return ret;
    }
    if (current == tvStd) {
        return 0;
    }
    const int set = WriteConfigChanges({{"VideoStandard", tvStd == 1 ? "NTSC" : "PAL"}}, 30);
    if (set != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set tv std (%d)\n", set);
        return set;
    }
    int seconds = RestartSeconds(m_DevCap);
    if (m_DevCap.IsApiSpecified("REBOOT_SLEEP_LONG")) {
        seconds = 160;
    } else if (m_DevCap.IsApiSpecified("SLEEP_SHORTER")) {
        seconds = 20;
    }
    kit::WaitAfterChange{seconds}();
    return 0;
}
