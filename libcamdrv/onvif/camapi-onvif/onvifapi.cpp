// The ONVIF driver object: construction, service binding, the initial profile tokens and the
// result and codec-name translations.
#include "onvif/camapi-onvif/onvifapi.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapitexts.h"

using onvifapi::kUnknown;

OW_DRIVER(onvif, ONVIFAPI, NewOnvifForm);

namespace {

// The recorder's codec names, index-aligned with OnvifMediaServiceBase::GetCodecStr.
const std::string kCodecNames[4] = {"mjpeg", "mpeg4", "h264", "h265"};

}  // namespace

std::string CvtAudioCodecToType(const std::string& codec)
{
    if (codec == "PCMU") {
        return "G711";
    }
    if (codec == "PCMA") {
        return "";  // A-law is not what the recorder calls G711
    }
    if (codec == "mp4" || codec == "MP4A-LATM" || codec == "MPEG4-GENERIC") {
        return "AAC";
    }
    if (codec == "G726-16" || codec == "G726-24" || codec == "G726-32" || codec == "G726-40") {
        return "G726";
    }
    return codec;
}

ONVIFAPI::ONVIFAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, DeviceCap& cap, bool blInitProfToken, bool blOverSSL)
    : DeviceAPI(host, port, user, password, channel, true, blOverSSL)
{
    Init(cap, blInitProfToken);
}

ONVIFAPI::ONVIFAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, DeviceCap& cap, const DPNet::HttpClientParam& param,
                   bool blInitProfToken, bool blOverSSL)
    : DeviceAPI(host, port, user, password, channel, param, true, blOverSSL)
{
    Init(cap, blInitProfToken);
}

// An open two-way audio session is the caller's to finish before the driver goes.
ONVIFAPI::~ONVIFAPI()
{
    // An open two-way audio session ends with the driver: its sender thread reads the session.
    AudioOutFinish();
}

void ONVIFAPI::Init(DeviceCap& cap, bool blInitProfToken)
{
    m_DevCap = cap;
    InitServices();
    InitProfTokens(blInitProfToken);
    DRVLOG(LOG_LEVEL_DEBUG, "ONVIFAPI: [m_strCH: %s] [Rec prof: %s] [Live prof: %s]\n", m_Channel.c_str(),
           m_strRecProfToken.c_str(), m_strLiveProfToken.c_str());
}

void ONVIFAPI::InitServices()
{
    const OnvifServiceEnt ent = m_DevCap.GetOnvifServiceEnt();
    const OnvifVersion ver = m_DevCap.GetOnvifVersion();
    const std::string& major = ver.strMajor;
    const std::string& minor = ver.strMinor;

    m_DeviceService.UpdateServiceParam(this, ent.strDevice.empty() ? onvifapi::kDevicePath : ent.strDevice, major, minor);
    m_MediaService.UpdateServiceParam(this, ent.strMedia, major, minor);
    m_PtzService.UpdateServiceParam(this, ent.strPtz, major, minor);
    m_EventService.UpdateServiceParam(this, ent.strEvent, major, minor);
    m_ImagingService.UpdateServiceParam(this, ent.strImaging, major, minor);
    m_DeviceIoService.UpdateServiceParam(this, ent.strDeviceIo, major, minor);
    m_RecCtrlService.UpdateServiceParam(this, ent.strRecCtrl, major, minor);
    m_RecSearchService.UpdateServiceParam(this, ent.strRecSearch, major, minor);
    m_ReplayService.UpdateServiceParam(this, ent.strReplay, major, minor);
    m_Media2Service.UpdateServiceParam(this, ent.strMedia2, major, minor);
}

void ONVIFAPI::InitProfTokens(bool blInitProfToken)
{
    m_strRecProfToken = kUnknown;
    m_strLiveProfToken = kUnknown;
    m_strMobileProfToken = kUnknown;

    const std::string::size_type comma = m_Channel.find(',');
    if (comma != std::string::npos) {
        m_strRecProfToken = m_Channel.substr(0, comma);
        m_strLiveProfToken = m_Channel.substr(comma + 1);
        return;
    }
    if (blInitProfToken && GetDefaultProfToken(m_strRecProfToken) == RET_ONVIFSOAP_SUCCESS) {
        m_strLiveProfToken = m_strRecProfToken;
        m_strMobileProfToken = m_strRecProfToken;
    }
}

void ONVIFAPI::SetMedia2Service(bool blUse, const std::string& path)
{
    const OnvifVersion ver = m_DevCap.GetOnvifVersion();
    m_Media2Service.UpdateServiceParam(this, blUse ? path : std::string(), ver.strMajor, ver.strMinor);
}

int ONVIFAPI::ConvOnvifRetCode(int ret)
{
    switch (ret) {
    case RET_ONVIFSOAP_SUCCESS:
        return RET_CAMAPI_SUCCESS;
    case RET_ONVIFSOAP_REPLY_ERR:
    case RET_ONVIFSOAP_FAULT:
        return RET_CAMAPI_RESPONSE_ERROR;
    case RET_ONVIFSOAP_HTTP_FAIL:
        return RET_CAMAPI_CONNECT_FAIL;
    case RET_ONVIFSOAP_UNAUTHORIZED:
        return RET_CAMAPI_UNAUTHORIZED;
    default:
        return RET_CAMAPI_FAIL;
    }
}

std::string ONVIFAPI::GetCodecName(int index)
{
    return index >= 0 && index < 4 ? kCodecNames[index] : std::string();
}

std::string ONVIFAPI::CvtOnvifEncToCodec(const std::string& encoding)
{
    for (int i = 0; i < 4; ++i) {
        if (OnvifMediaServiceBase::GetCodecStr(i) == encoding) {
            return kCodecNames[i];
        }
    }
    return "";
}
