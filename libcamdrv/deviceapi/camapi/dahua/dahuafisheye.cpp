// DAHUAAPI: the fisheye mount type and dewarp view of the "FishEye" table, and the rotation reset
// that models with a large sensor need before a stream takes a large resolution.
#include <utility>

#include "commonutils.h"
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"

namespace {

const char kFishEyePath[] = "/cgi-bin/configManager.cgi?action=getConfig&name=FishEye";

const kit::ValueMap kPlaceHolder{{0, "1"}, {1, "2"}, {2, "3"}};

const std::pair<const char*, const char*> kCalibrateModes[] = {
    {"Original View", "Original"},
    {"Panorama", "Panorama"},
    {"Panorama(Wall)", "Panorama"},
    {"Double Panorama", "DoublePanorama"},
    {"One Region", "Single"},
    {"Two Region", "TwoEPtzRegion"},
    {"Four Region", "FourEPtzRegion"},
    {"OriginalPlusThreeRegion", "OriginalPlusThreeEPtzRegion"},
};

// Width times height of a "WxH" text; 0 for any other text.
long long Pixels(const std::string& reso)
{
    const int w = DPCommonUtils::GetResoWidth(reso);
    const int h = DPCommonUtils::GetResoHeight(reso);
    return w > 0 && h > 0 ? static_cast<long long>(w) * h : 0;
}

}  // namespace

std::string DAHUAAPI::GetFishEyePlaceHolder(int mountType)
{
    return kPlaceHolder.ToCam(mountType);
}

std::string DAHUAAPI::GetFishEyeCalibrateMode(const std::string& fov)
{
    for (const auto& row : kCalibrateModes) {
        if (fov == row.first) {
            return row.second;
        }
    }
    return "";
}

int DAHUAAPI::GetMountAndDewarpType(std::map<std::string, std::string>& params)
{
    const std::string prefix = "table.FishEye[" + GetChannelIndex(m_Channel) + "].";
    params.clear();
    params[prefix + "PlaceHolder"];
    if (!m_DevCap.IsApiSpecified("FORCE_SET_MOUNT_TYPE")) {
        params[prefix + "CalibrateMode"];
    }
    const int ret = GetParams(kFishEyePath, params, false, 30, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get FishEye param (%d)\n", ret);
    }
    return ret;
}

int DAHUAAPI::SetMountAndDewarpType(int mountType, const std::string& fov)
{
    kit::ParamEdit edit(*this, ConfigPage("FishEye", 30, true));
    int ret = edit.OnMissing(kit::MissingKey::AsEmpty).Read();
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get FishEye param (%d)\n", ret);
        return ret;
    }
    const std::string key = "FishEye[" + GetChannelIndex(m_Channel) + "].";
    // A value outside the tables is no change: the camera keeps its setting.
    const std::string placeHolder = GetFishEyePlaceHolder(mountType);
    if (!placeHolder.empty()) {
        edit.Want(key + "PlaceHolder", placeHolder);
    }
    const std::string mode = GetFishEyeCalibrateMode(fov);
    if (!m_DevCap.IsApiSpecified("FORCE_SET_MOUNT_TYPE") && !mode.empty()) {
        edit.Want(key + "CalibrateMode", mode);
    }
    ret = edit.Commit();
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set FishEye param (%d)\n", ret);
    }
    return ret;
}

int DAHUAAPI::SetRotate0(const STM_ELEMENT& element)
{
    const long long pixels = Pixels(element.Reso);
    // These sensors refuse a large resolution while the image is turned a quarter.
    if (m_DevCap.IsApiSpecified("ROTATE_0") && pixels > 3145727) {
        std::map<std::string, std::string> changes;
        if (FillRotate90Param(changes, 0) == 0) {
            return 0;
        }
        const int ret = WriteConfigChanges(changes, 30);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
        }
        return ret;
    }
    int w = 0;
    int h = 0;
    const bool byReso = m_DevCap.GetApiSpecifiedVals("ROTATE_0_BY_RESO", w, h) && w > 0 && h > 0 &&
                        pixels >= static_cast<long long>(w) * h;
    if ((m_DevCap.IsApiSpecified("ROTATE_0_V2") && pixels > 5038847) || byReso) {
        const int ret = SetRotateV2(0);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Set video rotate failed.\n");
        }
        return ret;
    }
    return 0;
}
