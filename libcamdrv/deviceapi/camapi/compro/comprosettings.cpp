// Compro motion detection, audio of the streams, image rotation and infrared mode: each read
// first, written only where the camera differs.
#include "comproapi.h"

#include "compropaths.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

// The camera posts its events to this address; the recorder's event plug-in listens there.
const char* const kComproNotifyUrl = "http://127.0.0.1";
const kit::ValueMap kComproAudioCodec{{2, "G.711"}, {4, "AAC"}};
const kit::ValueMap kComproIrMode{{0, "auto"}, {1, "off"}, {2, "on"}};
const int kComproMdSensitivityId = 1;

std::string ComproMotionListPath()
{
    return std::string(compro::kListGroup) + "MotionDetect&Region=0";
}

// The six motion values of region 0 (missing ones empty).
int ComproReadMotion(DeviceAPI& api, std::map<std::string, std::string>& values)
{
    // The motion group lists "key:value" lines.
    kit::KeyValPage page(ComproMotionListPath(), "");
    page.KeyValSep(':').Options(kit::RequestOptions().Timeout(30));
    const char* const keys[] = {"Region", "Sensitivity", "X0", "Y0", "X1", "Y1"};
    const int ret = page.Read(api, std::vector<std::string>(std::begin(keys), std::end(keys)));
    if (ret != 0) {
        return ret;
    }
    for (const char* key : keys) {
        std::string value;
        values[key] = page.Find(key, value) ? value : "";
    }
    return 0;
}

// Writes the motion group; keys with an empty value are left out.
int ComproWriteMotion(DeviceAPI& api, const std::map<std::string, std::string>& values)
{
    kit::QueryBuilder query;
    for (const auto& kv : values) {
        if (!kv.second.empty()) {
            query.Add(kv.first, kv.second);
        }
    }
    return kit::Get(api, query.AppendTo(std::string(compro::kUpdateGroup) + "MotionDetect"),
                    kit::RequestOptions().Timeout(30));
}

// One key of the camera's current status, written through the camera-move CGI.
int ComproStatusEdit(DeviceAPI& api, const char* key, const std::string& wanted)
{
    kit::ParamEdit edit(api, kit::KeyValPage(std::string(compro::kCamMove) + "?query=currentStatus", compro::kCamMove)
                                 .ExactKeys()
                                 .Options(kit::RequestOptions().Timeout(30)));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    return edit.Want(key, wanted).Commit();
}

}  // namespace

int COMPROAPI::SetMotion(int)
{
    kit::ParamEdit url(*this, kit::KeyValPage(std::string(compro::kListGroup) + "HttpServer",
                                              std::string(compro::kUpdateGroup) + "HttpServer")
                                  .WriteName("URL", "Url")
                                  .KeepChars(":/")
                                  .Options(kit::RequestOptions().Timeout(10))
                                  .WriteOptions(kit::RequestOptions().Timeout(30)));
    url.OnMissing(kit::MissingKey::AsEmpty);
    std::string current;
    int ret = url.ReadKeys({"URL"});
    if (ret != 0) {
        return ret;
    }
    url.Current("URL", current);
    if (current.find(kComproNotifyUrl) == std::string::npos) {
        ret = url.Want("URL", kComproNotifyUrl).Commit(kit::WaitAfterChange(3));
        if (ret != 0) {
            return ret;
        }
    }
    std::map<std::string, std::string> motion;
    ret = ComproReadMotion(*this, motion);
    if (ret != 0) {
        return ret;
    }
    if (motion["X0"] == "0" && motion["X1"] == "0" && motion["Y0"] == "0" && motion["Y1"] == "0") {
        // No window yet: the whole picture at the highest sensitivity.
        ret = ComproWriteMotion(*this, {{"Region", motion["Region"]},
                                        {"Sensitivity", "5"},
                                        {"x0", "0"},
                                        {"y0", "0"},
                                        {"x1", "100"},
                                        {"y1", "100"}});
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(3)();
    }
    ret = kit::Get(*this,
                   std::string(compro::kUpdateGroup) + "Event&EventTrigger=motion_detection0&EventAction=httpNotify",
                   kit::RequestOptions().Timeout(10));
    if (ret == 0) {
        kit::WaitAfterChange(3)();
    }
    return ret;
}

