// The generation-2 AirLive motion window (a VMD window on cameras with the "VMD" quirk, else
// motion window M0), its sensitivity and object size, and the audio codec.
#include "deviceapi/camapi/airlive/airliveparam.h"
#include "deviceapi/camapi/airlive/airlivev2api.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

const char kAirlive2WindowCgi[] = "/param.cgi";
const int kAirlive2G726 = 3;
const kit::ValueMap kAirlive2AudioCodecs{{2, "g711"}, {kAirlive2G726, "g721"}};

// The window's create request, then its settings.
int Airlive2MakeWindow(DeviceAPI& api, const char* group, const kit::QueryBuilder& settings)
{
    const int ret = kit::Get(api, kit::QueryBuilder().Add("action", "add").Add("group", group).Add("template", group)
                                      .AppendTo(kAirlive2WindowCgi));
    return ret != 0 ? ret : kit::Get(api, settings.AppendTo(std::string(kAirlive2WindowCgi) + "?action=update"));
}

}  // namespace

int AIRLIVEAPI_V2::SetMotion(int)
{
    return m_DevCap.IsApiSpecified("VMD") ? SetMotionVMD() : SetMotionWindow();
}

int AIRLIVEAPI_V2::SetMotionVMD()
{
    kit::ParamEdit detection(*this, airlive::GroupPage("EventDetection.XarinaOD"));
    // A camera without the detector switch goes on without it.
    int ret = detection.OnMissing(kit::MissingKey::Skip).Want("EventDetection.XarinaOD", "yes").Commit();
    if (ret != 0) {
        return ret;
    }
    std::string name;
    ret = airlive::GetParam(*this, "VMDWindow.Detect.V0.Name", name);
    if (ret != RET_CAMAPI_KEY_NOT_FOUND) {
        return ret;
    }
    kit::QueryBuilder settings;
    settings.Add("VMDWindow.Detect.V0.Name", "Korv")
        .Add("VMDWindow.Detect.V0.Left", "0")
        .Add("VMDWindow.Detect.V0.Right", "9999")
        .Add("VMDWindow.Detect.V0.Top", "0")
        .Add("VMDWindow.Detect.V0.Bottom", "9999")
        .Add("VMDWindow.Sensitivity", "50")
        .Add("VMDWindow.Response", "5")
        .Add("VMDWindow.MinDetectionSize", "36x36")
        .Add("VMDWindow.MaxDetectionSize", "1920x1080");
    return Airlive2MakeWindow(*this, "VMDWindow.Detect", settings);
}

int AIRLIVEAPI_V2::SetMotionWindow()
{
    kit::ParamEdit window(*this, airlive::GroupPage("Motion.M0", 20480));
    std::string current;
    int ret = 0;
    for (const char* key : {"Motion.M0.Name", "Motion.M0.ObjectSize", "Motion.M0.Sensitivity"}) {
        if ((ret = window.Current(key, current)) != 0) {
            break;
        }
    }
    if (ret != RET_CAMAPI_KEY_NOT_FOUND) {
        return ret;
    }
    kit::QueryBuilder settings;
    settings.Add("Motion.M0.Name", "Ostwatch")
        .Add("Motion.M0.Top", "0")
        .Add("Motion.M0.Left", "0")
        .Add("Motion.M0.Bottom", "9999")
        .Add("Motion.M0.Right", "9999")
        .Add("Motion.M0.WindowType", "include")
        .Add("Motion.M0.Sensitivity", "1")
        .Add("Motion.M0.ObjectSize", "1");
    return Airlive2MakeWindow(*this, "Motion", settings);
}

int AIRLIVEAPI_V2::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sens = params.find(1);
    const auto size = params.find(4);
    if (sens == params.end() || size == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;  // both values are needed; nothing is sent
    }
    const int s = TextToInt(sens->second);
    const int z = TextToInt(size->second);
    const bool vmd = m_DevCap.IsApiSpecified("VMD");
    const std::string sensKey = vmd ? "VMDWindow.Sensitivity" : "Motion.M0.Sensitivity";
    const std::string sizeKey = vmd ? "VMDWindow.MinDetectionSize" : "Motion.M0.ObjectSize";
    kit::ParamEdit edit(*this, airlive::GroupPage(vmd ? "VMDWindow" : "Motion.M0", 20480));
    std::string current;
    int ret = 0;
    for (const std::string& key : {sensKey, sizeKey}) {
        if ((ret = edit.Current(key, current)) != 0) {
            return ret;
        }
    }
    if (s >= 0) {
        edit.Want(sensKey, std::to_string(s));
    }
    if (z >= 0) {
        // A VMD window's size is a share of the full picture.
        edit.Want(sizeKey, vmd ? std::to_string(z * 1920 / 99) + "x" + std::to_string(z * 1080 / 99) : std::to_string(z));
    }
    return edit.Commit();
}

int AIRLIVEAPI_V2::SetAudio(int setting)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    kit::ParamEdit source(*this, airlive::GroupPage("AudioSource", 20480));
    std::string current;
    int ret = source.Current("AudioSource.A0.AudioEncoding", current);
    if (ret != 0) {
        return ret;
    }
    if (!kAirlive2AudioCodecs.HasCode(setting)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string codec = kAirlive2AudioCodecs.ToCam(setting);
    if (current != codec) {
        source.Want("AudioSource.A0.AudioEncoding", codec);
        if (setting == kAirlive2G726) {
            source.Want("AudioSource.A0.BitRate", "32000");
        }
        if ((ret = source.Commit(kit::WaitAfterChange(30))) != 0) {
            return ret;
        }
    }
    kit::ParamEdit audio(*this, airlive::GroupPage("Audio.A0.Enabled"));
    return audio.Want("Audio.A0.Enabled", "yes").Commit(kit::WaitAfterChange(5));
}
