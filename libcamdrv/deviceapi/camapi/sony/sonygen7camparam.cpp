// SONYAPI_GEN7: the camera parameters (time server, image flip, day/night of the infrared cut
// filter, on-screen time stamp of every stream) and the zoom and focus steps.
#include "deviceapi/camapi/sony/sonycamsettings.h"
#include "deviceapi/camapi/sony/sonygen7api.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/parampage.h"
#include "deviceapi/kit/requestoptions.h"

namespace {

const uint32_t kGen7MaskNtp = 0x01;
const uint32_t kGen7MaskRotation = 0x08;
const uint32_t kGen7MaskExposure = 0x20;
const uint32_t kGen7MaskOsd = 0x40;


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
    return sony::SetNtp(*this, profile, 2);
}

int SONYAPI_GEN7::SetCamParamImage(const DevParamProfile& profile)
{
    std::string flip;
    sony::FlipText(profile.Rotation, flip);
    kit::ParamEdit edit(*this, sony::InquiryPage("camera", "camera.cgi"));
    edit.Want("Eflip", flip);
    return edit.Commit(kit::WaitAfterChange(2));
}

int SONYAPI_GEN7::SetCamParamExpMode(const DevParamProfile& profile)
{
    return sony::SetIrCut(*this, profile.ExposureMode);
}

int SONYAPI_GEN7::SetCamParamTimeStamp(const DevParamProfile& profile)
{
    return sony::SetTimeStamp(*this, profile, m_DevCap.GetMultiStmCnt(), true);
}

int SONYAPI_GEN7::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    // Values the camera has no text for are refused before anything is written.
    std::string text;
    std::string manual;
    if (((mask & kGen7MaskRotation) && !sony::FlipText(profile.Rotation, text)) ||
        ((mask & kGen7MaskExposure) && !sony::IrCutTexts(profile.ExposureMode, text, manual))) {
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
