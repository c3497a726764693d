// NIPCA generation 1: class, requests, connection, stream profile and paths, presets, motion
// and PIR detection.
#include "deviceapi/camapi/dlink/dlinknipcaapi.h"

#include "deviceapi/camapi/dlink/dlinkpage.h"
#include "deviceapi/camapi/dlink/dlinkpaths.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/retcamapi.h"
#include "utils/dputils.h"
#include "utils/textint.h"

OW_DRIVER(dlinknipca, DLinkNIPCAAPI, NewCommonForm);

namespace {

const kit::ValueMap kNipca1Quality = kit::ValueMap::Texts({{"1", "55"}, {"2", "65"}, {"3", "75"}, {"4", "85"}, {"5", "95"}});
const kit::ValueMap kNipca1Bitrate =
    kit::ValueMap::Texts({{"1", "64"}, {"2", "256"}, {"3", "512"}, {"4", "1024"}, {"5", "2048"}});
const size_t kNipca1PresetNameMax = 30;
const int kNipca1RtspPort = 554;

std::string Nipca1PirSensitivity(const std::string& level)
{
    const int v = TextToInt(level);
    return v <= 34 ? "0" : v <= 69 ? "50" : "100";
}

// The codec the camera reports for a video type ("H.264" and "H264" name the same).
bool Nipca1CodecIs(int vdoType, const std::string& codec)
{
    if (vdoType == VDO_TYPE_H264) {
        return codec == "H.264" || codec == "H264";
    }
    return codec == (vdoType == VDO_TYPE_MJPEG ? "MJPEG" : "MPEG4");
}

}  // namespace

DLinkNIPCAAPI::DLinkNIPCAAPI(const std::string& host, int port, const std::string& user,
                             const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

DLinkNIPCAAPI::~DLinkNIPCAAPI() = default;

int DLinkNIPCAAPI::GetParam(const std::string& path, const std::string& key, std::string& value)
{
    const int ret = dlink::ReadKey(*this, path, key, value);
    if (ret != 0 && ret != RET_CAMAPI_KEY_NOT_FOUND) {
        DRVLOG(LOG_LEVEL_INFO, "Get single parameter failed. [%d]\n", ret);
    }
    return ret;
}

int DLinkNIPCAAPI::GetParams(const std::string& path, std::map<std::string, std::string>& keys)
{
    return dlink::ReadKeys(*this, path, keys, false);
}

int DLinkNIPCAAPI::SetParam(const std::string& path, const std::string& key, const std::string& value)
{
    dlink::WriteForm form;
    form.blPost = true;
    form.blSendEmpty = true;
    return dlink::WritePairs(*this, path, {{key, value}}, form);
}

int DLinkNIPCAAPI::SetParams(const std::string& path, const std::map<std::string, std::string>& params)
{
    dlink::WriteForm form;
    form.blPost = true;
    DRVLOG(LOG_LEVEL_INFO, "set params %s (%zu keys)\n", path.c_str(), params.size());
    return dlink::WritePairs(*this, path, params, form);
}

int DLinkNIPCAAPI::TestConn()
{
    return dlink::SendCommand(*this, dlink::kStreamInfoPage, {}, true);
}

int DLinkNIPCAAPI::GetModel(std::string& model)
{
    return GetParam(dlink::kInfoPage, "model", model);
}

int DLinkNIPCAAPI::SetStmProfile(STM_PROFILE& profile)
{
    dlink::Pairs cur{{"profileid", ""}, {"codec", ""}, {"resolution", ""},
                     {"framerate", ""}, {"bitrate", ""}, {"quality", ""}};
    int ret = GetParams(std::string(dlink::kVideoProfilePage) + "1", cur);
    if (ret != 0) {
        return ret;
    }
    const int vdo = profile.VdoType;
    const bool blFits = (vdo == VDO_TYPE_MJPEG && profile.StmType == STM_TYPE_HTTP) ||
                        ((vdo == VDO_TYPE_MPEG4 || vdo == VDO_TYPE_H264) && profile.StmType == STM_TYPE_RTSP);
    if (!blFits) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    bool blChanged = false;
    if (!Nipca1CodecIs(vdo, cur["codec"])) {
        cur["codec"] = vdo == VDO_TYPE_MJPEG ? "MJPEG" : vdo == VDO_TYPE_MPEG4 ? "MPEG4" : "H264";
        blChanged = true;
    }
    const STM_SETTING& rec = profile.RecStm;
    if (!rec.Reso.empty()) {
        blChanged |= dlink::SetIfDiffers(cur, "resolution", rec.Reso);
    }
    if (!rec.Fps.empty()) {
        blChanged |= dlink::SetIfDiffers(cur, "framerate", rec.Fps);
    }
    if (!rec.Quality.empty()) {
        if (vdo == VDO_TYPE_MJPEG) {
            cur["bitrate"].clear();
            blChanged |= dlink::SetIfDiffers(cur, "quality", kNipca1Quality.TextToCam(rec.Quality));
        } else {
            cur["quality"].clear();
            blChanged |= dlink::SetIfDiffers(cur, "bitrate", kNipca1Bitrate.TextToCam(rec.Quality));
        }
    }
    if (blChanged) {
        cur["profileid"] = "1";
        ret = SetParams(dlink::kVideoPage, cur);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Set params failed.\n");
            return ret;
        }
        kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    }
    SaveStmProfileParams(profile);
    return 0;
}

