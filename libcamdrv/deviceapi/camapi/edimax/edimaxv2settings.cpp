// Second-generation Edimax driver: presets, pan/tilt, motion, audio and the time source.
#include "deviceapi/camapi/edimax/edimaxv2api.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {
const char kEdimax2PtzConfigCgi[] = "/camera-cgi/com/ptzconfig.cgi";
// The forms are posted with their query in the path and "?" as the body, as the camera's pages do.
const char kEdimax2FormBody[] = "?";
const char kEdimax2FormType[] = "application/xml; charset=UTF-8";
const kit::LensRow kEdimax2LensRows[] = {
    {1, "right", nullptr, nullptr}, {9, "up", nullptr, nullptr},      {17, "left", nullptr, nullptr},
    {25, "down", nullptr, nullptr}, {33, "center", nullptr, nullptr},
};
const kit::LensTable kEdimax2Lens(kEdimax2LensRows);

void Edimax2SetPause(int seconds)
{
    kit::WaitAfterChange pause(seconds);
    pause();
}

int Edimax2PostForm(DeviceAPI& api, const std::string& path, int timeoutSec)
{
    std::string reply;
    return kit::Post(api, path, kEdimax2FormBody, kEdimax2FormType, reply, kit::RequestOptions().Timeout(timeoutSec));
}

std::string Edimax2Sensitivity(const std::string& config)
{
    const size_t comma = config.rfind(',');
    return comma == std::string::npos ? config : config.substr(comma + 1);
}

// 7 without presets, 3 for a position out of range.
int Edimax2PresetPos(const DeviceCap& cap, int pos)
{
    const int count = cap.GetPresetCnt();
    if (count <= 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return (pos < 0 || pos >= count) ? RET_CAMAPI_INVALID_PARAM : 0;
}
}  // namespace

