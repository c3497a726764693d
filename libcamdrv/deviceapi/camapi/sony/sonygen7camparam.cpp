// SONYAPI_GEN7: the camera parameters (time server, image flip, day/night of the infrared cut
// filter, on-screen time stamp of every stream) and the zoom and focus steps.
#include <algorithm>

#include "deviceapi/camapi/sony/sonygen7api.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/parampage.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/dputils.h"

namespace {

const uint32_t kGen7MaskNtp = 0x01;
const uint32_t kGen7MaskRotation = 0x08;
const uint32_t kGen7MaskExposure = 0x20;
const uint32_t kGen7MaskOsd = 0x40;

const kit::ValueMap kGen7Eflip = {{0, "off"}, {2, "on"}};
const kit::ValueMap kGen7IrMode = {{0, "auto"}, {1, "manual"}, {2, "manual"}};
const kit::ValueMap kGen7IrManual = {{1, "off"}, {2, "on"}};

const kit::LensRow kGen7LensRows[] = {
    {34, "FzMove=zoom,relative,1500", nullptr, nullptr},
    {35, "FzMove=zoom,relative,-1500", nullptr, nullptr},
    {38, "FzMove=focus,relative,1500", nullptr, nullptr},
    {39, "FzMove=focus,relative,-1500", nullptr, nullptr},
    {40, "FzMove=focus,auto,0", nullptr, nullptr},
};
const kit::LensTable kGen7Lens(kGen7LensRows);

}  // namespace

int SONYAPI_GEN7::SetCamParamNTP(const DevParamProfile& profile)
{
    kit::ParamEdit edit(*this, sony::InquiryPage("system", "system.cgi"));
    if (profile.NtpServer == "disable") {
        edit.Want("NtpService", "off");
    } else {
        // Without an address (no route to the camera for this system) nothing is switched.
        const std::string server = GetCamParamNtpServer(profile);
        if (server.empty() || server == "0.0.0.0") {
            return RET_CAMAPI_FAIL;
        }
        edit.Want("NtpService", "on").Want("NtpServer", server);
    }
    return edit.Commit(kit::WaitAfterChange(2));
}

int SONYAPI_GEN7::SetCamParamImage(const DevParamProfile& profile)
{
    kit::ParamEdit edit(*this, sony::InquiryPage("camera", "camera.cgi"));
    edit.Want("Eflip", kGen7Eflip.ToCam(profile.Rotation));
    return edit.Commit(kit::WaitAfterChange(2));
}

int SONYAPI_GEN7::SetCamParamExpMode(const DevParamProfile& profile)
{
    kit::ParamEdit edit(*this, sony::InquiryPage("ircf", "ircf.cgi"));
    std::string manual;
    const int ret = edit.Current("IrCutFilterManual", manual);
    if (ret != 0) {
        return ret;
    }
    edit.Want("IrCutFilterMode", kGen7IrMode.ToCam(profile.ExposureMode));
    if (profile.ExposureMode != 0) {
        edit.Want("IrCutFilterManual", kGen7IrManual.ToCam(profile.ExposureMode));
    }
    return edit.Commit(kit::WaitAfterChange(2));
}

int SONYAPI_GEN7::SetCamParamTimeStamp(const DevParamProfile& profile)
{
    std::string reply;
    int ret = sony::Inquire(*this, "superimpose", reply);
    if (ret != 0) {
        return ret;
    }
    const std::string field = profile.OsdPosition == 0 ? "0" : profile.OsdPosition == 1 ? "1000" : "";
    sony::Pairs changes;
    for (int i = 1; i <= m_DevCap.GetMultiStmCnt(); ++i) {
        const std::string n = std::to_string(i);
        std::string enable;
        std::string format;
        std::string position;
        if (!sony::FindReplyValue(reply, "SiEnableImage" + n, enable) ||
            !sony::FindReplyValue(reply, "SiFormatArea1Image" + n, format) ||
            !sony::FindReplyValue(reply, "SiPositionArea1Image" + n, position)) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
        const std::string wantEnable = profile.OsdEnabled ? "on" : "off";
        if (enable != wantEnable) {
            changes.emplace_back("SiEnableImage" + n, wantEnable);
        }
        if (format != "<datetime>") {
            changes.emplace_back("SiFormatArea1Image" + n, "<datetime>");
        }
        // Only the second of the three fields is the camera's vertical place; a shorter value
        // is not one the driver knows.
        const std::vector<std::string> fields = String2StrVector(position, ",");
        if (!field.empty() && fields.size() >= 3 && fields[1] != field) {
            changes.emplace_back("SiPositionArea1Image" + n, fields[0] + "," + field + "," + fields[2]);
        }
    }
    if (changes.empty()) {
        return 0;
    }
    std::sort(changes.begin(), changes.end());
    ret = sony::Command(*this, "superimpose.cgi", changes, "<>");
    if (ret == 0) {
        kit::WaitAfterChange(2)();
    }
    return ret;
}

int SONYAPI_GEN7::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    // Values the camera has no text for are refused before anything is written.
    if (((mask & kGen7MaskRotation) && !kGen7Eflip.HasCode(profile.Rotation)) ||
        ((mask & kGen7MaskExposure) && !kGen7IrMode.HasCode(profile.ExposureMode))) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    int ret = 0;
    if ((mask & kGen7MaskNtp) && (ret = SetCamParamNTP(profile)) != 0) {
        return ret;
    }
    if ((mask & kGen7MaskRotation) && (ret = SetCamParamImage(profile)) != 0) {
        return ret;
    }
    if ((mask & kGen7MaskExposure) && (ret = SetCamParamExpMode(profile)) != 0) {
        return ret;
    }
    if ((mask & kGen7MaskOsd) && (ret = SetCamParamTimeStamp(profile)) != 0) {
        return ret;
    }
    return 0;
}

int SONYAPI_GEN7::LensPTZ(int cmd, int)
{
    std::string text;
    const int ret = kGen7Lens.StepText(*this, cmd, -1, text);
    if (ret != 0) {
        return ret;
    }
    return kit::Get(*this, "/command/focuszoom.cgi?" + text, kit::RequestOptions().Timeout(10).CredFirst(true));
}
