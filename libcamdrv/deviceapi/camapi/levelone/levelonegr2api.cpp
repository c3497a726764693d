// The group-2 driver: the "root." parameter tree, stream paths, motion window, named presets
// and pan, tilt and zoom steps.
#include "deviceapi/camapi/levelone/levelonegr2api.h"

#include <algorithm>
#include <vector>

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
#include "utils/dputils.h"
#include "utils/textint.h"

OW_DRIVER(level1gr2, LevelOneGr2API, NewCommonForm);

namespace {

const kit::ValueMap kGr2MjpegCompression =
    kit::ValueMap::Texts({{"1", "90"}, {"2", "75"}, {"3", "50"}, {"4", "25"}, {"5", "10"}});
const kit::ValueMap kGr2Mpeg4Compression =
    kit::ValueMap::Texts({{"1", "30"}, {"2", "24"}, {"3", "18"}, {"4", "12"}, {"5", "6"}});
// Named sizes in the 576-line and the 480-line TV systems.
const kit::ValueMap kGr2Sizes576 = kit::ValueMap::Texts({{"D1", "704x576"}, {"CIF", "352x288"}, {"QCIF", "176x144"}});
const kit::ValueMap kGr2Sizes480 = kit::ValueMap::Texts({{"D1", "704x480"}, {"CIF", "352x240"}, {"QCIF", "176x120"}});
const kit::ValueMap kGr2AudioEncodings{{2, "g711"}, {4, "aac"}};

const kit::LensRow kGr2LensRows[] = {
    {1, "move=right", nullptr, nullptr}, {9, "move=up", nullptr, nullptr},   {17, "move=left", nullptr, nullptr},
    {25, "move=down", nullptr, nullptr}, {33, "move=home", nullptr, nullptr}, {34, "zoom=1", nullptr, nullptr},
    {35, "zoom=0", nullptr, nullptr},
};
const kit::LensTable kGr2Lens(kGr2LensRows);

const kit::StreamPathRow kGr2Paths[] = {
    {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "/video.mjpg", kit::kPortOnPage},
    {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "/video.mp4", kit::kPortOnPage},
};

// One group of the tree: read by its listing, written by one update of the changed names
// without "root.", in byte order.
kit::KeyValPage Gr2Page(const std::string& group)
{
    kit::KeyValPage page(levelone::kGr2List + group, levelone::kGr2Update);
    page.Options(kit::RequestOptions().Timeout(10)).SortKeys().WriteName("root.", "");
    return page;
}

// Reads the group; 8 at the first of the keys the listing lacks.
int Gr2ReadAll(kit::ParamEdit& edit, const std::vector<std::string>& keys)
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

std::string Gr2Current(kit::ParamEdit& edit, const std::string& key)
{
    std::string value;
    edit.Current(key, value);
    return value;
}

}  // namespace

