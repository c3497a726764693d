// SONYAPI_GEN4: construction, the factory row, the requests, the connection test, the model,
// the stream profile (always written whole, as these cameras take it) and the paths.
#include "deviceapi/camapi/sony/sonygen4api.h"

#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/camapi/sony/sonywants.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

OW_DRIVER(sonygen4, SONYAPI_GEN4, NewCommonForm);

namespace {

const kit::ValueMap kGen4JpQuality = {{1, "2"}, {2, "4"}, {3, "6"}, {4, "8"}, {5, "10"}};
const kit::ValueMap kGen4M4BitRate = {{1, "256"}, {2, "512"}, {3, "1024"}, {4, "1536"}, {5, "2048"}};

}  // namespace

SONYAPI_GEN4::SONYAPI_GEN4(const std::string& host, int port, const std::string& user, const std::string& password,
                           const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

SONYAPI_GEN4::~SONYAPI_GEN4() = default;

int SONYAPI_GEN4::TestConn()
{
    return kit::Get(*this, "/command/inquiry.cgi?inq=motiondetection",
                    kit::RequestOptions().Timeout(10).CredFirst(true));
}

int SONYAPI_GEN4::GetModel(std::string& model)
{
    return sony::GetValue(*this, "system", "ModelName", model);
}

int SONYAPI_GEN4::GetShotPathPort(std::string& path, int& port, int& type, int)
{
    path = "/oneshotimage.jpg";
    port = m_Port;
    type = 1;
    return 0;
}

int SONYAPI_GEN4::GetStmPathPort(std::string& path, int& port, const std::string& fps)
{
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        path = sony::MjpegPath(fps);
        port = m_Port;
        return 0;
    }
    if (m_VdoType != VDO_TYPE_MPEG4 || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string value;
    const int ret = sony::GetValue(*this, "camera", "RTSPPort", value);
    if (ret != 0) {
        return ret;
    }
    path = "/media/video1";
    port = TextToInt(value);
    return 0;
}

int SONYAPI_GEN4::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.Fps);
}

int SONYAPI_GEN4::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.Fps);
}

int SONYAPI_GEN4::SetStmProfile(STM_PROFILE& profile)
{
    const bool blJpeg = profile.VdoType == VDO_TYPE_MJPEG;
    if (!blJpeg && profile.VdoType != VDO_TYPE_MPEG4) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const STM_SETTING& rec = profile.RecStm;
    const size_t x = rec.Reso.find('x');
    const bool qualityUsed = blJpeg || rec.BitrateCtrl != 2;
    // Values the camera has no text for are refused before anything is written.
    if (x == std::string::npos || (qualityUsed && !kGen4JpQuality.HasCode(TextToInt(rec.Quality))) ||
        (qualityUsed && rec.Quality.size() != 1)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::map<std::string, std::string> values = {{"JpImageSize", ""}, {"JpFrameRate", ""}, {"JpQuality", ""},
                                                 {"M4ImageSize", ""}, {"M4FrameRate", ""}, {"M4BitRate", ""},
                                                 {"ImageCodec", ""}};
    if (blJpeg) {
        values["JpAreaSelect"];
        values["JpBandwidth"];
    } else {
        values["RtpExpire"];
    }
    int ret = sony::ReadValues(*this, "camera", values);
    if (ret != 0) {
        return ret;
    }
    if (blJpeg) {
        values["ImageCodec"] = "jpeg";
        values["JpAreaSelect"] = "off";
        values["JpBandwidth"] = "0.0";
    } else {
        values["ImageCodec"] = "jpeg-mpeg4";
        values["RtpExpire"] = "60000";
    }
    const std::string width = rec.Reso.substr(0, x);
    values["JpImageSize"] = values["M4ImageSize"] = width + ",0";
    values["LightFunnel"] = TextToInt(width) <= 640 ? "on" : "off";
    const int level = TextToInt(rec.Quality);
    if (blJpeg) {
        values["JpQuality"] = kGen4JpQuality.ToCam(level);
        values["JpFrameRate"] = std::to_string(std::max(TextToInt(rec.Fps), TextToInt(profile.LiveStm.Fps)));
    } else {
        values["M4BitRate"] = rec.BitrateCtrl == 2 ? std::to_string(rec.Cbr) : kGen4M4BitRate.ToCam(level);
        values["M4FrameRate"] = rec.Fps;
    }
    if ((ret = sony::WriteValues(*this, "camera.cgi", values)) != 0) {
        return ret;
    }
    kit::WaitAfterChange(4)();
    SaveStmProfileParams(profile);
    return 0;
}
