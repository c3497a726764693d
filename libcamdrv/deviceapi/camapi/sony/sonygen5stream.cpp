// SONYAPI_GEN5: the stream profile. Video standard, video out and capture size by the model's
// quirks, then every used stream's codec, size, frame rate and bit rate or quality in one
// "camera.cgi" write.
#include <vector>

#include "deviceapi/camapi/sony/sonygen5api.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/camapi/sony/sonywants.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/parampage.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kGen5Codecs = {{VDO_TYPE_MJPEG, "jpeg"}, {VDO_TYPE_MPEG4, "mpeg4"}, {VDO_TYPE_H264, "h264"}};
const kit::ValueMap kGen5JpegQuality = {{1, "1"}, {2, "3"}, {3, "5"}, {4, "7"}, {5, "9"}};
const kit::ValueMap kGen5VbrBitRate = {{1, "256"}, {2, "512"}, {3, "1024"}, {4, "1536"}, {5, "2048"}};

// "1920x1080" as the camera writes it, "1920,1080"; empty without an "x".
std::string Gen5SizeText(const std::string& reso)
{
    const size_t x = reso.find('x');
    return x == std::string::npos ? "" : reso.substr(0, x) + "," + reso.substr(x + 1);
}

bool Gen5LevelKnown(const std::string& quality)
{
    return quality.size() == 1 && quality[0] >= '1' && quality[0] <= '5';
}

// 1 (16:9) or 2 (4:3) of a field of view, or of the resolution when there is none; 0 for a
// field of view of another shape.
int Gen5Ratio(const std::string& fov, const std::string& reso)
{
    if (!fov.empty()) {
        return fov == "16:9" ? 1 : fov == "4:3" ? 2 : 0;
    }
    const size_t x = reso.find('x');
    const double w = x == std::string::npos ? 0 : TextToInt(reso.substr(0, x));
    const double h = x == std::string::npos ? 0 : TextToInt(reso.substr(x + 1));
    if (h == 0) {
        return 2;
    }
    const double q = w / h;
    const double wide = q > 16.0 / 9 ? q - 16.0 / 9 : 16.0 / 9 - q;
    const double narrow = q > 4.0 / 3 ? q - 4.0 / 3 : 4.0 / 3 - q;
    return wide < narrow ? 1 : 2;
}

}  // namespace

int SONYAPI_GEN5::ForceNtscMode()
{
    kit::ParamEdit edit(*this, sony::InquiryPage("system", "system.cgi"));
    edit.Want("VideoStd", "ntsc");
    return edit.Commit(kit::WaitAfterChange(m_DevCap.GetActivateTime()));
}

int SONYAPI_GEN5::DisableVideoOut()
{
    kit::ParamEdit edit(*this, sony::InquiryPage("system", "system.cgi"));
    edit.Want("VideoOutMode", "ip");
    return edit.Commit();
}

int SONYAPI_GEN5::SetRatioMode(const std::string& fov, const std::string& recReso)
{
    kit::ParamEdit edit(*this, sony::InquiryPage("camera", "camera.cgi"));
    std::string current;
    int ret = edit.Current("VidCapSize", current);
    if (ret != 0) {
        return ret == RET_CAMAPI_KEY_NOT_FOUND ? 0 : ret;  // a camera without capture sizes
    }
    const int ratio = Gen5Ratio(fov, recReso);
    std::string target;
    if (m_DevCap.IsApiSpecified("RATIO_MODE_TYPE1")) {
        target = ratio == 1 ? "1920,1080" : ratio == 2 ? "1920,1440" : "";
    } else if (m_DevCap.IsApiSpecified("RATIO_MODE_TYPE2")) {
        target = ratio == 1 ? "1920,1080" : ratio == 2 ? "2048,1536" : "";
    } else if (m_DevCap.IsApiSpecified("RATIO_MODE_TYPE3")) {
        target = ratio == 1 ? "1280,720" : ratio == 2 ? "1280,960" : "";
    } else {
        target = "1280,1024";
    }
    if (target.empty()) {
        return 0;
    }
    edit.Want("VidCapSize", target);
    return edit.Commit(kit::WaitAfterChange(m_DevCap.GetActivateTime()));
}

int SONYAPI_GEN5::SetVideoStd(int tvStandard)
{
    kit::ParamEdit edit(*this, sony::InquiryPage("camera", "camera.cgi"));
    edit.Want("VideoStd", tvStandard == 1 ? "ntsc" : "pal");
    return edit.Commit(kit::WaitAfterChange(m_DevCap.GetActivateTime()));
}