LevelOneGr2API::LevelOneGr2API(const std::string& host, int port, const std::string& user,
                               const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

LevelOneGr2API::~LevelOneGr2API() = default;

// ---- parameter access ----

int LevelOneGr2API::ListParams(const std::string& group, std::map<std::string, std::string>& params)
{
    kit::KeyValPage page = Gr2Page(group);
    const int ret = page.Read(*this, {});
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

int LevelOneGr2API::GetFirstResolution(std::string& reso)
{
    std::map<std::string, std::string> params{{"root.Properties.Image.Resolution", ""}};
    const int ret = ListParams("Properties.Image.Resolution", params);
    if (ret != 0) {
        return ret;
    }
    const std::string& value = params.begin()->second;
    reso = value.substr(0, value.find_first_of(",\r\n"));
    return 0;
}

std::string LevelOneGr2API::ToPixelResolution(const std::string& reso)
{
    std::string first;
    if (GetFirstResolution(first) != 0) {
        return reso;
    }
    const bool bl576 = first == "704x576" || first == "352x288" || first == "176x144";
    return (bl576 ? kGr2Sizes576 : kGr2Sizes480).TextToCam(reso, reso);
}

// ---- connection, identity and paths ----

int LevelOneGr2API::TestConn()
{
    return SendHttpGet("/cgi-bin/admin/param?action=list");
}

int LevelOneGr2API::GetModel(std::string& model)
{
    std::string reply;
    const int ret = SendHttpGet(std::string(levelone::kGr2List) + "Brand", reply);
    if (ret != 0) {
        return ret;
    }
    return FindKeyVal(reply, "root.Brand.ProdNbr", model, "=", "\n", false) == 0 ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int LevelOneGr2API::GetPathPort(std::string& path, int& port)
{
    // Each stream's port is a setting of its own server.
    const bool blMjpeg = m_VdoType == VDO_TYPE_MJPEG;
    kit::PortOnPage ports(Gr2Page(blMjpeg ? "General.System" : "General.Network.RTSP.R0"),
                          blMjpeg ? "root.General.System.HTTPViewerPort2" : "root.General.Network.RTSP.R0.Port");
    return kit::PathPortFromTable(*this, kGr2Paths, CAM_PROFILE_REC, ports, path, port);
}

int LevelOneGr2API::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int LevelOneGr2API::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    const int ret = SendHttpGet("/cgi-bin/jpg/image");
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange(1)();  // the first request makes the camera take the picture
    path = "/jpg/image.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}

// ---- stream profile ----

int LevelOneGr2API::SetStmProfile(STM_PROFILE& profile)
{
    kit::ParamEdit rtsp(*this, Gr2Page("General.Network.RTSP"));
    const std::string rtspKey = "root.General.Network.RTSP.Enabled";
    int ret = Gr2ReadAll(rtsp, {rtspKey});
    if (ret != 0) {
        return ret;
    }
    std::string rtspWanted;
    if (profile.VdoType == VDO_TYPE_MJPEG && profile.StmType == STM_TYPE_HTTP) {
        rtspWanted = "0";
    } else if (profile.VdoType == VDO_TYPE_MPEG4 && profile.StmType == STM_TYPE_RTSP) {
        rtspWanted = "1";
    } else {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::ParamEdit image(*this, Gr2Page("Image.I0"));
    const char* const mjpeg = "root.Image.I0.MJPEG.";
    const char* const mpeg4 = "root.Image.I0.MPEG4.";
    ret = Gr2ReadAll(image, {std::string(mjpeg) + "Resolution", std::string(mpeg4) + "Resolution",
                             std::string(mjpeg) + "FPS", std::string(mpeg4) + "FPS",
                             std::string(mpeg4) + "RateControl.Mode", std::string(mpeg4) + "RateControl.MinCompression",
                             std::string(mpeg4) + "RateControl.MaxCompression", std::string(mjpeg) + "Compression"});
    if (ret != 0) {
        return ret;
    }
    // The RTSP switch goes in the same update as the image settings.
    if (Gr2Current(rtsp, rtspKey) != rtspWanted) {
        image.Want(rtspKey, rtspWanted);
    }
    const STM_SETTING& rec = profile.RecStm;
    if (!rec.Reso.empty()) {
        const std::string pixels = ToPixelResolution(rec.Reso);
        image.Want(std::string(mjpeg) + "Resolution", pixels).Want(std::string(mpeg4) + "Resolution", pixels);
    }
    if (!rec.Fps.empty()) {
        image.Want(std::string(mjpeg) + "FPS", rec.Fps).Want(std::string(mpeg4) + "FPS", rec.Fps);
    }
    if (!rec.Quality.empty()) {
        const std::string compression = kGr2Mpeg4Compression.TextToCam(rec.Quality);
        image.Want(std::string(mjpeg) + "Compression", kGr2MjpegCompression.TextToCam(rec.Quality))
            .Want(std::string(mpeg4) + "RateControl.Mode", "vbr")
            .Want(std::string(mpeg4) + "RateControl.MinCompression", compression)
            .Want(std::string(mpeg4) + "RateControl.MaxCompression", compression);
    }
    // The RTSP switch is not on the image listing: an empty listing value makes it count.
    image.OnMissing(kit::MissingKey::AsEmpty);
    ret = image.Commit(kit::WaitAfterChange(3));
    if (ret != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}

// ---- motion and audio ----

int LevelOneGr2API::SetMotion(int)
{
    std::map<std::string, std::string> windows{
        {"root.Motion.M0.Enabled", ""}, {"root.Motion.M1.Enabled", ""}, {"root.Motion.M2.Enabled", ""}};
    int ret = ListParams("Motion", windows);
    if (ret != 0) {
        return ret;
    }
    for (const auto& kv : windows) {
        if (kv.second == "yes") {
            return 0;
        }
    }
    std::string first;
    ret = GetFirstResolution(first);
    if (ret != 0) {
        return ret;
    }
    std::string right = "640";
    std::string bottom = "480";
    if (first == "704x576" || first == "352x288" || first == "176x144") {
        right = "704";
        bottom = "576";
    } else if (first == "704x480" || first == "352x240" || first == "176x120") {
        right = "704";
    }
    kit::ChangeList window{{"Motion.M0.Bottom", bottom},
                           {"Motion.M0.Enabled", "yes"},
                           {"Motion.M0.Left", "0"},
                           {"Motion.M0.Right", right},
                           {"Motion.M0.Top", "0"}};
    return Gr2Page("Motion").Write(*this, window);
}

int LevelOneGr2API::SetMDParam(const std::map<int, std::string>& params)
{
    // Sensitivity and threshold come together; a map without either is refused unsent.
    if (params.find(1) == params.end() || params.find(3) == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int sensitivity = TextToInt(params.at(1));
    const int threshold = TextToInt(params.at(3));
    kit::ParamEdit edit(*this, Gr2Page("Motion.M0"));
    const int ret = Gr2ReadAll(edit, {"root.Motion.M0.Sensitivity", "root.Motion.M0.Threshold"});
    if (ret != 0) {
        return ret;
    }
    if (sensitivity >= 0) {
        edit.Want("root.Motion.M0.Sensitivity", std::to_string(std::min(sensitivity * 5, 500)));
    }
    if (threshold >= 0) {
        edit.Want("root.Motion.M0.Threshold", std::to_string(std::min(threshold * 10, 1000)));
    }
    return edit.Commit();
}

int LevelOneGr2API::SetAudio(int setting)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    kit::ParamEdit edit(*this, Gr2Page("Audio.AudioSource"));
    const std::string key = "root.Audio.AudioSource.A0.AudioEncoding";
    const int ret = Gr2ReadAll(edit, {key});
    if (ret != 0) {
        return ret;
    }
    if (!kGr2AudioEncodings.HasCode(setting)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return edit.Want(key, kGr2AudioEncodings.ToCam(setting)).Commit();
}

// ---- presets and lens ----

int LevelOneGr2API::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count == 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::map<std::string, std::string> labels;
    for (int i = 0; i < count; ++i) {
        labels["root.PTZ.PresetPos.P" + std::to_string(i) + ".Label"] = "";
    }
    const int ret = ListParams("PTZ.PresetPos", labels);
    if (ret != 0) {
        return ret;
    }
    for (int i = 0; i < count; ++i) {
        const std::string& label = labels["root.PTZ.PresetPos.P" + std::to_string(i) + ".Label"];
        if (label != "None") {
            presets[i] = label;
        }
    }
    return 0;
}

int LevelOneGr2API::PresetRequest(int pos, const std::string& target, const std::string& name)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count <= 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (pos < 0 || pos >= count || name.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int ret = kit::Get(*this, target);
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;  // the camera's answer to a preset is no page
}

int LevelOneGr2API::SetPreset(int pos, std::string name)
{
    int number = -1;
    if (m_DevCap.GetPresetCnt() > 0 && (name.size() > 30 || !GetPresetNoFromName(name, number) || number != pos)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    // An older preset of the name goes first, then the current position is stored under it.
    const std::string remove = kit::QueryBuilder().Add("removeserverpresetname", name).AppendTo(levelone::kGr2PtzConfig);
    const int ret = PresetRequest(pos, remove, name);
    if (ret != 0) {
        return ret;
    }
    return PresetRequest(pos, kit::QueryBuilder().Add("setserverpresetname", name).AppendTo(levelone::kGr2PtzConfig),
                         name);
}

int LevelOneGr2API::DelPreset(int pos, std::string name)
{
    return PresetRequest(pos, kit::QueryBuilder().Add("removeserverpresetname", name).AppendTo(levelone::kGr2PtzConfig),
                         name);
}

int LevelOneGr2API::LensPreset(int pos, std::string name)
{
    return PresetRequest(pos, kit::QueryBuilder().Add("gotoserverpresetname", name).AppendTo(levelone::kGr2PtzSet),
                         name);
}

int LevelOneGr2API::LensPTZ(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string text;
    const int ret = kGr2Lens.StepText(*this, cmd, -1, text);
    if (ret != 0) {
        return ret;
    }
    return SendHttpGet(std::string(levelone::kGr2PtzSet) + "?" + text);
}
