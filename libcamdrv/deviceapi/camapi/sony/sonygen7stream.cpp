// SONYAPI_GEN7: the stream profile (video standard, aspect and operation mode, wide dynamic
// range, then every used stream's codec, size, frame rate and quality in one "camera.cgi" write).
#include "deviceapi/camapi/sony/sonybitrate.h"
#include "deviceapi/camapi/sony/sonygen7api.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/parampage.h"
#include "commonutils.h"
#include "utils/textint.h"

namespace {

struct Gen7FovRow {
    const char* fov;
    const char* aspect;
    const char* mode;
};

const Gen7FovRow kGen7FovRows[] = {
    {"4K Multi streaming(4:3)", "4_3", "4kmultiinstance"},
    {"4K Multi streaming(16:9)", "16_9", "4kmultiinstance"},
    {"4K 30fps(4:3)", "4_3", "4khighframerate"},
    {"4K 30fps(16:9)", "16_9", "4khighframerate"},
    {"4K 25fps(4:3)", "4_3", "4khighframerate"},
    {"4K 25fps(16:9)", "16_9", "4khighframerate"},
    {"Intelligent cropping(Full HD)(4:3)", "4_3", "fhdcropping"},
    {"Intelligent cropping(Full HD)(16:9)", "16_9", "fhdcropping"},
    {"Intelligent cropping(VGA)(4:3)", "4_3", "vgacropping"},
    {"Intelligent cropping(VGA)(16:9)", "16_9", "vgacropping"},
    {"Evidence shot(3:2)", "3_2", "fullsize"},
};

const Gen7FovRow* Gen7FovRowOf(const std::string& fov)
{
    for (const Gen7FovRow& row : kGen7FovRows) {
        if (fov == row.fov) {
            return &row;
        }
    }
    return nullptr;
}

std::string Gen7CodecText(int vdoType)
{
    return vdoType == VDO_TYPE_MJPEG ? "jpeg" : vdoType == VDO_TYPE_H264 ? "h264" : "";
}

std::string Gen7FpsText(const STM_ELEMENT& e)
{
    switch (TextToInt(e.Fps)) {
    case 1:
        return e.Reso == "5472x3648" ? "1.3" : "1";
    case 2:
        return e.TvStandard == 2 ? "2.1" : "2.5";
    case 3:
        return e.TvStandard == 2 ? "2.8" : "3.3";
    case 4:
        return "4.2";
    case 8:
        return "8.3";
    case 12:
        return "12.5";
    default:
        return e.Fps;
    }
}

bool Gen7QualityKnown(const STM_ELEMENT& e)
{
    // Bit rates come from the ladder only for the five quality levels.
    return e.BitrateCtrl == 2 || e.VdoType == VDO_TYPE_MJPEG ||
           (e.Quality.size() == 1 && e.Quality[0] >= '1' && e.Quality[0] <= '5');
}

void Gen7WantStream(DeviceAPI& api, kit::ParamEdit& edit, const STM_ELEMENT& e)
{
    const std::string n = std::to_string(e.StmNo);
    const bool blJpeg = e.VdoType == VDO_TYPE_MJPEG;
    edit.Want("ImageCodec" + n, Gen7CodecText(e.VdoType));
    edit.Want("CBR" + n, e.BitrateCtrl == 1 ? "off" : "on");
    edit.Want("ImageSize" + n,
              DPCommonUtils::GetResoWidthStr(e.Reso) + "," + DPCommonUtils::GetResoHeightStr(e.Reso));
    edit.Want("FrameRate" + n, Gen7FpsText(e));
    if (!blJpeg) {
        edit.Want("IFrameInterval" + n, "1");
    }
    if (e.BitrateCtrl == 2) {
        edit.Want("BitRate" + n, std::to_string(e.Cbr));
    } else {
        const std::string target = (blJpeg ? "JpegQuality" : "BitRate") + n;
        edit.Want(target, sony::QualityFromRange(api, target, blJpeg, e.Quality));
    }
}

}  // namespace

int SONYAPI_GEN7::SetVideoStd(int tvStandard)
{
    if (tvStandard == 0) {
        return 0;
    }
    std::string select;
    int ret = sony::GetValue(*this, "system", "VideoStdSoftwareSelect", select);
    if (ret != 0 || select != "1") {
        return ret;
    }
    std::string current;
    ret = sony::GetValue(*this, "camera", "VideoStd", current);
    if (ret != 0) {
        return ret;
    }
    const std::string wanted = tvStandard == 1 ? "ntsc" : "pal";
    if (current == wanted) {
        return 0;
    }
    ret = sony::Command(*this, "camera.cgi", {{"VideoStd", wanted}});
    if (ret == 0) {
        kit::WaitAfterChange(20)();
    }
    return ret;
}

int SONYAPI_GEN7::SetOperationMode(const std::string& fov)
{
    const Gen7FovRow* row = Gen7FovRowOf(fov);
    if (row == nullptr) {
        return 0;
    }
    kit::ParamEdit edit(*this, sony::InquiryPage("camera", "camera.cgi"));
    edit.Want("CameraAspect", row->aspect).Want("OperationMode", row->mode);
    return edit.Commit(kit::WaitAfterChange(2));
}

int SONYAPI_GEN7::SetWDROff()
{
    kit::ParamEdit edit(*this, sony::InquiryPage("camera", "camera.cgi"));
    edit.Want("WideDynamicRangeMode", "off");
    return edit.Commit(kit::WaitAfterChange(2));
}

int SONYAPI_GEN7::SetStmProfile(STM_PROFILE& profile)
{
    const STM_ELEMENT elements[] = {STM_ELEMENT(0, profile), STM_ELEMENT(1, profile), STM_ELEMENT(2, profile)};
    const bool used[] = {true, NeedSetLiveStm(profile), NeedSetMobileStm(profile)};
    // Values the camera has no text for are refused before anything is written.
    if (Gen7CodecText(profile.VdoType).empty() || (!profile.Fov.empty() && Gen7FovRowOf(profile.Fov) == nullptr)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    for (int i = 0; i < 3; ++i) {
        if (used[i] && !Gen7QualityKnown(elements[i])) {
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    int ret = SetVideoStd(profile.TvStandard);
    if (ret == 0) {
        ret = SetOperationMode(profile.Fov);
    }
    if (ret == 0) {
        ret = SetWDROff();
    }
    if (ret != 0) {
        return ret;
    }
    kit::ParamEdit edit(*this, sony::InquiryPage("camera", "camera.cgi"));
    ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    for (int i = 0; i < 3; ++i) {
        if (used[i]) {
            Gen7WantStream(*this, edit, elements[i]);
        }
    }
    ret = edit.Commit(kit::WaitAfterChange(5));
    if (ret != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}