int SONYAPI_GEN5::SetStmProfile(STM_PROFILE& profile)
{
    const int vdoType = profile.VdoType;
    const bool blJpeg = vdoType == VDO_TYPE_MJPEG;
    const bool used[] = {true, NeedSetLiveStm(profile), NeedSetMobileStm(profile)};
    const STM_ELEMENT elements[] = {STM_ELEMENT(0, profile), STM_ELEMENT(1, profile), STM_ELEMENT(2, profile)};
    // Values the camera has no text for are refused before anything is written.
    if (!kGen5Codecs.HasCode(vdoType)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    for (int i = 0; i < 3; ++i) {
        const STM_ELEMENT& e = elements[i];
        if (used[i] && (Gen5SizeText(e.Reso).empty() ||
                        ((blJpeg || e.BitrateCtrl != 2) && !Gen5LevelKnown(e.Quality)))) {
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    int ret = 0;
    if (m_DevCap.IsApiSpecified("FORCE_NTSC_MODE") && (ret = ForceNtscMode()) != 0) {
        return ret;
    }
    if (m_DevCap.IsApiSpecified("DISABLE_VDO_OUT") && (ret = DisableVideoOut()) != 0) {
        return ret;
    }
    if (!m_DevCap.IsApiSpecified("NO_RATIO_MODE") && (ret = SetRatioMode(profile.Fov, profile.RecStm.Reso)) != 0) {
        return ret;
    }
    if (profile.TvStandard != 0 && m_DevCap.IsApiSpecified("TV_STD") && (ret = SetVideoStd(profile.TvStandard)) != 0) {
        return ret;
    }
    const int rec = profile.RecStm.StmNo < 1 ? 1 : profile.RecStm.StmNo;
    const int live = profile.LiveStm.StmNo < 1 ? 1 : profile.LiveStm.StmNo;
    const int mob = profile.MobileStm.StmNo < 1 ? 1 : profile.MobileStm.StmNo;
    const bool areaSelect = blJpeg && !m_DevCap.IsApiSpecified("NO_JPEG_AREA_SELECT");

    kit::ParamEdit edit(*this, sony::InquiryPage("camera", "camera.cgi"));
    std::vector<std::string> keys;
    if (areaSelect) {
        keys.push_back("JpAreaSelect");
    } else if (!blJpeg) {
        keys.push_back("RtpExpire");
    }
    const int numbers[] = {rec, live, mob};
    for (int i = 0; i < 3; ++i) {
        if (!used[i]) {
            continue;
        }
        const std::string n = std::to_string(numbers[i]);
        for (const char* base : {"ImageCodec", "ImageSize", "FrameRate"}) {
            keys.push_back(base + n);
        }
        keys.push_back((blJpeg ? "Bandwidth" : "IFrameInterval") + n);
        keys.push_back((blJpeg ? "Quality" : "BitRate") + n);
    }
    std::map<std::string, std::string> current;
    ret = edit.Read();
    for (auto it = keys.begin(); ret == 0 && it != keys.end(); ++it) {
        ret = edit.Current(*it, current[*it]);
    }
    if (ret != 0) {
        return ret;
    }
    // Keys the read did not ask for (JpBandwidth, stream 1 and 2 fillers) go out as wanted.
    edit.OnMissing(kit::MissingKey::Write);
    sony::MarkedWants wants(edit);
    if (areaSelect) {
        wants.Want("JpAreaSelect", "off");
    } else if (!blJpeg) {
        wants.Want("RtpExpire", "60000");
    }
    for (int i = 0; i < 3; ++i) {
        if (!used[i]) {
            continue;
        }
        const STM_ELEMENT& e = elements[i];
        const std::string n = std::to_string(numbers[i]);
        if (e.VdoType != VDO_TYPE_MJPEG) {
            wants.Want("IFrameInterval" + n, std::to_string(m_KeyFrameInterval < 0 ? 1 : m_KeyFrameInterval));
            wants.Want("BitRate" + n, e.BitrateCtrl == 2 ? std::to_string(e.Cbr)
                                                         : kGen5VbrBitRate.ToCam(TextToInt(e.Quality)));
        } else {
            if (current["Bandwidth" + n] != "0.0") {
                wants.Want("JpBandwidth", "0.0");
            }
            wants.Want("Quality" + n, kGen5JpegQuality.ToCam(TextToInt(e.Quality)));
        }
        wants.Want("ImageCodec" + n, kGen5Codecs.ToCam(e.VdoType));
        wants.Want("ImageSize" + n, Gen5SizeText(e.Reso));
        wants.Want("FrameRate" + n, e.Fps);
    }
    if (rec != 1 && live != 1 && mob != 1) {
        // Camera stream 1 serves none of the three: the recording size at one frame a second.
        wants.Along("ImageSize1", Gen5SizeText(profile.RecStm.Reso));
        wants.Along("FrameRate1", "1");
    }
    if (m_DevCap.IsApiSpecified("CHECK_TURN_OFF_STM2") && rec == 1 && live == 1 && mob == 1) {
        wants.Along("ImageCodec2", "off");
    }
    ret = wants.Commit(m_DevCap.IsApiSpecified("SLEEP_LONGER") ? 10 : 4);
    if (ret != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}
