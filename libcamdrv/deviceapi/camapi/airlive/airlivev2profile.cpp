// The generation-2 AirLive stream profile: the camera-wide profile mode, the fisheye view, then
// the settings of the camera profiles that carry the recorder's streams, changed keys only.
#include <string>
#include <vector>

#include "deviceapi/camapi/airlive/airliveparam.h"
#include "deviceapi/camapi/airlive/airlivev2api.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {

const int kAirlive2StreamWaitSec = 15;
const kit::ValueMap kAirlive2StmCodecs{{VDO_TYPE_MJPEG, "mjpeg"}, {VDO_TYPE_MPEG4, "mpeg4"}, {VDO_TYPE_H264, "h264"}};
const kit::ValueMap kAirlive2FisheyePositions{{0, "Ceiling"}, {1, "Wall"}, {2, "Desk"}};
const kit::ValueMap kAirlive2DisplayModes =
    kit::ValueMap::Texts({{"Original View", "1O"}, {"4R PRO", "4R PRO"}, {"1P (Wall)", "1P"}});
const char* const kAirlive2KnownModes[] = {"2 Mega", "2 MEGA", "3 MEGA", "5 MEGA Dual Stream",
                                           "720p",   "1.3 MEGA", "1080P WDR", "1080P 60FPS"};

// The profile mode of a recording resolution by the model's group.
struct Airlive2ModeRow {
    const char* reso;
    const char* groupW;
    const char* groupA;
    const char* groupG;
};
const Airlive2ModeRow kAirlive2ModeRows[] = {
    {"160x80", "720p", "", "2 Mega"},        {"160x90", "720p", "", "2 Mega"},
    {"320x176", "720p", "", "2 Mega"},       {"640x352", "720p", "", "2 Mega"},
    {"320x180", "", "2 MEGA", "2 Mega"},     {"640x360", "720p", "2 MEGA", "2 Mega"},
    {"1280x720", "720p", "2 MEGA", "720p"},  {"1920x1080", "", "2 MEGA", "2 Mega"},
    {"160x112", "2 Mega", "", ""},           {"160x120", "2 Mega", "", ""},
    {"320x240", "2 Mega", "3 MEGA", ""},     {"640x480", "2 Mega", "3 MEGA", ""},
    {"1280x960", "", "3 MEGA", ""},          {"1600x1200", "2 Mega", "", ""},
    {"2048x1536", "", "3 MEGA", ""},
};

std::string Airlive2ModeOfReso(const std::string& model, const std::string& reso)
{
    char group = 'G';
    for (const char* w : {"WN-200HD", "IP-200PHD", "AM2221D", "AM2231D"}) {
        if (model.find(w) != std::string::npos) {
            group = 'W';
        }
    }
    if (group == 'G' && model.find("AH2560T") != std::string::npos) {
        group = 'A';
    }
    for (const Airlive2ModeRow& row : kAirlive2ModeRows) {
        if (reso == row.reso) {
            return group == 'W' ? row.groupW : group == 'A' ? row.groupA : row.groupG;
        }
    }
    return "";
}

bool Airlive2KnownMode(const std::string& mode)
{
    for (const char* known : kAirlive2KnownModes) {
        if (mode == known) {
            return true;
        }
    }
    return false;
}

// The eight settings of camera profile n.
std::vector<std::string> Airlive2ProfileKeys(const std::string& n)
{
    return {"Image.I0.Appearance" + n + ".Format",      "Image.I0.Appearance" + n + ".Resolution",
            "Image.I0.Appearance" + n + ".Type",        "Image.I0.Stream" + n + ".FPS",
            "Image.I0.MPEG" + n + ".PCount",            "Image.I0.RateControl" + n + ".Mode",
            "Image.I0.Appearance" + n + ".Compression", "Image.I0.RateControl" + n + ".TargetBitrate"};
}

}  // namespace

int AIRLIVEAPI_V2::SetProfileMode(const std::string& videoMode, const std::string& recReso)
{
    const std::string wanted = videoMode.empty() ? Airlive2ModeOfReso(m_DevCap.GetModel(), recReso) : videoMode;
    std::string current;
    int ret = airlive::GetParam(*this, "Properties.Image.ProfileMode", current);
    if (ret != 0 || current == wanted) {
        return ret;
    }
    ret = kit::Get(*this, kit::QueryBuilder().Add("Properties.Image.ProfileMode", wanted).Add("pmode", wanted).AppendTo(
                              std::string(airlive::kParamCgi) + "?action=update"));
    if (ret == 0) {
        kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    }
    return ret;
}

int AIRLIVEAPI_V2::SetFisheyeMode(const std::string& videoMode, int mountType)
{
    return kit::Get(*this, kit::QueryBuilder()
                               .Add("Position", kAirlive2FisheyePositions.ToCam(mountType))
                               .Add("DisplayMode", kAirlive2DisplayModes.TextToCam(videoMode, videoMode))
                               .AppendTo("fisheyectrl.cgi"));
}

