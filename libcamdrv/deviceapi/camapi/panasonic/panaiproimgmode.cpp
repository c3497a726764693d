// The i-PRO driver's picture side of a stream profile: video input standard, image capture
// mode and aspect, the JPEG size before leaving the 3-megapixel mode, and a fisheye camera's
// view pattern and mounting.
#include <map>
#include <string>

#include "deviceapi/camapi/panasonic/panaiprolog.h"
#include "deviceapi/camapi/panasonic/panasoniciproapi.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {

bool PanaIProStartsWith(const std::string& text, const std::string& head)
{
    return text.compare(0, head.size(), head) == 0;
}

bool PanaIProHas(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string PanaIProReadValue(const std::map<std::string, std::string>& read, const std::string& key)
{
    const auto it = read.find(key);
    return it == read.end() ? std::string() : it->second;
}

}  // namespace

std::string PanasonicIProAPI::GetImgModeText(const std::string& fov)
{
    if (fov.empty()) {
        return "1.3m";
    }
    if (m_DevCap.IsApiSpecified("9M_FISHEYE")) {
        return PanaIProStartsWith(fov, "4M") ? "4m" : "9m";
    }
    if (m_DevCap.IsApiSpecified("5M_FISHEYE")) {
        return "5m";
    }
    if (m_DevCap.IsApiSpecified("SET_VGAD1_IMG_MODE")) {
        return PanaIProStartsWith(fov, "VGA") ? "vga" : PanaIProStartsWith(fov, "D1") ? "d1" : "1.3m";
    }
    if (PanaIProStartsWith(fov, "2 mega")) {
        return "2m";
    }
    if (PanaIProStartsWith(fov, "3 mega")) {
        return "3m";
    }
    return "1.3m";
}

std::string PanasonicIProAPI::GetImgSvgaText(const std::string& fov)
{
    return fov == "4:3 (800x600)" || PanaIProHas(fov, "(800x600) [4:3]") ? "1" : "0";
}

std::string PanasonicIProAPI::GetImgRatioText(const std::string& fov, const std::string& recReso)
{
    if (PanaIProHas(fov, "16:9")) {
        return "16_9";
    }
    if (PanaIProHas(fov, "4:3")) {
        return "4_3";
    }
    return GetAspectRatioText(recReso);
}

std::string PanasonicIProAPI::GetImgFpsText(const std::string& fov)
{
    if (PanaIProHas(fov, "30fps")) {
        return "30";
    }
    if (PanaIProHas(fov, "60fps")) {
        return "60";
    }
    if (PanaIProHas(fov, "25fps")) {
        return "25";
    }
    return "";
}

std::string PanasonicIProAPI::GetMountTypeText(int mountType)
{
    static const kit::ValueMap kMounts{{0, "ceiling"}, {1, "wall"}};
    return kMounts.ToCam(mountType);
}

std::string PanasonicIProAPI::GetAnalogInputText(int tvStd)
{
    static const kit::ValueMap kAnalog{{1, "ntsc"}, {2, "PAL"}};
    return kAnalog.ToCam(tvStd);
}

std::string PanasonicIProAPI::GetVideoInputText(int tvStd)
{
    static const kit::ValueMap kInput{{1, "ntsc"}, {2, "pal"}};
    return kInput.ToCam(tvStd);
}

std::string PanasonicIProAPI::GetFisheyePatternText(const std::string& fov)
{
    static const kit::ValueMap kPatterns = kit::ValueMap::Texts({
        {"3M Original View [4:3]", "3m_fisheye"},
        {"1.3M Original View [4:3]", "1.3m_fisheye"},
        {"2M Double Panorama [16:9]", "wpanorama"},
        {"1M Double Panorama [16:9]", "1m_wpanorama"},
        {"1.3M Quad PTZ [4:3]", "ptz_4"},
        {"1.3M Single PTZ [4:3]", "ptz_1"},
        {"2M Panorama [16:9]", "panorama"},
        {"1M Panorama [16:9]", "1m_panorama"},
        {"4M Original View", "fisheye"},
        {"Original View", "fisheye"},
        {"9M Original View", "fisheye"},
        {"Double Panorama", "wpanorama"},
        {"Panorama", "panorama"},
        {"Single PTZ", "ptz_1"},
        {"Quad PTZ", "ptz_4"},
        {"Original View + Double Panorama", "double_2_f"},
        {"Original View + Quad PTZ", "double_f_4"},
        {"Original View + Panorama", "double_1_f"},
    });
    return kPatterns.TextToCam(fov);
}