int COMPROAPI::SetMDParam(const std::map<int, std::string>& params)
{
    const auto it = params.find(kComproMdSensitivityId);
    if (it == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int sensitivity = TextToInt(it->second);
    std::map<std::string, std::string> motion;
    int ret = ComproReadMotion(*this, motion);
    if (ret != 0 || sensitivity < 0) {
        return ret;
    }
    const int level = (sensitivity - 1) / 20 + 1;
    if (std::to_string(level) == motion["Sensitivity"]) {
        return 0;
    }
    return ComproWriteMotion(*this, {{"Region", motion["Region"]},
                                     {"Sensitivity", std::to_string(level)},
                                     {"x0", motion["X0"]},
                                     {"y0", motion["Y0"]},
                                     {"x1", motion["X1"]},
                                     {"y1", motion["Y1"]}});
}

int COMPROAPI::SetStreamAudio(int audioType, int stmNo)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    const bool blCodec = m_DevCap.IsApiSpecified("SET_AUDIO_TYPE");
    const std::string codec = kComproAudioCodec.ToCam(audioType);
    if (blCodec && codec.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string stream = "&Stream=S" + std::to_string(stmNo);
    kit::ParamEdit edit(*this, kit::KeyValPage(std::string(compro::kListGroup) + "Audio" + stream,
                                               std::string(compro::kUpdateGroup) + "Audio" + stream)
                                   .WriteName("Audio.", "")
                                   .SortKeys()
                                   .Options(kit::RequestOptions().Timeout(10))
                                   .WriteOptions(kit::RequestOptions().Timeout(30)));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    if (blCodec) {
        edit.Want("Audio.Codec", codec);
    }
    // Audio is switched on, never off.
    edit.Want("Audio.Enable", "YES");
    return edit.Commit(kit::WaitAfterChange(25));
}

int COMPROAPI::SetAudio(int setting)
{
    const int recNo = GetStreamNo(m_VdoType, m_RecStm.StmNo);
    const int liveNo = GetStreamNo(m_VdoType, m_LiveStm.StmNo);
    const int mobileNo = GetStreamNo(m_VdoType, m_MobileStm.StmNo);
    int ret = SetStreamAudio(setting, recNo);
    if (ret != 0) {
        return ret;
    }
    if (liveNo != recNo) {
        ret = SetStreamAudio(setting, liveNo);
        if (ret != 0) {
            return ret;
        }
    }
    return mobileNo != liveNo && mobileNo != recNo ? SetStreamAudio(setting, mobileNo) : 0;
}

int COMPROAPI::SetImageRotation(DevParamProfile& profile)
{
    if ((profile.ParamMask & CAM_PARAM_FLIP) == 0) {
        return 0;
    }
    // The camera's rotation is the other way round: a flipped picture is "0".
    return ComproStatusEdit(*this, "imagerotation", profile.Flip ? "0" : "180");
}

int COMPROAPI::SetIRMode(DevParamProfile& profile)
{
    if ((profile.ParamMask & CAM_PARAM_EXPOSURE_MODE) == 0) {
        return 0;
    }
    const std::string mode = kComproIrMode.ToCam(profile.ExposureMode);
    return mode.empty() ? RET_CAMAPI_INVALID_PARAM : ComproStatusEdit(*this, "IR", mode);
}

int COMPROAPI::SetCamParam(DevParamProfile& profile)
{
    const int ret = SetImageRotation(profile);
    return ret != 0 ? ret : SetIRMode(profile);
}
