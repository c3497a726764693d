// The Compro stream profile: turbo picture mode, dual-stream mode and the Video group of each
// stream, written only where the camera's values differ.
#include "comproapi.h"

#include "compropaths.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kComproCodec{{VDO_TYPE_MJPEG, "MJPEG"}, {VDO_TYPE_MPEG4, "MPEG4"}, {VDO_TYPE_H264, "H264"}};
// The camera's compression steps: quality "1" is step 4, not 3.
const kit::ValueMap kComproQualityStep =
    kit::ValueMap::Texts({{"1", "4"}, {"2", "6"}, {"3", "7"}, {"4", "8"}, {"5", "9"}});
const kit::ValueMap kComproBitrateStep{{64, "3"},   {128, "4"},  {256, "5"}, {512, "6"},
                                       {1024, "7"}, {1536, "8"}, {3072, "9"}};
const kit::ValueMap kComproFovTurbo =
    kit::ValueMap::Texts({{"Turbo Picture (Max. 15FPS)", "YES"}, {"Motion Adaptive (Max. 30FPS)", "NO"}});
// The status the camera reports for a turbo mode: newer firmware echoes the mode.
const kit::ValueMap kComproTurboStatusV2 = kit::ValueMap::Texts({{"YES", "YES"}, {"NO", "NO"}});
const kit::ValueMap kComproTurboStatus = kit::ValueMap::Texts({{"YES", "Turbo"}, {"NO", "Motion"}});

const int kComproBitrateCbr = 2;

std::string ComproStatusPath()
{
    return std::string(compro::kListGroup) + "Status";
}

// Writes one key of the Camera group.
int ComproSetCamera(DeviceAPI& api, const char* key, const char* value)
{
    return kit::Get(api, kit::QueryBuilder().Add(key, value).AppendTo(std::string(compro::kUpdateGroup) + "Camera"),
                    kit::RequestOptions().Timeout(30));
}

// One key of the Status group: 0 with the value (empty when the camera lacks it).
int ComproStatus(DeviceAPI& api, const char* key, std::string& value)
{
    kit::KeyValPage page(ComproStatusPath(), "");
    const int ret = page.Read(api, {key});
    if (ret != 0) {
        return ret;
    }
    if (!page.Find(key, value)) {
        value.clear();
    }
    return 0;
}

}  // namespace

int COMPROAPI::SetFovTurboMode(const std::string& fov, const std::string& reso)
{
    std::string mode = kComproFovTurbo.TextToCam(fov);
    if (mode.empty()) {
        const size_t x = reso.find('x');
        const int width = x == std::string::npos ? 0 : TextToInt(reso.substr(0, x));
        mode = width > 640 ? "YES" : "NO";
    }
    std::string status;
    int ret = ComproStatus(*this, "TurboPictureMode", status);
    if (ret != 0) {
        return ret;
    }
    const kit::ValueMap& statusTexts =
        m_DevCap.IsApiSpecified("TURBO_MODE_V2") ? kComproTurboStatusV2 : kComproTurboStatus;
    if (status == statusTexts.TextToCam(mode)) {
        return 0;
    }
    ret = ComproSetCamera(*this, "TurboPictureMode", mode.c_str());
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange(10)();
    return 0;
}

int COMPROAPI::SetDualStreamMode()
{
    std::string dual;
    int ret = ComproStatus(*this, "DualMode", dual);
    if (ret != 0) {
        return ret;
    }
    if (dual != "YES") {
        ret = ComproSetCamera(*this, "DualStreamMode", "YES");
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(5)();
    }
    // The camera turns 3GPP off only when asked; it is asked every time.
    ret = ComproSetCamera(*this, "3GPPMode", "NO");
    if (ret == 0) {
        kit::WaitAfterChange(4)();
    }
    return ret;
}

int COMPROAPI::SetVideoStream(const STM_ELEMENT& ele, int stmNo)
{
    const std::string codec = kComproCodec.ToCam(ele.VdoType);
    const std::string compression = ele.BitrateCtrl == kComproBitrateCbr ? kComproBitrateStep.ToCam(ele.Cbr)
                                                                         : kComproQualityStep.TextToCam(ele.Quality);
    if (codec.empty() || compression.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int wait = m_DevCap.GetActivateTime() >= 1 ? m_DevCap.GetActivateTime() : 30;
    int ret = 0;
    if (stmNo == 2) {
        ret = SetDualStreamMode();
        if (ret != 0) {
            return ret;
        }
    }
    const std::string stream = "&Stream=S" + std::to_string(stmNo);
    kit::ParamEdit edit(*this, kit::KeyValPage(std::string(compro::kListGroup) + "Video" + stream,
                                               std::string(compro::kUpdateGroup) + "Video" + stream)
                                   .WriteName("Video.", "")
                                   .SortKeys()
                                   .Options(kit::RequestOptions().Timeout(30))
                                   .WriteOptions(kit::RequestOptions().Timeout(10)));
    // A key the camera does not list is written.
    edit.OnMissing(kit::MissingKey::Write);
    ret = edit.ReadKeys({"Video.Resolution", "Video.Compression", "Video.FPS", "Video.Codec"});
    if (ret != 0) {
        return ret;
    }
    std::string fps;
    const bool blFpsChanged = !ele.Fps.empty() && (edit.Current("Video.FPS", fps) != 0 || fps != ele.Fps);
    edit.Want("Video.Codec", codec).Want("Video.Compression", compression);
    if (!ele.Reso.empty()) {
        edit.Want("Video.Resolution", ele.Reso);
    }
    if (blFpsChanged) {
        edit.Want("Video.FPS", ele.Fps).Want("Video.DynamicFPS", "100");
    }
    return edit.Commit(kit::WaitAfterChange(wait));
}

int COMPROAPI::SetStmProfile(STM_PROFILE& profile)
{
    const int recNo = GetStreamNo(profile.VdoType, profile.RecStm.StmNo);
    const int liveNo = GetStreamNo(profile.VdoType, profile.LiveStm.StmNo);
    const int mobileNo = GetStreamNo(profile.VdoType, profile.MobileStm.StmNo);
    int ret = 0;
    if (m_DevCap.IsApiSpecified("SET_FOV_TURBO_MODE")) {
        ret = SetFovTurboMode(profile.Fov, profile.RecStm.Reso);
        if (ret != 0) {
            return ret;
        }
    }
    ret = SetVideoStream(STM_ELEMENT(0, profile), recNo);
    if (ret != 0) {
        return ret;
    }
    if (liveNo != recNo) {
        ret = SetVideoStream(STM_ELEMENT(1, profile), liveNo);
        if (ret != 0) {
            return ret;
        }
    }
    if (mobileNo != liveNo && mobileNo != recNo) {
        ret = SetVideoStream(STM_ELEMENT(2, profile), mobileNo);
        if (ret != 0) {
            return ret;
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}
