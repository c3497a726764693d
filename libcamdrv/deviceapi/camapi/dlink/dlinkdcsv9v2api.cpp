// DCS interface 2: class, requests, connection, model, restart, stream profile and paths.
#include "deviceapi/camapi/dlink/dlinkdcsv9v2api.h"

#include "deviceapi/camapi/dlink/dlinkpage.h"
#include "deviceapi/camapi/dlink/dlinkpaths.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/retcamapi.h"

OW_DRIVER(dlinkdcsv9v2, DLinkDCSV9V2API, NewCommonForm);

namespace {

const kit::ValueMap kDcs2ResoCode = kit::ValueMap::Texts(
    {{"160x112", "0"}, {"160x120", "0"}, {"320x240", "1"}, {"640x480", "2"}, {"1280x720", "3"}});
// The camera's compression runs against the recorder's quality.
const kit::ValueMap kDcs2QualityCode = kit::ValueMap::Texts({{"1", "4"}, {"2", "3"}, {"3", "2"}, {"4", "1"}, {"5", "0"}});

// The stream keys of the image page; true when a value changed.
bool Dcs2FillStream(const DeviceCap& cap, const STM_ELEMENT& ele, dlink::Pairs& pairs)
{
    bool blChanged = false;
    const std::string reso = kDcs2ResoCode.TextToCam(ele.Reso);
    if (cap.IsApiSpecified("ALL_CODEC_SAME_RESO")) {
        blChanged |= dlink::SetIfDiffers(pairs, "VideoResolution264", reso);
    }
    blChanged |= dlink::SetIfDiffers(pairs, "VideoResolution", reso);
    if (ele.VdoType == VDO_TYPE_MJPEG) {
        blChanged |= dlink::SetIfDiffers(pairs, "FrameRate", ele.Fps);
        blChanged |= dlink::SetIfDiffers(pairs, "CompressionRate", kDcs2QualityCode.TextToCam(ele.Quality));
    } else {
        DRVLOG(LOG_LEVEL_INFO, "Unsupport video type.\n");
    }
    return blChanged;
}

}  // namespace

DLinkDCSV9V2API::DLinkDCSV9V2API(const std::string& host, int port, const std::string& user,
                                 const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

DLinkDCSV9V2API::~DLinkDCSV9V2API() = default;

int DLinkDCSV9V2API::GetParam(const std::string& path, const std::string& key, std::string& value)
{
    const int ret = dlink::ReadKey(*this, path, key, value);
    if (ret == 0) {
        DRVLOG(LOG_LEVEL_INFO, "get param: %s\n", path.c_str());
    }
    return ret;
}

int DLinkDCSV9V2API::GetParams(const std::string& path, std::map<std::string, std::string>& keys)
{
    DRVLOG(LOG_LEVEL_INFO, "get param: %s\n", path.c_str());
    const int ret = dlink::ReadKeys(*this, path, keys, true);
    if (ret == RET_CAMAPI_KEY_NOT_FOUND) {
        DRVLOG(LOG_LEVEL_INFO, "key not found\n");
    } else if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "get param failed\n");
    }
    return ret;
}

int DLinkDCSV9V2API::SetParams(const std::string& path, const std::map<std::string, std::string>& params)
{
    dlink::WriteForm form;
    form.blSendEmpty = true;
    // Some models drop the connection on every change they take.
    form.blAnyFailIsOk = m_DevCap.IsApiSpecified("IGNORE_SETTING_DISCONNECT");
    const int ret = dlink::WritePairs(*this, path, params, form);
    if (ret == 0) {
        DRVLOG(LOG_LEVEL_INFO, "set params: %s (%zu keys)\n", path.c_str(), params.size());
    }
    return ret;
}

int DLinkDCSV9V2API::SetParamByPost(const std::string& path, const std::string& key, const std::string& value)
{
    return dlink::PostCommand(*this, path, {{key, value}});
}

int DLinkDCSV9V2API::TestConn()
{
    return kit::Get(*this, dlink::kDcsImageProbe);
}

int DLinkDCSV9V2API::GetModel(std::string& model)
{
    return GetParam(dlink::kInfoPage, "model", model);
}

int DLinkDCSV9V2API::RestartCam()
{
    const int ret = dlink::PostCommand(*this, dlink::kDcsResetPage, {{"Reset", "Yes"}});
    // The camera goes down while it answers: only an unreachable or refusing camera failed.
    if (ret == RET_CAMAPI_CONNECT_FAIL || ret == RET_CAMAPI_UNAUTHORIZED) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to restart the camera. [%d]\n", ret);
        return ret;
    }
    return 0;
}

int DLinkDCSV9V2API::GetPathPort(std::string& path, int& port)
{
    if (m_VdoType != VDO_TYPE_MJPEG || m_StmType != STM_TYPE_HTTP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = m_DevCap.IsApiSpecified("STM_PATH_V2") ? dlink::kDcsMjpegPathV2 : dlink::kDcsMjpegPath;
    port = m_Port;
    return 0;
}

int DLinkDCSV9V2API::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int DLinkDCSV9V2API::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = dlink::kDcsSnapshotPath;
    port = m_Port;
    shotType = 1;
    return 0;
}

int DLinkDCSV9V2API::SetStmProfile(STM_PROFILE& profile)
{
    dlink::Pairs cur{{"VideoResolution", ""}, {"CompressionRate", ""}, {"FrameRate", ""}};
    if (m_DevCap.IsApiSpecified("ALL_CODEC_SAME_RESO")) {
        cur["VideoResolution264"] = "";
    }
    int ret = GetParams(dlink::kDcsImagePage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "GetParams failed. err %d.\n", ret);
        return ret;
    }
    if (!Dcs2FillStream(m_DevCap, STM_ELEMENT(0, profile), cur)) {
        SaveStmProfileParams(profile);
        return 0;
    }
    cur["ConfigReboot"] = "no";
    ret = SetParams(dlink::kDcsImagePage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "SetParams failed. err %d.\n", ret);
        return ret;
    }
    kit::WaitAfterChange(m_DevCap.GetActivateTime() + 3)();
    SaveStmProfileParams(profile);
    return 0;
}