int PanasonicIProAPI::SyncTvStd(int tvStd)
{
    std::string current;
    int ret = GetParam("get_capability", "video_server.basic.analog_input.supported", current, "=");
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    if (current == GetAnalogInputText(tvStd)) {
        return 0;
    }
    ret = SetParam("set_imgmode", "video_input", GetVideoInputText(tvStd));
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "SetStream failed. RetDevApi=%d\n", ret);
        return ret;
    }
    kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    return 0;
}

int PanasonicIProAPI::ModifyMjpegReso(const std::map<std::string, std::string>& read, const std::string& fov)
{
    if (PanaIProReadValue(read, "IMAGESELECT") == "3m" && GetImgModeText(fov) == "1.3m") {
        return SetParam("setdata", "LIVESIZE", "640");
    }
    return 0;
}

int PanasonicIProAPI::SetImageMode(const std::map<std::string, std::string>& read, const std::string& fov,
                                   const std::string& recReso, int mountType)
{
    std::map<std::string, std::string> changes;
    const kit::WaitAfterChange activation(m_DevCap.GetActivateTime());
    if (m_DevCap.GetNativeDewarpType() != 0) {
        const std::string pattern = GetFisheyePatternText(fov);
        const std::string layout = GetMountTypeText(mountType);
        const std::string readMode = PanaIProReadValue(read, "FISHEYE_IMAGEMODE");
        const std::string readLayout = PanaIProReadValue(read, "FISHEYE_UPSIDEDOWN");
        int ret = 0;
        if (m_DevCap.IsApiSpecified("9M_FISHEYE")) {
            // Written on every call: this camera's current view is not compared.
            changes = {{"IMG_MODE", GetImgModeText(fov)}, {"IMG_PATTERN", pattern}, {"LAYOUT", layout}};
            ret = SetParams("setdata", changes);
        } else if (m_DevCap.IsApiSpecified("5M_FISHEYE")) {
            if (readMode == pattern && readLayout == layout) {
                return 0;
            }
            changes = {{"IMG_MODE", GetImgModeText(fov)}, {"IMG_PATTERN", pattern}, {"LAYOUT", layout}};
            ret = SetParams("setdata", changes);
            if (ret != 0) {
                DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Set mode & ratio failed. RetDevApi=%d\n", ret);
            }
            activation();
            return ret;
        } else {
            if (readMode.empty() || readLayout.empty() || (readMode == pattern && readLayout == layout)) {
                return 0;
            }
            changes = {{"img_pattern", pattern}, {"layout", layout}};
            ret = SetParams("set_imgmode", changes);
        }
        if (ret != 0) {
            DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Set mode & ratio failed. RetDevApi=%d\n", ret);
        }
        return ret;
    }

    bool blSleep = false;
    const std::string readSelect = PanaIProReadValue(read, "IMAGESELECT");
    const std::string mode = GetImgModeText(fov);
    if (!readSelect.empty() && readSelect != mode) {
        changes["img_mode"] = mode;
        blSleep = true;
    }
    bool blChanged = blSleep;
    if (m_DevCap.IsApiSpecified("SET_FOV_IMG_SVGA")) {
        const std::string svga = GetImgSvgaText(fov);
        if (PanaIProReadValue(read, "IMAGESVGA") != svga) {
            changes["img_svga"] = svga;
            blChanged = true;
        }
    }
    const std::string readRatio = PanaIProReadValue(read, "IMAGERATIO");
    const std::string ratio = GetImgRatioText(fov, recReso);
    if (!readRatio.empty() && readRatio != ratio) {
        changes["imgratio"] = ratio;
        blChanged = true;
    }
    if (m_DevCap.IsApiSpecified("SET_FOV_IMG_FPS")) {
        const std::string fps = GetImgFpsText(fov);
        if (PanaIProReadValue(read, "IMAGEFPS") != fps) {
            // An empty mode frame rate counts as a change but leaves the key out of the request.
            changes["img_fps"] = fps;
            blChanged = true;
        }
    }
    if (!blChanged) {
        return 0;
    }
    const int ret = SetParams("set_imgmode", changes);
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Set mode & ratio failed. RetDevApi=%d\n", ret);
    }
    if (blSleep) {
        activation();
    }
    return ret;
}