int EDIMAXAPI_V2::SetPreset(int pos, std::string name)
{
    int ret = Edimax2PresetPos(m_DevCap, pos);
    if (ret != 0) {
        return ret;
    }
    int number = -1;
    if (!GetPresetNoFromName(name, number) || number != pos || name.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return kit::Get(*this,
                    kit::QueryBuilder().Add("setserverpresetname", name).Add("presetNo", number).AppendTo(kEdimax2PtzConfigCgi));
}

int EDIMAXAPI_V2::DelPreset(int pos, std::string name)
{
    int ret = Edimax2PresetPos(m_DevCap, pos);
    if (ret != 0) {
        return ret;
    }
    if (name.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return kit::Get(*this,
                    kit::QueryBuilder().Add("removeserverpresetname", name).Add("presetNo", pos).AppendTo(kEdimax2PtzConfigCgi));
}

int EDIMAXAPI_V2::LensPreset(int pos, std::string)
{
    int ret = Edimax2PresetPos(m_DevCap, pos);
    if (ret != 0) {
        return ret;
    }
    return kit::Get(*this, "/camera-cgi/com/ptz.cgi?gotoserverpresetIndex=" + std::to_string(pos));
}

int EDIMAXAPI_V2::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::PresetListing listing;
    int ret = kit::ReadPresetListing(
        *this,
        kit::QueryBuilder().Add("action", "list").Add("group", "Properties.PTZ.preset.point.status").AppendTo(
            "/camera-cgi/admin/param.cgi"),
        listing);
    if (ret != 0) {
        return ret;
    }
    std::vector<kit::ListedPreset> entries;
    for (int pos = 0; pos < count; ++pos) {
        std::string name;
        if (FindKeyVal(listing.reply, "Preset.point" + std::to_string(pos), name, "=", "\n", false) == 0 &&
            !name.empty()) {
            entries.push_back(kit::ListedPreset{pos, name});
        }
    }
    const kit::PresetOwnership owner(kit::PresetOwnership::Rule::MarkerUtf8);
    return owner.Settle(listing, entries, presets, [this](const kit::ListedPreset& p) {
        (void)kit::Get(*this, kit::QueryBuilder()
                                  .Add("removeserverpresetname", p.name)
                                  .Add("presetNo", p.pos)
                                  .AppendTo(kEdimax2PtzConfigCgi));
        Edimax2SetPause(2);
        return 0;  // a preset the camera kept is tried again with the next listing
    });
}

int EDIMAXAPI_V2::LensPTZ(int cmd, int)
{
    std::string move;
    const int ret = kEdimax2Lens.StepText(*this, cmd, -1, move);
    if (ret != 0) {
        return ret;
    }
    return kit::Get(*this, kit::QueryBuilder().Add("move", move).AppendTo("/camera-cgi/com/ptz.cgi"));
}

int EDIMAXAPI_V2::SetPTZSpeed(int speed, int)
{
    if (speed <= 0) {
        return 0;
    }
    if (speed > 5) {
        // A level the camera has no speed for: refused rather than sent empty.
        return RET_CAMAPI_INVALID_PARAM;
    }
    return kit::Get(*this, "/form/enet?enet_avs_pt_speed=" + std::to_string(11 - 2 * speed));
}

bool EDIMAXAPI_V2::IsMotionWindowOn()
{
    std::string config;
    return GetParam("MD1.Config", "MD1.Config", config) == 0 && config.substr(0, config.find(',')) == "1";
}

int EDIMAXAPI_V2::SetMotion(int)
{
    std::string config;
    int ret = GetParam("MD1.Config", "MD1.Config", config);
    if (ret != 0) {
        return ret;
    }
    const std::string sensitivity = Edimax2Sensitivity(config);
    ret = Edimax2PostForm(*this, "/form/enet?enet_source=md.asp&enet_avs_md_enable=Yes&enet_avs_md_delay=0", 10);
    if (ret != 0) {
        return ret;
    }
    if (IsMotionWindowOn()) {
        return 0;
    }
    if ((ret = SetParam("MD1.Config", "1,0,0,640,480," + sensitivity)) != 0) {
        return ret;
    }
    Edimax2SetPause(2);
    return 0;
}

int EDIMAXAPI_V2::SetMDParam(const std::map<int, std::string>& params)
{
    const auto entry = params.find(1);
    if (entry == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    int sensitivity = TextToInt(entry->second);
    std::string config;
    int ret = GetParam("MD1.Config", "MD1.Config", config);
    if (ret != 0 || sensitivity < 0) {
        return ret;
    }
    sensitivity = sensitivity > 100 ? 100 : sensitivity;
    if (std::to_string(sensitivity) == Edimax2Sensitivity(config)) {
        return 0;
    }
    if ((ret = SetParam("MD1.Config", "1,0,0,640,480," + std::to_string(sensitivity))) != 0) {
        return ret;
    }
    Edimax2SetPause(2);
    return 0;
}

int EDIMAXAPI_V2::SetAudio(int)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    const int ret = kit::Get(*this, "/form/enet?enet_audio_enable=Yes");
    if (ret != 0 && ret != RET_CAMAPI_RESPONSE_ERROR) {
        return ret;
    }
    Edimax2SetPause(2);
    return 0;
}

int EDIMAXAPI_V2::SetCamParam(DevParamProfile& profile)
{
    if (!(profile.ParamMask & CAM_PARAM_NTP_SERVER)) {
        return 0;
    }
    if (profile.NtpServer.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    kit::QueryBuilder query;
    query.Add("enet_source", "system.asp");
    if (profile.NtpServer == "disable") {
        query.Add("enet_ntp_option", "0");
    } else {
        const std::string server = GetCamParamNtpServer(profile);
        if (profile.NtpServer == "Ostwatch Suite" && server.empty()) {
            // This recorder's address is unknown: nothing is switched to a server that is not there.
            return RET_CAMAPI_FAIL;
        }
        query.Add("enet_ntp_option", "1");
        if (!server.empty()) {
            query.Add("enet_ntp_ntpserver", server);
        }
    }
    const int ret = Edimax2PostForm(*this, query.AppendTo("/form/syncntp"), 20);
    if (ret == 0) {
        Edimax2SetPause(3);
    }
    return ret;
}
