// The group-1 driver: named parameter groups, stream paths, presets and pan and tilt steps.
#include "deviceapi/camapi/levelone/levelonegr1api.h"

#include "deviceapi/camapi/levelone/levelonepaths.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/streampath.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

OW_DRIVER(level1gr1, LevelOneGr1API, NewCommonForm);

namespace {

const kit::ValueMap kGr1SizeCodes = kit::ValueMap::Texts(
    {{"160x120", "1"}, {"320x240", "2"}, {"640x480", "3"}, {"1280x960", "4"}});
const kit::ValueMap kGr1Qualities = kit::ValueMap::Texts({{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}});

// Steps of the pan and tilt head; home is the camera's preset 103.
const kit::LensRow kGr1LensRows[] = {
    {1, "mv=R,5,5", nullptr, nullptr},  {9, "mv=U,5,5", nullptr, nullptr},  {17, "mv=L,5,5", nullptr, nullptr},
    {25, "mv=D,5,5", nullptr, nullptr}, {33, "preset=move,103", nullptr, nullptr},
};
const kit::LensTable kGr1Lens(kGr1LensRows);

const kit::StreamPathRow kGr1Paths[] = {
    {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "/img/media.sav", kit::kPortOnPage},
    {VDO_TYPE_H264, STM_TYPE_RTSP, "/img/media.sav", kit::kPortOnPage},
    {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "/img/video.mjpeg"},
};
// Cameras of MPEG4_USE_CH2 serve their MPEG4 stream on channel 2.
const kit::StreamPathRow kGr1PathsCh2[] = {
    {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "/img/media.sav?channel=2", kit::kPortOnPage},
    {VDO_TYPE_H264, STM_TYPE_RTSP, "/img/media.sav", kit::kPortOnPage},
    {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "/img/video.mjpeg"},
};

// The page of one named group.
kit::KeyValPage Gr1GroupPage(const std::string& group)
{
    kit::KeyValPage page(levelone::kGr1GetGroup + group, levelone::kGr1SetGroup + group);
    page.Options(kit::RequestOptions().Timeout(10)).SortKeys();
    return page;
}

// Reads the group for the edit; 8 at the first of the keys the group lacks.
int Gr1ReadAll(kit::ParamEdit& edit, const std::vector<std::string>& keys)
{
    const int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    for (const std::string& key : keys) {
        std::string value;
        if (edit.Current(key, value) != 0) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
    }
    return 0;
}

std::string Gr1Current(kit::ParamEdit& edit, const std::string& key)
{
    std::string value;
    edit.Current(key, value);
    return value;
}

}  // namespace

LevelOneGr1API::LevelOneGr1API(const std::string& host, int port, const std::string& user,
                               const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

LevelOneGr1API::~LevelOneGr1API() = default;

// ---- group access ----

int LevelOneGr1API::GetGroupParams(const std::string& group, std::map<std::string, std::string>& params)
{
    kit::KeyValPage page = Gr1GroupPage(group);
    int ret = page.Read(*this, {});
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        if (!page.Find(kv.first, kv.second)) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
    }
    return 0;
}

int LevelOneGr1API::GetGroupParam(const std::string& group, const std::string& key, std::string& value)
{
    std::map<std::string, std::string> params{{key, value}};
    const int ret = GetGroupParams(group, params);
    if (ret == 0) {
        value = params[key];
    }
    return ret;
}

int LevelOneGr1API::SetGroupParams(const std::string& group, const std::map<std::string, std::string>& params)
{
    kit::ChangeList changes(params.begin(), params.end());
    return Gr1GroupPage(group).Write(*this, changes);
}

// ---- connection and paths ----

int LevelOneGr1API::TestConn()
{
    return SendHttpGet(std::string(levelone::kGr1GetGroup) + "SYSTEM");
}

int LevelOneGr1API::GetPathPort(std::string& path, int& port)
{
    kit::PortOnPage rtsp(Gr1GroupPage("RTSP_RTP"), "rtsp_port");
    if (IsApiSpecified("MPEG4_USE_CH2")) {
        return kit::PathPortFromTable(*this, kGr1PathsCh2, CAM_PROFILE_REC, rtsp, path, port);
    }
    return kit::PathPortFromTable(*this, kGr1Paths, CAM_PROFILE_REC, rtsp, path, port);
}

int LevelOneGr1API::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int LevelOneGr1API::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/img/snapshot.cgi?quality=3";
    if (!m_ShotReso.empty()) {
        path += "&size=" + kGr1SizeCodes.TextToCam(m_ShotReso);
    }
    port = m_Port;
    shotType = 1;
    return 0;
}