int DLinkNIPCAAPI::GetPathPort(std::string& path, int& port)
{
    if (m_VdoType == VDO_TYPE_MJPEG) {
        if (m_StmType != STM_TYPE_HTTP) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        path = std::string(dlink::kNipcaMjpegPath) + "?profileid=1";
        port = m_Port;
        return 0;
    }
    if ((m_VdoType != VDO_TYPE_MPEG4 && m_VdoType != VDO_TYPE_H264) || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = "/play1.sdp";
    std::string rtspPort;
    port = GetParam(dlink::kNetworkPage, "rtspport", rtspPort) == 0 ? TextToInt(rtspPort) : kNipca1RtspPort;
    return 0;
}

int DLinkNIPCAAPI::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int DLinkNIPCAAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = dlink::kNipcaSnapshotPath;
    port = m_Port;
    shotType = 1;
    return 0;
}

int DLinkNIPCAAPI::CheckPresetPos(int pos)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        DRVLOG(LOG_LEVEL_INFO, "Invalid preset count %d\n", count);
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (pos < 0 || pos >= count) {
        DRVLOG(LOG_LEVEL_INFO, "Invalid preset position %d\n", pos);
        return RET_CAMAPI_INVALID_PARAM;
    }
    return 0;
}

int DLinkNIPCAAPI::PresetCommand(const char* act, int pos, const std::string& name)
{
    const int ret = dlink::SendCommand(*this, dlink::kPresetPage, {{"Act", act}, {"Name", name}}, true);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to %s preset pos %d, err %d\n", act, pos, ret);
    }
    return ret;
}

int DLinkNIPCAAPI::LensPreset(int pos, std::string name)
{
    const int ret = CheckPresetPos(pos);
    if (ret != 0) {
        return ret;
    }
    DRVLOG(LOG_LEVEL_INFO, "Go preset [%d:%s]\n", pos, name.c_str());
    return PresetCommand("go", pos, name);
}

int DLinkNIPCAAPI::SetPreset(int pos, std::string name)
{
    int ret = CheckPresetPos(pos);
    if (ret != 0) {
        return ret;
    }
    int number = -1;
    if (name.size() > kNipca1PresetNameMax || !GetPresetNoFromName(name, number) || number != pos) {
        DRVLOG(LOG_LEVEL_INFO, "Invalid preset name: %s\n", name.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    DRVLOG(LOG_LEVEL_INFO, "Add preset [%d:%s]\n", pos, name.c_str());
    ret = PresetCommand("add", pos, name);
    if (ret == 0) {
        kit::WaitAfterChange(dlink::kPresetWaitSec)();
    }
    return ret;
}

int DLinkNIPCAAPI::DelPreset(int pos, std::string name)
{
    int ret = CheckPresetPos(pos);
    if (ret != 0) {
        return ret;
    }
    DRVLOG(LOG_LEVEL_INFO, "Del preset [%d:%s]\n", pos, name.c_str());
    ret = PresetCommand("del", pos, name);
    if (ret == 0) {
        kit::WaitAfterChange(dlink::kPresetWaitSec)();
    }
    return ret;
}

int DLinkNIPCAAPI::GetPresets(std::map<int, std::string>& /*presets*/)
{
    return 0;  // the camera lists no presets
}

int DLinkNIPCAAPI::LensPTZ(int /*cmd*/, int /*option*/)
{
    return 0;
}

int DLinkNIPCAAPI::SetAudio(int /*setting*/)
{
    return 0;
}

int DLinkNIPCAAPI::SetMotion(int /*sensitivity*/)
{
    std::string enable;
    const int ret = GetParam(dlink::kMotionPage, "enable", enable);
    if (ret != 0) {
        return ret;
    }
    if (enable != "no") {
        return 0;
    }
    return SetParams(dlink::kMotionPage, {{"enable", "yes"}, {"mbmask", std::string(300, 'F')}});
}

int DLinkNIPCAAPI::SetMDParam(const std::map<int, std::string>& params)
{
    if (params.count(1) == 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int wanted = TextToInt(params.at(1));
    std::string current;
    const int ret = GetParam(dlink::kMotionPage, "sensitivity", current);
    if (ret != 0) {
        return ret;
    }
    if (wanted < 0 || current == itos(wanted)) {
        return 0;
    }
    return SetParam(dlink::kMotionPage, "sensitivity", itos(wanted));
}

int DLinkNIPCAAPI::SetPirDet()
{
    dlink::Pairs cur{{"pir", ""}};
    int ret = GetParams(dlink::kMotionPage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get PD params failed.\n");
        return ret;
    }
    if (cur["pir"] == "yes") {
        return 0;
    }
    ret = SetParams(dlink::kMotionPage, {{"pir", "yes"}});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Set PD params failed.\n");
    }
    return ret;
}

int DLinkNIPCAAPI::SetPDParam(const std::map<int, std::string>& params)
{
    if (params.count(1) == 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    dlink::Pairs cur{{"pir_sensitivity", ""}};
    int ret = GetParams(dlink::kMotionPage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get PD params failed.\n");
        return ret;
    }
    const std::string wanted = Nipca1PirSensitivity(params.at(1));
    if (cur["pir_sensitivity"] == wanted) {
        return 0;
    }
    ret = SetParams(dlink::kMotionPage, {{"pir_sensitivity", wanted}});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Set PD params failed.\n");
    }
    return ret;
}
