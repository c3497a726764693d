// The field of view of the generation-8 cameras: a camera-wide parameter whose name and values
// differ by camera family (crop size, mode, options, fisheye crop), chosen by quirk flags.
#include <iterator>

#include "deviceapi/camapi/vivotek/vivotek8api.h"
#include "deviceapi/camapi/vivotek/vivotek8page.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/retcamapi.h"

namespace {

const kit::ValueMap kVivo8FovCropSizes = kit::ValueMap::Texts({{"5-Megapixel (4:3) (MAX 10fps)", "2560x1920"},
                                                               {"3-Megapixel (4:3) (MAX 20fps)", "2048x1536"},
                                                               {"2-Megapixel (4:3) (MAX 30fps)", "1600x1200"},
                                                               {"1080P Full HD (16:9) (MAX 30fps)", "1920x1080"},
                                                               {"720P HD (16:9) (MAX 60fps)", "1280x720"},
                                                               {"Original View", "2560x1920"},
                                                               {"1080p mode", "1920x1080"}});
const kit::ValueMap kVivo8FovModes = kit::ValueMap::Texts({{"3-Megapixel (4:3) (MAX 20fps)", "0"},
                                                           {"3-Megapixel (4:3) (MAX 30fps)", "0"},
                                                           {"5-Megapixel (4:3) (MAX 30fps)", "0"},
                                                           {"5-Megapixel (4:3) (MAX 25fps)", "0"},
                                                           {"5-Megapixel (4:3) (MAX 15fps)", "0"},
                                                           {"1080P (16:9) (MAX 30fps)", "1"},
                                                           {"1080P Full HD (16:9) (MAX 30fps)", "1"},
                                                           {"1080P Full HD (16:9) (MAX 60fps)", "1"},
                                                           {"960P (4:3) (MAX 30fps)", "0"},
                                                           {"720P HD (16:9) (MAX 30fps)", "1"},
                                                           {"720P (16:9) (MAX 45fps)", "1"},
                                                           {"Dual Stream (Max. 30fps)", "0"},
                                                           {"Single Stream (Max. 60fps)", "2"},
                                                           {"Video Rotation (Max. 30fps)", "1"}});
const kit::ValueMap kVivo8FovOptions = kit::ValueMap::Texts({{"Full HD (MAX1080P 30fps)", "quality"},
                                                             {"Exceptional frame rate (720P 60fps)", "framerate"},
                                                             {"Video quality first (MAX 15fps)", "quality"},
                                                             {"Video frame rate first (Max. 800x600)", "framerate"}});
const char kVivo8DefaultCrop[] = "2560x1920";
const char kVivo8FisheyeCrop[] = "1952x1944";

}  // namespace

std::string Vivotek8API::FovToCropSize(const std::string& fov)
{
    return kVivo8FovCropSizes.TextToCam(fov);
}

std::string Vivotek8API::FovToModeValue(const std::string& fov)
{
    return kVivo8FovModes.TextToCam(fov);
}

std::string Vivotek8API::FovToOptionsValue(const std::string& fov)
{
    return kVivo8FovOptions.TextToCam(fov);
}

std::string Vivotek8API::GetFovIndex(const std::string& fov) const
{
    const std::list<std::string> list =
        m_DevCap.GetNativeDewarpType() == 5 ? m_DevCap.GetVideoModeList() : m_DevCap.GetFovList();
    int index = 0;
    for (const std::string& name : list) {
        if (name == fov) {
            return std::to_string(index);
        }
        ++index;
    }
    return "";
}

int Vivotek8API::ReadChannelParam(const std::string& suffix, std::string& value)
{
    kit::ParamEdit edit(*this, vivo8::ParamPage(m_HttpParam.httpVersion));
    return edit.Current(GetParamPrefix("videoin", 0, true) + suffix, value);
}

int Vivotek8API::ReadChannelParamByName(const std::string& name, std::string& value)
{
    kit::ParamEdit edit(*this, vivo8::ParamPage(m_HttpParam.httpVersion));
    return edit.Current(name, value);
}

int Vivotek8API::GetTvStandard(std::string& value)
{
    const int ret = ReadChannelParam("_cmosfreq", value);
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_NOTICE, "Failed to get tv standard. [%d]\n", ret);
    }
    return ret;
}

int Vivotek8API::GetCropSize(std::string& value)
{
    const int ret = ReadChannelParam("_crop_size", value);
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to get crop size. [%d]\n", ret);
    }
    return ret;
}

int Vivotek8API::GetFovByMode(std::string& value)
{
    const int ret = ReadChannelParam("_mode", value);
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to get fov by mode. [%d]\n", ret);
    }
    return ret;
}

int Vivotek8API::GetFovByOptions(std::string& value)
{
    const int ret = ReadChannelParam("_options", value);
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to get fov options. [%d]\n", ret);
    }
    return ret;
}