// ---- stream profile and audio ----

int LevelOneGr1API::SetStmProfile(STM_PROFILE& profile)
{
    // The codec group is the one of the profile's codec: a profile that changes the codec
    // writes the group of its own codec.
    const std::string codecGroup = profile.VdoType == VDO_TYPE_H264 ? "H264" : "MPEG4";
    kit::ParamEdit codec(*this, Gr1GroupPage(codecGroup));
    kit::ParamEdit jpeg(*this, Gr1GroupPage("JPEG"));
    int ret = Gr1ReadAll(codec, {"frame_rate", "quality_level", "quality_type", "resolution"});
    if (ret != 0) {
        return ret;
    }
    ret = Gr1ReadAll(jpeg, {"frame_rate", "quality_level", "resolution"});
    if (ret != 0) {
        return ret;
    }
    const STM_SETTING& rec = profile.RecStm;
    if (!rec.Reso.empty()) {
        const std::string code = kGr1SizeCodes.TextToCam(rec.Reso);
        codec.Want("resolution", code);
        jpeg.Want("resolution", code);
    }
    if (!rec.Fps.empty()) {
        codec.Want("frame_rate", rec.Fps);
        jpeg.Want("frame_rate", rec.Fps);
    }
    if (!rec.Quality.empty()) {
        const std::string level = kGr1Qualities.TextToCam(rec.Quality);
        codec.Want("quality_type", "1").Want("quality_level", level);
        jpeg.Want("quality_level", level);
    }
    ret = codec.Commit(kit::WaitAfterChange(2));
    if (ret != 0) {
        return ret;
    }
    ret = jpeg.Commit(kit::WaitAfterChange(2));
    if (ret != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}

int LevelOneGr1API::SetAudio(int setting)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    kit::ParamEdit edit(*this, Gr1GroupPage("AUDIO"));
    const int ret = Gr1ReadAll(edit, {"audio_mode", "in_audio_type"});
    if (ret != 0) {
        return ret;
    }
    // G.726 is the camera's type 2, G.711 its type 0.
    const kit::ValueMap types{{3, "2"}, {2, "0"}};
    if (!types.HasCode(setting)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return edit.Want("audio_mode", "1").Want("in_audio_type", types.ToCam(setting)).Commit();
}

// ---- presets and lens ----

int LevelOneGr1API::PresetRequest(const std::string& target)
{
    const int ret = SendHttpGet(target);
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;  // the camera's answer to a preset is no page
}

int LevelOneGr1API::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count == 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::ParamEdit edit(*this, Gr1GroupPage("PTZ"));
    std::vector<std::string> keys;
    for (int k = 1; k <= count; ++k) {
        keys.push_back("Preset" + std::to_string(k) + "Name");
    }
    const int ret = Gr1ReadAll(edit, keys);
    if (ret != 0) {
        return ret;
    }
    for (int i = 0; i < count; ++i) {
        const std::string name = Gr1Current(edit, keys[static_cast<size_t>(i)]);
        if (!name.empty()) {
            presets[i] = name;
        }
    }
    return 0;
}

int LevelOneGr1API::SetPreset(int pos, std::string name)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count == 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    int number = -1;
    if (pos < 0 || pos >= count || !GetPresetNoFromName(name, number) || number != pos ||
        name.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string key = "Preset" + std::to_string(pos + 1) + "Name";
    int ret = kit::Get(*this, kit::QueryBuilder().Add(key, name).AppendTo(std::string(levelone::kGr1SetGroup) + "PTZ"));
    if (ret != 0 && ret != RET_CAMAPI_RESPONSE_ERROR) {
        return ret;
    }
    return PresetRequest(std::string(levelone::kGr1PtCtrl) + "?preset=set," + std::to_string(pos + 1));
}

int LevelOneGr1API::DelPreset(int pos, std::string)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count == 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (pos < 0 || pos >= count) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return PresetRequest(std::string(levelone::kGr1SetGroup) + "PTZ&Preset" + std::to_string(pos + 1) + "Name=");
}

int LevelOneGr1API::LensPreset(int pos, std::string)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count <= 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (pos < 0 || pos >= count) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return PresetRequest(std::string(levelone::kGr1PtCtrl) + "?preset=move," + std::to_string(pos + 1));
}

int LevelOneGr1API::LensPTZ(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd) || kGr1Lens.Find(cmd) == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string text;
    const int ret = kGr1Lens.StepText(*this, cmd, -1, text);
    if (ret != 0) {
        return ret;
    }
    return SendHttpGet(std::string(levelone::kGr1PtCtrl) + "?" + text);
}
