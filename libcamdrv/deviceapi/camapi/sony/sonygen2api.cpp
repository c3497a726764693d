// SONYAPI_GEN2: construction, the factory row, the connection test, the model, the JPEG stream
// profile and the paths.
#include "deviceapi/camapi/sony/sonygen2api.h"

#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/camapi/sony/sonywants.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/parampage.h"
#include "deviceapi/kit/requestoptions.h"

OW_DRIVER(sonygen2, SONYAPI_GEN2, NewCommonForm);

namespace {

bool Gen2QualityKnown(const std::string& quality)
{
    return quality.size() == 1 && quality[0] >= '1' && quality[0] <= '5';
}

}  // namespace

SONYAPI_GEN2::SONYAPI_GEN2(const std::string& host, int port, const std::string& user, const std::string& password,
                           const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

SONYAPI_GEN2::~SONYAPI_GEN2() = default;

int SONYAPI_GEN2::TestConn()
{
    return kit::Get(*this, "/command/inquiry.cgi?inq=motiondetection",
                    kit::RequestOptions().Timeout(10).CredFirst(true));
}

int SONYAPI_GEN2::GetModel(std::string& model)
{
    return sony::GetValue(*this, "system", "ModelName", model);
}

int SONYAPI_GEN2::GetShotPathPort(std::string& path, int& port, int& type, int)
{
    path = "/oneshotimage.jpg";
    port = m_Port;
    type = 1;
    return 0;
}

int SONYAPI_GEN2::GetPathPort(std::string& path, int& port)
{
    if (m_VdoType != VDO_TYPE_MJPEG || m_StmType != STM_TYPE_HTTP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = sony::MjpegPath(m_RecStm.Fps);
    port = m_Port;
    return 0;
}

int SONYAPI_GEN2::GetLivePathPort(std::string& path, int& port)
{
    if (m_VdoType != VDO_TYPE_MJPEG || m_StmType != STM_TYPE_HTTP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = sony::MjpegPath(m_LiveStm.Fps);
    port = m_Port;
    return 0;
}

int SONYAPI_GEN2::SetStmProfile(STM_PROFILE& profile)
{
    const std::string& reso = profile.RecStm.Reso;
    const std::string& quality = profile.RecStm.Quality;
    kit::ParamEdit edit(*this, sony::InquiryPage("camera", "camera.cgi"));
    std::string value;
    int ret = edit.Read();
    for (const char* key : {"AreaSelect", "ImageCodec", "ImageSize", "JpBandwidth", "JpQuality"}) {
        if (ret == 0) {
            ret = edit.Current(key, value);
        }
    }
    if (ret != 0) {
        return ret;
    }
    if (profile.VdoType != VDO_TYPE_MJPEG) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    // Values the camera has no text for are refused before anything is written.
    if ((!reso.empty() && reso.find('x') == std::string::npos) || (!quality.empty() && !Gen2QualityKnown(quality))) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    sony::MarkedWants wants(edit);
    wants.Along("AreaSelect", "off");
    wants.Want("ImageCodec", "jpeg");
    wants.Want("JpBandwidth", "0.0");
    if (!reso.empty()) {
        wants.Want("ImageSize", reso.substr(0, reso.find('x')));
    }
    if (!quality.empty()) {
        wants.Want("JpQuality", quality);
    }
    if ((ret = wants.Commit(4)) != 0) {
        return ret;
    }
    SaveStmProfileParams(sony::KeptProfile(profile, m_RecStm, m_LiveStm));
    return 0;
}