int Vivotek8API::SetCropSize(const std::string& size)
{
    kit::ParamEdit edit(*this, vivo8::ParamPage(m_HttpParam.httpVersion));
    edit.Want(GetParamPrefix("videoin", 0, true) + "_crop_size", size);
    return edit.Commit(kit::WaitAfterChange(15));
}

int Vivotek8API::SetFovByCropSize(const std::string& fov)
{
    const std::string size = FovToCropSize(fov);
    return SetCropSize(size.empty() ? kVivo8DefaultCrop : size);
}

int Vivotek8API::SetFovByMode(const std::string& fov)
{
    const std::string value = m_DevCap.IsApiSpecified("FOV_BY_ORDER") ? GetFovIndex(fov) : FovToModeValue(fov);
    if (value.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string key = GetParamPrefix("videoin", 0, true) + "_mode";
    kit::ParamEdit edit(*this, vivo8::ParamPage(m_HttpParam.httpVersion));
    std::string old;
    int ret = edit.Current(key, old);
    if (ret != 0 || old == value) {
        return ret;
    }
    // Switching into or out of video rotation restarts the camera's video pipeline.
    int seconds = 3;
    int configured = 0;
    if (m_DevCap.IsApiSpecified("SET_FOV_VIDEO_ROTATION") && (old == "1" || value == "1")) {
        seconds = 80;
    } else if (m_DevCap.GetApiSpecifiedVal("SET_FOV_TIME", configured) && configured > 0) {
        seconds = configured;
    } else if (m_DevCap.IsApiSpecified("SET_FOV_SLEEP_LONGER_15")) {
        seconds = 15;
    } else if (m_DevCap.IsApiSpecified("SET_FOV_SLEEP_LONGER_20")) {
        seconds = 20;
    } else if (m_DevCap.IsApiSpecified("SET_FOV_SLEEP_LONGER_30")) {
        seconds = 30;
    } else if (m_DevCap.IsApiSpecified("SET_FOV_SLEEP_LONGER")) {
        seconds = 10;
    }
    edit.Want(key, value);
    return edit.Commit(kit::WaitAfterChange(seconds));
}

int Vivotek8API::SetFovByOptions(const std::string& fov)
{
    const std::string value = FovToOptionsValue(fov);
    const int activate = m_DevCap.GetActivateTime();
    kit::ParamEdit edit(*this, vivo8::ParamPage(m_HttpParam.httpVersion));
    edit.Want(GetParamPrefix("videoin", 0, true) + "_options", value.empty() ? "quality" : value);
    return edit.Commit(kit::WaitAfterChange(activate >= 1 ? activate : 3));
}

int Vivotek8API::CheckFov(const std::string& fov, bool& blChanged)
{
    const bool crop = m_DevCap.IsApiSpecified("SET_FOV_CROP_SIZE");
    const bool mode = m_DevCap.IsApiSpecified("SET_FOV_MODE");
    const bool options = m_DevCap.IsApiSpecified("SET_FOV_OPTIONS");
    const bool fisheye = m_DevCap.IsApiSpecified("SET_FOV_FISHEYE");
    std::string current;
    int ret = 0;
    if (crop || fisheye) {
        ret = GetCropSize(current);
    } else if (mode) {
        ret = GetFovByMode(current);
    } else if (options) {
        ret = GetFovByOptions(current);
    } else {
        return 0;
    }
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_NOTICE, "Failed to get fov info. [%d]\n", ret);
        return ret;
    }
    std::string wanted;
    if (crop) {
        wanted = FovToCropSize(fov);
        if (wanted.empty()) {
            wanted = kVivo8DefaultCrop;
        }
    } else if (mode) {
        wanted = m_DevCap.IsApiSpecified("FOV_BY_ORDER") ? GetFovIndex(fov) : FovToModeValue(fov);
    } else if (options) {
        wanted = FovToOptionsValue(fov);
        if (wanted.empty()) {
            wanted = "quality";
        }
    } else {
        wanted = kVivo8FisheyeCrop;
    }
    if (wanted != current) {
        blChanged = true;
    }
    return 0;
}

int Vivotek8API::SetFov(const std::string& fov)
{
    if (m_DevCap.IsApiSpecified("SET_FOV_CROP_SIZE")) {
        return SetFovByCropSize(fov);
    }
    if (m_DevCap.IsApiSpecified("SET_FOV_MODE")) {
        return SetFovByMode(fov);
    }
    if (m_DevCap.IsApiSpecified("SET_FOV_OPTIONS")) {
        return SetFovByOptions(fov);
    }
    if (m_DevCap.IsApiSpecified("SET_FOV_FISHEYE")) {
        return SetCropSize(kVivo8FisheyeCrop);
    }
    return 0;
}
