// DCS interface 1: class, requests, video settings through the form, paths, pan/tilt steps.
#include "deviceapi/camapi/dlink/dlinkdcsv9api.h"

#include "deviceapi/camapi/dlink/dlinkpage.h"
#include "deviceapi/camapi/dlink/dlinkpaths.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/retcamapi.h"

OW_DRIVER(dlinkdcsv9, DLinkDCSV9API, NewCommonForm);

namespace {

const kit::ValueMap kDcs1Reso = kit::ValueMap::Texts({{"160x120", "0"}, {"320x240", "1"}, {"640x480", "2"}});
const kit::ValueMap kDcs1Compression =
    kit::ValueMap::Texts({{"1", "4"}, {"2", "3"}, {"3", "2"}, {"4", "1"}, {"5", "0"}});
const kit::ValueMap kDcs1SingleMove{{1, "5"}, {9, "1"}, {17, "3"}, {25, "7"}, {33, "4"}};
const int kDcs1FormWaitSec = 3;

}  // namespace

DLinkDCSV9API::DLinkDCSV9API(const std::string& host, int port, const std::string& user, const std::string& password,
                             const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

DLinkDCSV9API::~DLinkDCSV9API() = default;

int DLinkDCSV9API::GetParams(const std::string& path, std::map<std::string, std::string>& keys)
{
    return dlink::ReadKeys(*this, path, keys, true);
}

int DLinkDCSV9API::SetParams(const std::string& page, const std::map<std::string, std::string>& params)
{
    const std::string path = page.empty() || page[0] != '/' ? "/" + page : page;
    dlink::WriteForm form;
    form.blSendEmpty = true;
    if (path == dlink::kDcsFormPage || path == dlink::kDcsPanTiltPage) {
        form.blPost = true;
        form.blCorePost = true;
        form.blNoReplyIsOk = true;  // the form answers with a page of its own
    }
    return dlink::WritePairs(*this, path, params, form);
}

int DLinkDCSV9API::WriteVideoForm(const std::string& reso, const std::string& fps, const std::string& quality)
{
    dlink::Pairs cur{{"BrightnessControl", ""}, {"CompressionRate", ""}, {"ContrastControl", ""},
                     {"FrameRate", ""},         {"LightFrequency", ""},  {"SaturationControl", ""},
                     {"VideoResolution", ""}};
    int ret = GetParams(dlink::kDcsImagePage, cur);
    if (ret != 0) {
        return ret;
    }
    // The form posts every image setting back: the ones not changed as the camera has them.
    bool blChanged = false;
    if (!reso.empty() && dlink::SetIfDiffers(cur, "VideoResolution", kDcs1Reso.TextToCam(reso))) {
        cur["VideoResolutionSel"] = cur["VideoResolution"];
        blChanged = true;
    }
    if (!fps.empty() && dlink::SetIfDiffers(cur, "FrameRate", fps)) {
        cur["FrameRateSel"] = fps;
        blChanged = true;
    }
    if (!quality.empty() && dlink::SetIfDiffers(cur, "CompressionRate", kDcs1Compression.TextToCam(quality))) {
        cur["CompressionRateSel"] = cur["CompressionRate"];
        blChanged = true;
    }
    if (!blChanged) {
        return 0;
    }
    cur["ConfigVideo"] = "Save";
    ret = SetParams(dlink::kDcsFormPage, cur);
    if (ret != 0) {
        return ret;
    }
    const kit::WaitAfterChange formWait(kDcs1FormWaitSec);
    formWait();
    return 0;
}

int DLinkDCSV9API::SetStream(std::string reso, std::string fps, std::string quality)
{
    const int ret = WriteVideoForm(reso, fps, quality);
    return ret != 0 ? ret : DeviceAPI::SetStream(reso, fps, quality);
}

int DLinkDCSV9API::SetLiveStream(std::string reso, std::string fps, std::string quality)
{
    const int ret = WriteVideoForm(reso, fps, quality);
    return ret != 0 ? ret : DeviceAPI::SetLiveStream(reso, fps, quality);
}

int DLinkDCSV9API::GetPathPort(std::string& path, int& port)
{
    if (m_VdoType != VDO_TYPE_MJPEG || m_StmType != STM_TYPE_HTTP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = dlink::kDcsMjpegPath;
    port = m_Port;
    return 0;
}

int DLinkDCSV9API::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int DLinkDCSV9API::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = dlink::kDcsSnapshotPath;
    port = m_Port;
    shotType = 1;
    return 0;
}

int DLinkDCSV9API::LensPTZ(int cmd, int /*option*/)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (!kDcs1SingleMove.HasCode(cmd)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return SetParams(dlink::kDcsPanTiltPage, {{"PanTiltSingleMove", kDcs1SingleMove.ToCam(cmd)}});
}

int DLinkDCSV9API::TestConn()
{
    return kit::Get(*this, dlink::kDcsImageProbe);
}

int DLinkDCSV9API::GetModel(std::string& model)
{
    return dlink::ReadKey(*this, dlink::kInfoPage, "model", model);
}
