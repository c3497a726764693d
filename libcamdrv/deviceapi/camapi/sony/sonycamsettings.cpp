// The shared Sony camera settings.
#include "deviceapi/camapi/sony/sonycamsettings.h"

#include <algorithm>
#include <map>
#include <vector>

#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/parampage.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/dputils.h"

namespace sony {

namespace {

const kit::ValueMap kSonyEflip = {{0, "off"}, {2, "on"}};
const kit::ValueMap kSonyIrMode = {{0, "auto"}, {1, "manual"}, {2, "manual"}};
const kit::ValueMap kSonyIrManual = {{1, "off"}, {2, "on"}};

}  // namespace

bool FlipText(int rotation, std::string& text)
{
    text = kSonyEflip.ToCam(rotation);
    return kSonyEflip.HasCode(rotation);
}

bool IrCutTexts(int exposureMode, std::string& mode, std::string& manual)
{
    mode = kSonyIrMode.ToCam(exposureMode);
    manual = kSonyIrManual.ToCam(exposureMode);
    return kSonyIrMode.HasCode(exposureMode);
}

int SetNtp(DeviceAPI& api, const DevParamProfile& profile, int waitSeconds)
{
    kit::ParamEdit edit(api, InquiryPage("system", "system.cgi"));
    if (profile.NtpServer == "disable") {
        edit.Want("NtpService", "off");
    } else {
        // Without an address of this system for the camera nothing is switched.
        const std::string server = api.GetCamParamNtpServer(profile);
        if (server.empty() || server == "0.0.0.0") {
            return RET_CAMAPI_FAIL;
        }
        edit.Want("NtpService", "on").Want("NtpServer", server);
    }
    return edit.Commit(kit::WaitAfterChange(waitSeconds));
}

int SetIrCut(DeviceAPI& api, int exposureMode)
{
    std::string mode;
    std::string manual;
    if (!IrCutTexts(exposureMode, mode, manual)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    kit::ParamEdit edit(api, InquiryPage("ircf", "ircf.cgi"));
    std::string current;
    const int ret = edit.Current("IrCutFilterManual", current);
    if (ret != 0) {
        return ret;
    }
    edit.Want("IrCutFilterMode", mode);
    if (exposureMode != 0) {
        edit.Want("IrCutFilterManual", manual);
    }
    return edit.Commit(kit::WaitAfterChange(2));
}

int SetTimeStamp(DeviceAPI& api, const DevParamProfile& profile, int count, bool blPosition)
{
    std::string reply;
    int ret = Inquire(api, "superimpose", reply);
    if (ret != 0) {
        return ret;
    }
    const std::string field = profile.OsdPosition == 0 ? "0" : profile.OsdPosition == 1 ? "1000" : "";
    Pairs changes;
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        std::string enable;
        std::string format;
        std::string position;
        if (!FindReplyValue(reply, "SiEnableImage" + n, enable) ||
            !FindReplyValue(reply, "SiFormatArea1Image" + n, format) ||
            (blPosition && !FindReplyValue(reply, "SiPositionArea1Image" + n, position))) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
        const std::string wantEnable = profile.OsdEnabled ? "on" : "off";
        if (enable != wantEnable) {
            changes.emplace_back("SiEnableImage" + n, wantEnable);
        }
        if (format != "<datetime>") {
            changes.emplace_back("SiFormatArea1Image" + n, "<datetime>");
        }
        // The middle of the three fields is the vertical place; a shorter value is left alone.
        const std::vector<std::string> fields = String2StrVector(position, ",");
        if (blPosition && !field.empty() && fields.size() >= 3 && fields[1] != field) {
            changes.emplace_back("SiPositionArea1Image" + n, fields[0] + "," + field + "," + fields[2]);
        }
    }
    if (changes.empty()) {
        return 0;
    }
    std::sort(changes.begin(), changes.end());
    ret = Command(api, "superimpose.cgi", changes, "<>");
    if (ret == 0) {
        kit::WaitAfterChange(2)();
    }
    return ret;
}

int SetAlarmData(DeviceAPI& api, int waitSeconds)
{
    kit::ParamEdit edit(api, InquiryPage("system", "system.cgi"));
    edit.Want("AlarmData", "on");
    return edit.Commit(kit::WaitAfterChange(waitSeconds));
}

int SetAudioIn(DeviceAPI& api, const std::string& codec)
{
    kit::ParamEdit edit(api, InquiryPage("camera", "camera.cgi"));
    edit.Want("AudInCodec", codec).Want("AudioIn", "on");
    return edit.Commit(kit::WaitAfterChange(2));
}

int SetAudioInVolume(DeviceAPI& api, int audioType, int waitSeconds, const std::string& volume)
{
    std::map<std::string, std::string> values = {{"AudInCodec", ""}, {"AudioIn", ""}, {"AudioInVolume", ""}};
    int ret = ReadValues(api, "camera", values);
    if (ret != 0) {
        return ret;
    }
    if (audioType != 2 && audioType != 3) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    bool changed = false;
    if (values["AudioIn"] != "on") {
        values["AudioIn"] = "on";
        values["AudioInVolume"] = volume;
        changed = true;
    }
    const std::string codec = audioType == 2 ? "g711_64" : "g726_32";
    if (values["AudInCodec"] != codec) {
        values["AudInCodec"] = codec;
        changed = true;
    }
    if (!changed) {
        return 0;
    }
    if ((ret = WriteValues(api, "camera.cgi", values)) == 0) {
        const kit::WaitAfterChange wait(waitSeconds);
        wait();
    }
    return ret;
}

int SetJpegMotionWindow(DeviceAPI& api, const std::list<std::string>& jpegResos)
{
    std::string size;
    int ret = GetValue(api, "camera", "JpImageSize", size);
    if (ret != 0) {
        return ret;
    }
    const std::string width = size.substr(0, size.find(','));
    std::string reso;
    for (const std::string& r : jpegResos) {
        if (!width.empty() && r.find(width) != std::string::npos) {
            reso = r;
            break;
        }
    }
    const size_t x = reso.find('x');
    if (x == std::string::npos) {
        return RET_CAMAPI_FAIL;  // no picture size for the window: no window at all
    }
    std::string window;
    GetValue(api, "motiondetection", "Od99Win1", window);  // a failed read: the window is off
    if (window == "on") {
        return 0;
    }
    return Command(api, "motiondetection.cgi",
                   {{"Od99Mode", "mod"},
                    {"Od99Win1", "on"},
                    {"Od99Win1Area", "1,1," + reso.substr(0, x) + "," + reso.substr(x + 1)},
                    {"Od99Win1Mode", "det"},
                    {"PositionMode", "current"}});
}

int SetOd99Params(DeviceAPI& api, int threshold, int size, int timeout, int replyBytes)
{
    std::map<std::string, std::string> values = {
        {"Od99MinObjectSize", ""}, {"Od99ThresholdB", ""}, {"Od99ThresholdG", ""}, {"Od99ThresholdR", ""}};
    const int ret = ReadValues(api, "motiondetection", values, timeout, replyBytes);
    if (ret != 0) {
        return ret;
    }
    if (threshold >= 0) {
        values["Od99ThresholdR"] = values["Od99ThresholdG"] = values["Od99ThresholdB"] = std::to_string(threshold);
    }
    if (size >= 0) {
        values["Od99MinObjectSize"] = size < 35 ? "8,8" : size < 70 ? "32,32" : "64,64";
    }
    // These cameras take the motion values written whole, changed or not.
    return WriteValues(api, "motiondetection.cgi", values);
}

}  // namespace sony
