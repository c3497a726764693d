// The AirLive generation-1 and generation-3 stream profile: the camera-wide profile mode, then
// the frame rate and compression of the image streams that carry the recorder's streams.
#include "deviceapi/camapi/airlive/airlive13.h"
#include "deviceapi/camapi/airlive/airliveparam.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace airlive13 {

namespace {

const kit::ValueMap kAirlive13ProfileModes = kit::ValueMap::Texts(
    {{"160x120", "VGA"}, {"320x240", "VGA"}, {"640x480", "VGA"}, {"1280x1024", "MEGA"}});
const char kAirlive13ModeKey[] = "Properties.Image.ProfileMode";
const int kAirlive13StreamWaitSec = 5;

std::string Airlive13FpsKey(int n)
{
    return "Image.I0.Stream" + std::to_string(n) + ".FPS";
}

std::string Airlive13CompressionKey(int n)
{
    return "Image.I0.Appearance" + std::to_string(n) + ".Compression";
}

// The camera's mode as wanted: sent under both of its names, then the camera takes its time.
int Airlive13SetMode(DeviceAPI& api, const DeviceCap& cap, const std::string& wanted)
{
    std::string current;
    int ret = airlive::GetParam(api, kAirlive13ModeKey, current);
    if (ret != 0 || current == wanted) {
        return ret;
    }
    ret = kit::Get(api, kit::QueryBuilder().Add(kAirlive13ModeKey, wanted).Add("pmode", wanted).AppendTo(
                            std::string(airlive::kParamCgi) + "?action=update"));
    if (ret == 0) {
        kit::WaitAfterChange(cap.GetActivateTime())();
    }
    return ret;
}

}  // namespace

int SetStmProfile(DeviceAPI& api, const DeviceCap& cap, STM_PROFILE& profile, Gen gen)
{
    const STM_SETTING& rec = profile.RecStm;
    const STM_SETTING& live = profile.LiveStm;
    const std::string mode = gen == Gen::V3 ? "MEGA" : kAirlive13ProfileModes.TextToCam(rec.Reso);
    const bool withLive = gen == Gen::V3;
    // What the tables cannot map is refused before anything is written.
    if (mode.empty() || (!rec.Quality.empty() && airlive::QualityToCompression(rec.Quality).empty()) ||
        (withLive && !live.Quality.empty() && airlive::QualityToCompression(live.Quality).empty())) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    int ret = Airlive13SetMode(api, cap, mode);
    if (ret != 0) {
        return ret;
    }
    const int recNo = ImageStreamNo(rec.Reso, profile.VdoType);
    const int liveNo = ImageStreamNo(live.Reso, profile.VdoType);
    kit::ParamEdit edit(api, airlive::GroupPage("Image.I0"));
    std::string current;
    for (const std::string& key : {Airlive13FpsKey(recNo), Airlive13CompressionKey(recNo)}) {
        if ((ret = edit.Current(key, current)) != 0) {
            return ret;
        }
    }
    if (withLive && liveNo != recNo) {
        for (const std::string& key : {Airlive13FpsKey(liveNo), Airlive13CompressionKey(liveNo)}) {
            if ((ret = edit.Current(key, current)) != 0) {
                return ret;
            }
        }
    }
    if (!rec.Fps.empty()) {
        edit.Want(Airlive13FpsKey(recNo), rec.Fps);
    }
    if (!rec.Quality.empty()) {
        edit.Want(Airlive13CompressionKey(recNo), airlive::QualityToCompression(rec.Quality));
    }
    if (withLive && liveNo != recNo) {
        if (!live.Fps.empty()) {
            edit.Want(Airlive13FpsKey(liveNo), live.Fps);
        }
        if (!live.Quality.empty()) {
            edit.Want(Airlive13CompressionKey(liveNo), airlive::QualityToCompression(live.Quality));
        }
    }
    ret = edit.Commit(kit::WaitAfterChange(kAirlive13StreamWaitSec));
    if (ret != 0) {
        return ret;
    }
    api.SaveStmProfileParams(profile);
    return 0;
}

}  // namespace airlive13