int AIRLIVEAPI_V2::SetStmProfile(STM_PROFILE& profile)
{
    const std::string& mode = profile.VideoMode;
    const bool fisheye = m_DevCap.GetNativeDewarpType() == 1;
    // A fisheye view mode is no profile mode: the camera keeps its own then.
    const bool setMode = !m_DevCap.IsApiSpecified("SINGLE_PROFILE_MODE") && !(fisheye && !Airlive2KnownMode(mode));
    // What the tables cannot map is refused before anything is written.
    if ((setMode && !mode.empty() && !Airlive2KnownMode(mode)) ||
        (setMode && mode.empty() && Airlive2ModeOfReso(m_DevCap.GetModel(), profile.RecStm.Reso).empty()) ||
        !kAirlive2StmCodecs.HasCode(profile.VdoType) || (fisheye && !kAirlive2FisheyePositions.HasCode(profile.MountType))) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    for (const STM_SETTING* stm : {&profile.RecStm, &profile.LiveStm, &profile.MobileStm}) {
        if (stm->BitrateCtrl == 1 && !stm->Quality.empty() && airlive::QualityToCompression(stm->Quality).empty()) {
            return RET_CAMAPI_INVALID_PARAM;
        }
        if (profile.RecStm.StmNo == 0) {
            break;  // one stream
        }
    }
    int ret = 0;
    if (setMode && (ret = SetProfileMode(mode, profile.RecStm.Reso)) != 0) {
        return ret;
    }
    if (fisheye && (ret = SetFisheyeMode(mode, profile.MountType)) != 0) {
        return ret;
    }
    // The camera profile of each stream; streams sharing one are set once, by the first.
    std::vector<std::pair<const STM_SETTING*, std::string>> streams;
    const STM_SETTING* order[] = {&profile.RecStm, &profile.LiveStm, &profile.MobileStm};
    for (const STM_SETTING* stm : order) {
        std::string number;
        if ((ret = GetProfileNo(stm->StmNo, stm->Reso, number, mode)) != 0) {
            return ret;
        }
        bool seen = false;
        for (const auto& s : streams) {
            seen = seen || s.second == number;
        }
        if (!seen) {
            streams.emplace_back(stm, number);
        }
        if (profile.RecStm.StmNo == 0) {
            break;  // one stream
        }
    }
    const std::string codec = kAirlive2StmCodecs.ToCam(profile.VdoType);
    kit::ParamEdit edit(*this, airlive::GroupPage("Image.I0", 20480));
    std::string current;
    for (const auto& s : streams) {
        const STM_SETTING& stm = *s.first;
        const std::string& n = s.second;
        const bool cbr = stm.BitrateCtrl == 2;
        if (stm.BitrateCtrl != 1 && !(cbr && codec != "mjpeg")) {
            DRVLOG(LOG_LEVEL_ERROR, "Unsupported bitrate control mode: %d.\n", stm.BitrateCtrl);
            return RET_CAMAPI_NO_CAPABILITY;
        }
        const std::string compression = airlive::QualityToCompression(stm.Quality);
        // The keys this stream writes must be listed.
        std::vector<std::string> keys = Airlive2ProfileKeys(n);
        for (size_t i = 0; i < keys.size(); ++i) {
            const bool used = !(i == 4 && codec == "mjpeg") && !(i == 6 && cbr) && !(i == 7 && !cbr);
            if (used && (ret = edit.Current(keys[i], current)) != 0) {
                return ret;
            }
        }
        edit.Want(keys[0], codec).Want(keys[2], "Normal");
        if (!stm.Reso.empty()) {
            edit.Want(keys[1], ResoText(stm.Reso));
        }
        if (!stm.Fps.empty()) {
            edit.Want(keys[3], stm.Fps);
            if (codec != "mjpeg") {
                edit.Want(keys[4], stm.Fps);
            }
        }
        edit.Want(keys[5], cbr ? "cbr" : "vbr");
        if (cbr) {
            edit.Want(keys[7], std::to_string(stm.Cbr));
        } else if (!compression.empty()) {
            edit.Want(keys[6], compression);
        }
    }
    // This model in this mode takes its low-resolution profile from profile 1, whatever it holds.
    if (m_DevCap.GetModel() == "BN-230F1" && mode == "1080P 60FPS" && profile.RecStm.Reso == "640x360") {
        edit.Want("Image.I0.Appearance1.Format", codec)
            .Want("Image.I0.Stream1.FPS", "1")
            .Want("Image.I0.RateControl1.Mode", "vbr")
            .Want("Image.I0.Appearance1.Compression", airlive::QualityToCompression("1"));
    }
    if ((ret = edit.Commit(kit::WaitAfterChange(kAirlive2StreamWaitSec))) != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}
