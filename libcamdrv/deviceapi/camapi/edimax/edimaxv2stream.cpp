// Second-generation Edimax driver: the recording stream's settings on the image streams I0,
// I1 and I2, with the camera's RTSP service switched on.
#include "deviceapi/camapi/edimax/edimaxv2api.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {
const kit::ValueMap kEdimax2I0 = kit::ValueMap::Texts({{"1", "0"}, {"2", "1"}, {"3", "2"}, {"4", "3"}, {"5", "4"}});
const kit::ValueMap kEdimax2I1 = kit::ValueMap::Texts({{"1", "13"}, {"2", "11"}, {"3", "9"}, {"4", "7"}, {"5", "5"}});
const kit::ValueMap kEdimax2I2 = kit::ValueMap::Texts({{"1", "38"}, {"2", "36"}, {"3", "34"}, {"4", "32"}, {"5", "29"}});
const int kEdimax2StreamPauseSec = 2;

void Edimax2Pause(int seconds)
{
    kit::WaitAfterChange pause(seconds);
    pause();
}

bool Edimax2RtspFormModel(const std::string& model)
{
    return model == "IC-3010" || model == "IC-3010Wg";
}

// 0 for 0 and for an unexpected reply: the forms answer with a page the driver does not read.
int Edimax2FormResult(int ret)
{
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;
}
}  // namespace

std::string EDIMAXAPI_V2::GetI0Compression(const std::string& quality)
{
    return kEdimax2I0.TextToCam(quality);
}

std::string EDIMAXAPI_V2::GetI1Compression(const std::string& quality)
{
    return kEdimax2I1.TextToCam(quality);
}

std::string EDIMAXAPI_V2::GetI2Compression(const std::string& quality)
{
    return kEdimax2I2.TextToCam(quality);
}

int EDIMAXAPI_V2::SetPixelMode(bool blLarge)
{
    return Edimax2FormResult(
        kit::Get(*this, std::string("/form/enet?enet_source=avs.asp&enet_avs_pixel_mode=") + (blLarge ? "1" : "0")));
}

