// SONYAPI_GEN3: construction, the factory row, the connection test, the model, the stream
// profile over the three codec parameter sets and the paths.
#include "deviceapi/camapi/sony/sonygen3api.h"

#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/camapi/sony/sonywants.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/parampage.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

OW_DRIVER(sonygen3, SONYAPI_GEN3, NewCommonForm);

namespace {

const kit::ValueMap kGen3Codecs = {{VDO_TYPE_MJPEG, "jpeg"}, {VDO_TYPE_MPEG4, "mpeg4"}, {VDO_TYPE_H264, "h264"}};
const kit::ValueMap kGen3JpQuality = {{1, "2"}, {2, "4"}, {3, "6"}, {4, "8"}, {5, "10"}};
const kit::ValueMap kGen3M4BitRate = {{1, "256"}, {2, "512"}, {3, "1024"}, {4, "1536"}, {5, "2048"}};
const kit::ValueMap kGen3H264BitRate = {{1, "256"}, {2, "512"}, {3, "768"}, {4, "1024"}, {5, "1536"}};

}  // namespace

SONYAPI_GEN3::SONYAPI_GEN3(const std::string& host, int port, const std::string& user, const std::string& password,
                           const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

SONYAPI_GEN3::~SONYAPI_GEN3() = default;

int SONYAPI_GEN3::TestConn()
{
    return kit::Get(*this, "/command/inquiry.cgi?inq=motiondetection",
                    kit::RequestOptions().Timeout(10).CredFirst(true));
}

int SONYAPI_GEN3::GetModel(std::string& model)
{
    return sony::GetValue(*this, "system", "ModelName", model);
}

int SONYAPI_GEN3::GetShotPathPort(std::string& path, int& port, int& type, int)
{
    path = "/oneshotimage.jpg";
    port = m_Port;
    type = 1;
    return 0;
}

int SONYAPI_GEN3::GetStmPathPort(std::string& path, int& port, const std::string& fps)
{
    if ((m_VdoType == VDO_TYPE_MPEG4 || m_VdoType == VDO_TYPE_H264) && m_StmType == STM_TYPE_RTSP) {
        std::string value;
        const int ret = sony::GetValue(*this, "camera", "RTSPPort", value);
        if (ret != 0) {
            return ret;
        }
        path = "/media/video0";
        port = TextToInt(value);
        return 0;
    }
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        path = sony::MjpegPath(fps);
        port = m_Port;
        return 0;
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

int SONYAPI_GEN3::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.Fps);
}

int SONYAPI_GEN3::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.Fps);
}

int SONYAPI_GEN3::SetStmProfile(STM_PROFILE& profile)
{
    const int vdoType = profile.VdoType;
    if (!kGen3Codecs.HasCode(vdoType)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const std::string& reso = profile.RecStm.Reso;
    const std::string& quality = profile.RecStm.Quality;
    const std::string& fps = profile.RecStm.Fps;
    // Values the camera has no text for are refused before anything is written.
    if ((!reso.empty() && reso.find('x') == std::string::npos) ||
        (!quality.empty() && !kGen3JpQuality.HasCode(TextToInt(quality))) || (quality.size() > 1)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::vector<std::string> keys = {"H264BitRate", "H264FrameRate", "H264ImageSize", "ImageCodec", "JpImageSize",
                                     "JpQuality",   "M4BitRate",     "M4FrameRate",   "M4ImageSize"};
    if (vdoType == VDO_TYPE_MJPEG) {
        keys.insert(keys.end(), {"JpAreaSelect", "JpBandwidth"});
    } else {
        keys.push_back("RtpExpire");
    }
    kit::ParamEdit edit(*this, sony::InquiryPage("camera", "camera.cgi"));
    std::string value;
    int ret = edit.Read();
    for (auto it = keys.begin(); ret == 0 && it != keys.end(); ++it) {
        ret = edit.Current(*it, value);
    }
    if (ret != 0) {
        return ret;
    }
    sony::MarkedWants wants(edit);
    wants.Want("ImageCodec", kGen3Codecs.ToCam(vdoType));
    if (vdoType == VDO_TYPE_MJPEG) {
        wants.Want("JpAreaSelect", "off");
        wants.Along("JpBandwidth", "0.0");
    } else {
        wants.Along("RtpExpire", "60000");
    }
    if (!reso.empty()) {
        const std::string size = reso.substr(0, reso.find('x')) + ",0";
        for (const char* key : {"JpImageSize", "M4ImageSize", "H264ImageSize"}) {
            wants.Want(key, size);
        }
    }
    if (!quality.empty()) {
        const int level = TextToInt(quality);
        wants.Want("JpQuality", kGen3JpQuality.ToCam(level));
        wants.Want("M4BitRate", kGen3M4BitRate.ToCam(level));
        wants.Want("H264BitRate", kGen3H264BitRate.ToCam(level));
    }
    if (!fps.empty()) {
        wants.Want("M4FrameRate", fps);
        wants.Want("H264FrameRate", fps);
    }
    if ((ret = wants.Commit(4)) != 0) {
        return ret;
    }
    SaveStmProfileParams(sony::KeptProfile(profile, m_RecStm, m_LiveStm));
    return 0;
}
