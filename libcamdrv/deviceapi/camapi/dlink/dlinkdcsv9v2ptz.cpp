// DCS interface 2: pan/tilt steps, presets by number, motion and audio detection.
#include "deviceapi/camapi/dlink/dlinkdcsv9v2api.h"

#include "deviceapi/camapi/dlink/dlinkpage.h"
#include "deviceapi/camapi/dlink/dlinkpaths.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/retcamapi.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kDcs2SingleMove{{1, "5"}, {5, "2"}, {9, "1"}, {13, "0"}, {17, "3"},
                                    {21, "6"}, {25, "7"}, {29, "8"}, {33, "4"}};
const size_t kDcs2PresetNameMax = 30;

// The camera's sound levels: multiples of 5 up to 90.
std::string Dcs2SoundDbLevel(const std::string& level)
{
    const int n = TextToInt(level) / 5;
    return n < 18 ? itos(n * 5) : "90";
}

}  // namespace

int DLinkDCSV9V2API::PanTiltCommand(const std::string& key, const std::string& value)
{
    return dlink::PostCommand(*this, dlink::kDcsPanTiltPage, {{key, value}});
}

int DLinkDCSV9V2API::LensPTZ(int cmd, int /*option*/)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (!kDcs2SingleMove.HasCode(cmd)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int ret = dlink::PostCommand(*this, dlink::kDcsPanTiltPage,
                                       {{"PanSingleMoveDegree", "10"},
                                        {"TiltSingleMoveDegree", "5"},
                                        {"PanTiltSingleMove", kDcs2SingleMove.ToCam(cmd)}});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to move lens ptz.\n");
    }
    return ret;
}

int DLinkDCSV9V2API::LensPreset(int pos, std::string name)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        DRVLOG(LOG_LEVEL_INFO, "Invalid preset count %d.\n", count);
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (pos < 0 || pos >= count) {
        DRVLOG(LOG_LEVEL_INFO, "Invalid preset pos %d.\n", pos);
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int number = pos + 1;  // the camera counts its presets from 1
    DRVLOG(LOG_LEVEL_INFO, "Go preset [%d:%s].\n", number, name.c_str());
    const int ret = PanTiltCommand("PanTiltPresetPositionMove", itos(number));
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to move to pos %d, err %d.\n", number, ret);
    }
    return ret;
}

int DLinkDCSV9V2API::DelPreset(int pos, std::string name)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        DRVLOG(LOG_LEVEL_NOTICE, "Invalid preset count %d.\n", count);
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (pos < 0 || pos >= count) {
        DRVLOG(LOG_LEVEL_NOTICE, "Invalid preset pos %d.\n", pos);
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int number = pos + 1;
    DRVLOG(LOG_LEVEL_INFO, "Del preset [%d:%s].\n", number, name.c_str());
    const int ret = PanTiltCommand("ClearPosition", itos(number));
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to delete preset pos %d, err %d.\n", number, ret);
    }
    return ret;
}

int DLinkDCSV9V2API::SetPreset(int pos, std::string name)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        DRVLOG(LOG_LEVEL_NOTICE, "Invalid preset count %d.\n", count);
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (pos < 0 || pos >= count) {
        DRVLOG(LOG_LEVEL_NOTICE, "Invalid preset position %d.\n", pos);
        return RET_CAMAPI_INVALID_PARAM;
    }
    int nameNo = -1;
    if (name.size() > kDcs2PresetNameMax || !GetPresetNoFromName(name, nameNo) || nameNo != pos) {
        DRVLOG(LOG_LEVEL_NOTICE, "Invalid preset name: %s.\n", name.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int number = pos + 1;
    DRVLOG(LOG_LEVEL_INFO, "Add preset [%d:%s].\n", number, name.c_str());
    const char* setKey = m_DevCap.IsApiSpecified("PRESET_SET_CURR_POS") ? "SetCurrentPosition" : "SetPosition";
    const int ret = dlink::PostCommand(*this, dlink::kDcsPanTiltPage, {{"SetName", name}, {setKey, itos(number)}});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to add preset pos %d, err %d.\n", number, ret);
    }
    return ret;
}

int DLinkDCSV9V2API::SetPTZHome(int /*pos*/, const std::string& /*name*/)
{
    const int ret = PanTiltCommand("SetHomePosition", "");
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to set PTZ home (%d)\n", ret);
    }
    return ret;
}

int DLinkDCSV9V2API::SetMotion(int /*sensitivity*/)
{
    dlink::Pairs pairs{{"MotionDetectionEnable", ""},
                       {"MotionDetectionBlockSet", std::string(25, '1')},
                       {"ConfigReboot", "no"}};
    int ret = GetParam(dlink::kDcsMotionPage, "MotionDetectionEnable", pairs["MotionDetectionEnable"]);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to get motion detection state.\n");
        return ret;
    }
    if (pairs["MotionDetectionEnable"] == "1") {
        return 0;
    }
    pairs["MotionDetectionEnable"] = "1";
    ret = SetParams(dlink::kDcsMotionPage, pairs);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to enable motion detection.\n");
    }
    return ret;
}

int DLinkDCSV9V2API::SetMDParam(const std::map<int, std::string>& params)
{
    if (params.count(1) == 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int sensitivity = TextToInt(params.at(1));
    dlink::Pairs pairs{{"MotionDetectionSensitivity", ""}, {"ConfigReboot", "no"}};
    int ret = GetParam(dlink::kDcsMotionPage, "MotionDetectionSensitivity", pairs["MotionDetectionSensitivity"]);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to get motion detection params.\n");
        return ret;
    }
    if (sensitivity < 0 || pairs["MotionDetectionSensitivity"] == itos(sensitivity)) {
        return 0;
    }
    pairs["MotionDetectionSensitivity"] = itos(sensitivity);
    ret = SetParams(dlink::kDcsMotionPage, pairs);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to set motion detection params.\n");
    }
    return ret;
}

int DLinkDCSV9V2API::SetAudioDet()
{
    dlink::Pairs cur{{"enable", ""}};
    int ret = GetParams(dlink::kAudioDetPage, cur);
    if (ret != 0) {
        return ret;
    }
    if (cur["enable"] == "yes") {
        return 0;
    }
    cur["enable"] = "yes";
    ret = SetParams(dlink::kAudioDetPage, cur);  // this page takes no "ConfigReboot"
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set ad params failed.\n");
    }
    return ret;
}

int DLinkDCSV9V2API::SetADParam(const std::map<int, std::string>& params)
{
    if (params.count(5) == 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    dlink::Pairs cur{{"sounddblevel", ""}};
    int ret = GetParams(dlink::kAudioDetPage, cur);
    if (ret != 0) {
        return ret;
    }
    if (!dlink::SetIfDiffers(cur, "sounddblevel", Dcs2SoundDbLevel(params.at(5)))) {
        return 0;
    }
    ret = SetParams(dlink::kAudioDetPage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set ad params failed.\n");
    }
    return ret;
}