int EDIMAXAPI_V2::SetStmProfile(STM_PROFILE& profile)
{
    const STM_SETTING& rec = profile.RecStm;
    const int ctrl = rec.BitrateCtrl;
    if (profile.VdoType != VDO_TYPE_MJPEG &&
        !((profile.VdoType == VDO_TYPE_MPEG4 || profile.VdoType == VDO_TYPE_H264) && profile.StmType == STM_TYPE_RTSP)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    // A quality outside the camera's tables would blank its compressions: refused first.
    if (ctrl == 1 && !rec.Quality.empty() && GetI0Compression(rec.Quality).empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string model = m_DevCap.GetModel();
    int ret = 0;
    if (profile.VdoType != VDO_TYPE_MJPEG) {
        if (Edimax2RtspFormModel(model)) {
            ret = Edimax2FormResult(
                kit::Get(*this, "/form/enet?enet_source=lan.asp&enet_rtspEnable=Yes&enet_rtspPath=KorvStream"));
            if (ret != 0) {
                return ret;
            }
            Edimax2Pause(5);
        } else {
            if ((ret = SetParam("Network.RTSP.Enable", "1")) != 0) {
                return ret;
            }
            Edimax2Pause(10);
        }
    }
    const bool blH264 = (m_DevCap.GetVdoTypeCap() & 0x4) != 0;
    ParamMap i0{{"root.Image.I0.Appearance.Resolution", ""}};
    ParamMap i1{{"root.Image.I1.Appearance.Resolution", ""}, {"root.Image.I1.Appearance.stats", ""}};
    ParamMap i2{{"root.Image.I2.Appearance.Resolution", ""}};
    if (ctrl == 1) {
        i0["root.Image.I0.Appearance.Compression"];
        i1["root.Image.I1.Appearance.compression"];
        i2["root.Image.I2.Appearance.compression"];
    } else if (ctrl == 2) {
        i1["root.Image.I1.Appearance.bitrate"];
    }
    if ((ret = GetParams("Image.I0.Appearance", i0)) != 0 || (ret = GetParams("Image.I1.Appearance", i1)) != 0 ||
        (blH264 && (ret = GetParams("Image.I2.Appearance", i2)) != 0)) {
        return ret;
    }
    if ((ret = GetParam("Image.I0.Stream", "Image.I0.Stream.FPS", i0["Image.I0.Stream.FPS"])) != 0 ||
        (ret = GetParam("Image.I1.Stream", "Image.I1.Stream.FPS", i1["Image.I1.Stream.FPS"])) != 0) {
        return ret;
    }
    i2["Image.I2.Stream.FPS"];
    if (blH264 && (ret = GetParam("Image.I2.Stream", "Image.I2.Stream.FPS", i2["Image.I2.Stream.FPS"])) != 0) {
        return ret;
    }
    bool blChanged = false;
    if (!rec.Reso.empty()) {
        if (model.rfind("IC-30", 0) == 0) {
            const int width = TextToInt(rec.Reso.substr(0, rec.Reso.find('x')));
            if ((ret = SetPixelMode(width >= 1024)) != 0) {
                return ret;
            }
        }
        std::string& r0 = i0["root.Image.I0.Appearance.Resolution"];
        std::string& r1 = i1["root.Image.I1.Appearance.Resolution"];
        std::string& r2 = i2["root.Image.I2.Appearance.Resolution"];
        if (!(rec.Reso == r0 && rec.Reso == r1 && rec.Reso == r2)) {
            r0 = r1 = r2 = rec.Reso;
            blChanged = true;
        }
    }
    if (ctrl == 1 || ctrl == 2) {
        const char* stats = ctrl == 1 ? "compression" : "bitrate";
        if (i1["root.Image.I1.Appearance.stats"] != stats) {
            i1["root.Image.I1.Appearance.stats"] = ctrl == 1 ? "1" : "0";
            blChanged = true;
        } else {
            i1.erase("root.Image.I1.Appearance.stats");
        }
    }
    if (ctrl == 1 && !rec.Quality.empty()) {
        const std::string c0 = GetI0Compression(rec.Quality);
        const std::string c1 = GetI1Compression(rec.Quality);
        const std::string c2 = GetI2Compression(rec.Quality);
        if (!(i0["root.Image.I0.Appearance.Compression"] == c0 && i1["root.Image.I1.Appearance.compression"] == c1 &&
              i2["root.Image.I2.Appearance.compression"] == c2)) {
            // The camera lists the later streams' key in lower case and takes it capitalised.
            i1.erase("root.Image.I1.Appearance.compression");
            i2.erase("root.Image.I2.Appearance.compression");
            i0["root.Image.I0.Appearance.Compression"] = c0;
            i1["root.Image.I1.Appearance.Compression"] = c1;
            i2["root.Image.I2.Appearance.Compression"] = c2;
            blChanged = true;
        }
    } else if (ctrl == 2) {
        const std::string wanted = std::to_string(static_cast<int64_t>(rec.Cbr) * 1000);
        if (i1["root.Image.I1.Appearance.bitrate"] != wanted) {
            i1["root.Image.I1.Appearance.bitrate"] = wanted;
            blChanged = true;
        }
    }
    if (!rec.Fps.empty()) {
        std::string& f0 = i0["Image.I0.Stream.FPS"];
        std::string& f1 = i1["Image.I1.Stream.FPS"];
        std::string& f2 = i2["Image.I2.Stream.FPS"];
        if (!(rec.Fps == f0 && rec.Fps == f1 && rec.Fps == f2)) {
            f0 = f1 = f2 = rec.Fps;
            blChanged = true;
        }
    }
    if (blChanged) {
        if ((ret = SetParams(i0)) != 0) {
            return ret;
        }
        Edimax2Pause(kEdimax2StreamPauseSec);
        if ((ret = SetParams(i1)) != 0) {
            return ret;
        }
        Edimax2Pause(kEdimax2StreamPauseSec);
        if (blH264) {
            if ((ret = SetParams(i2)) != 0) {
                return ret;
            }
            Edimax2Pause(kEdimax2StreamPauseSec);
        }
        Edimax2Pause(kEdimax2StreamPauseSec);
    }
    SaveStmProfileParams(profile);
    return 0;
}
