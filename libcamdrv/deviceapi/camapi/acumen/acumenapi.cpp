// The Acumen driver: construction, connection, stream and snapshot locations, lens, presets,
// motion and audio.
#include "deviceapi/camapi/acumen/acumenapi.h"

#include "deviceapi/camapi/acumen/acumenrequests.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

OW_DRIVER(acumen, AcumenAPI, NewCommonForm);

namespace {

const int kAcumenRtspPort = 554;
const int kAcumenMotionWaitSec = 8;
const int kAcumenMotionBlocks = 240;

const kit::ValueMap kAcumenResoSuffix =
    kit::ValueMap::Texts({{"352x240", "cif"}, {"720x480", "480p"}, {"1280x720", "720p"}, {"1920x1080", "1080p"}});

// "{p}" is the speed level plus one. The camera is asked no capability first.
const kit::LensRow kAcumenLensRows[] = {
    {1, nullptr, "control?rpan={p}", nullptr},
    {5, nullptr, "control?rpan={p}&rtilt={p}", nullptr},
    {9, nullptr, "control?rtilt={p}", nullptr},
    {13, nullptr, "control?rpan=-{p}&rtilt={p}", nullptr},
    {17, nullptr, "control?rpan=-{p}", nullptr},
    {21, nullptr, "control?rpan=-{p}&rtilt=-{p}", nullptr},
    {25, nullptr, "control?rtilt=-{p}", nullptr},
    {29, nullptr, "control?rpan={p}&rtilt=-{p}", nullptr},
    {34, nullptr, "control?rzoom=-{p}", nullptr},
    {35, nullptr, "control?rzoom={p}", nullptr},
    {38, nullptr, "camera?focus=-1", nullptr},
    {39, nullptr, "camera?focus=1", nullptr},
    {40, "camera?autofocus=1", nullptr, nullptr},
};
const kit::LensTable kAcumenLens(kAcumenLensRows, kit::LensTable::CapCheck::Skip);

}  // namespace

AcumenAPI::AcumenAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                     const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

AcumenAPI::~AcumenAPI() = default;

int AcumenAPI::TestConn() { return acumen::Send(*this, "server"); }

int AcumenAPI::GetStreamPathPort(std::string& path, int& port, const std::string& reso)
{
    if ((m_VdoType != VDO_TYPE_MJPEG && m_VdoType != VDO_TYPE_H264) || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = std::string("rtsp") + (m_VdoType == VDO_TYPE_MJPEG ? "jpeg" : "h264") + kAcumenResoSuffix.TextToCam(reso);
    port = kAcumenRtspPort;
    return 0;
}

int AcumenAPI::GetPathPort(std::string& path, int& port) { return GetStreamPathPort(path, port, m_RecStm.Reso); }
int AcumenAPI::GetLivePathPort(std::string& path, int& port) { return GetStreamPathPort(path, port, m_LiveStm.Reso); }
int AcumenAPI::GetMobilePathPort(std::string& path, int& port)
{
    return GetStreamPathPort(path, port, m_MobileStm.Reso);
}

int AcumenAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    std::map<std::string, std::string> keys{{"profileno", ""}, {"profileno_range", ""}};
    const int ret = acumen::Read(*this, "getprofile", keys);
    if (ret != 0) {
        return ret;
    }
    static const std::map<std::pair<std::string, std::string>, const char*> kShots{
        {{"0,1,2", "0"}, "snap480p"},   {{"0,1,2", "1"}, "snapcif"},    {{"0,1,2", "2"}, "snap480p"},
        {{"0,1,2,3", "0"}, "snapcif"},  {{"0,1,2,3", "1"}, "snapcif"},  {{"0,1,2,3", "2"}, "snap720p"},
        {{"0,1,2,3", "3"}, "snap480p"},
    };
    const auto it = kShots.find({keys["profileno_range"], keys["profileno"]});
    path = it == kShots.end() ? "" : it->second;
    port = m_Port;
    shotType = 1;
    return 0;
}

int AcumenAPI::LensPTZ(int cmd, int)
{
    std::string text;
    const int ret = kAcumenLens.StepText(*this, cmd, -1, text);
    return ret != 0 ? ret : acumen::Send(*this, text);
}

int AcumenAPI::LensPTZStart(int cmd, int option) { return LensPTZSpeedStart(cmd, 3, option); }

int AcumenAPI::LensPTZSpeedStart(int cmd, int speed, int)
{
    // The speed level goes out as the level plus one, unscaled.
    const std::string v = std::to_string(speed + 1);
    std::string text;
    const int ret = kAcumenLens.StartText(*this, cmd, -1, kit::LensSpeeds{v, v}, text);
    return ret != 0 ? ret : acumen::Send(*this, text);
}

int AcumenAPI::LensPTZStop(int, int) { return acumen::Send(*this, "control?stop=1"); }

int AcumenAPI::SetPreset(int pos, std::string)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count <= 0 || pos < 0 || pos >= count) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return acumen::Send(*this, "ptzpreset?set_preset=" + std::to_string(pos + 1));
}

int AcumenAPI::LensPreset(int pos, std::string)
{
    return acumen::Send(*this, "ptzpreset?goto_preset=" + std::to_string(pos + 1));
}

int AcumenAPI::SetMotion(int)
{
    std::map<std::string, std::string> keys{{"mdBlock", ""}, {"mdEv", ""}};
    int ret = acumen::Read(*this, "motion?cmd=get", keys);
    if (ret != 0) {
        OWPrintf(OW_LOG, nullptr, nullptr, acumen::kAcumenLog, __LINE__, __func__, "Get get motion status failed.\n");
        return ret;
    }
    bool changed = false;
    if (keys["mdEv"] != "1") {
        keys["mdEv"] = "1";
        changed = true;
    }
    if (keys["mdBlock"].empty()) {
        std::string blocks;
        for (int i = 0; i < kAcumenMotionBlocks; ++i) {
            blocks += (i == 0 ? "" : "v") + std::to_string(i);
        }
        keys["mdBlock"] = blocks;
        changed = true;
    }
    if (!changed) {
        return 0;
    }
    ret = acumen::Write(*this, "motion?cmd=set", keys);
    if (ret != 0) {
        DRVLOG_AS(acumen::kAcumenLog, LOG_LEVEL_INFO, "Failed to switch motion detection on. [%d]\n", ret);
        return ret;
    }
    kit::WaitAfterChange{kAcumenMotionWaitSec}();
    return 0;
}

int AcumenAPI::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sens = params.find(1);
    if (sens == params.end()) {
        DRVLOG_AS(acumen::kAcumenLog, LOG_LEVEL_INFO, "Motion sensitivity missing.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    return acumen::Write(*this, "motion?cmd=set", {{"mdSen", std::to_string(100 - TextToInt(sens->second))}});
}

int AcumenAPI::SetAudio(int)
{
    std::map<std::string, std::string> keys{{"audio_enable", ""}};
    int ret = acumen::Read(*this, "getaudio", keys);
    if (ret != 0) {
        OWPrintf(OW_LOG, nullptr, nullptr, acumen::kAcumenLog, __LINE__, __func__, "Get audio setting failed.\n");
        return ret;
    }
    if (keys["audio_enable"] == "1") {
        return 0;
    }
    ret = acumen::Send(*this, "setaudio?audio_enable=1");
    if (ret != 0) {
        OWPrintf(OW_LOG, nullptr, nullptr, acumen::kAcumenLog, __LINE__, __func__, "Set audio enable failed.\n");
        return ret;
    }
    kit::WaitAfterChange{m_DevCap.GetActivateTime()}();
    return 0;
}
