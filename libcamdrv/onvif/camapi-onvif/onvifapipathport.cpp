// Stream paths and ports: the stream and snapshot URIs of the media profiles (Media 2 first,
// Media 1 as the fallback), cut into path and port.
#include "capfile/caplist.h"
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapiretry.h"
#include "onvif/camapi-onvif/onvifapitexts.h"
#include "onvif/soap/onvifxml.h"

namespace {

// The stream path and port of one profile, with the driver's log lines of that stream.
int StreamPathPort(ONVIFAPI& api, const std::string& token, std::string& path, int& port, const char* failFmt,
                   const char* doneFmt)
{
    const int ret = api.GetStmPathPort(token, path, port);
    if (ret != RET_CAMAPI_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, failFmt, token.c_str());
    }
    DRVLOG(LOG_LEVEL_DEBUG, doneFmt, path.c_str(), port);
    return ret;
}

}  // namespace

int ONVIFAPI::GetStmPathPort(const std::string& profileToken, std::string& path, int& port)
{
    const int protocol = m_RtspProtocol;
    // Media 1 cannot ask for RTSP over HTTP.
    if (protocol == 0 || (protocol == 3 && !m_Media2Service.IsSupported())) {
        DRVLOG(LOG_LEVEL_INFO, "Unsupported RTSP protocol [%d].\n", protocol);
        return RET_CAMAPI_NO_CAPABILITY;
    }
    OVF_MED_URI uri;
    const int ret = onvifapi::RetryWithWait(
        5, 2,
        [&] {
            uri = OVF_MED_URI();
            return MediaFallBack(&OnvifMediaServiceBase::GetStreamUri, profileToken, protocol, uri);
        },
        [](int failed, int n) {
            DRVLOG(LOG_LEVEL_NOTICE, "GetStreamUri failed (%d)... Retry again (#%d).\n", failed, n);
        });
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_NOTICE, "GetStreamUri from profile [%s] failed. [%d]\n", profileToken.c_str(), ret);
        return RET_CAMAPI_FAIL;
    }
    std::string portText;
    GetPathPortFromUrl(uri.Uri, path, portText);
    port = portText.empty() ? GetRtspPort() : CapStr2Int(portText);
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::GetRtspPort()
{
    std::list<OVF_DEV_NET_PROTOCOL> protocols;
    const int ret = m_DeviceService.GetNetworkProtocols(protocols);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get network protocols. [%d]\n", ret);
        return 554;
    }
    for (const OVF_DEV_NET_PROTOCOL& p : protocols) {
        if (p.strName == "RTSP") {
            return p.nPort;
        }
    }
    return 554;
}

int ONVIFAPI::GetPathPort(std::string& path, int& port)
{
    // The recording profile follows the saved recording stream number: the profile on the
    // n-th encoder configuration (the last such profile).
    std::list<OVF_MED_VDO_ENC_CONF> encs;
    const int stmNo = m_RecStm.StmNo;
    if (MediaFallBack(&OnvifMediaServiceBase::GetVideoEncoderConfigurations, encs) == RET_ONVIFSOAP_SUCCESS &&
        stmNo > 0 && encs.size() >= static_cast<size_t>(stmNo)) {
        const std::string encTok = std::next(encs.begin(), stmNo - 1)->Token;
        std::list<OVF_MED_PROFILE> profiles;
        if (MediaFallBack(&OnvifMediaServiceBase::GetProfiles, profiles) == RET_ONVIFSOAP_SUCCESS) {
            for (const OVF_MED_PROFILE& p : profiles) {
                if (p.VideoEncoderConfiguration.Token == encTok) {
                    m_strRecProfToken = p.Token;
                    DRVLOG(LOG_LEVEL_INFO, "Set profile token to [%s]\n", m_strRecProfToken.c_str());
                }
            }
        }
    }
    return StreamPathPort(*this, m_strRecProfToken, path, port,
                          "Fail to get recording stream path and port from profile [%s]!\n",
                          "Recording stream path=[%s] port=[%d]\n");
}

int ONVIFAPI::GetLivePathPort(std::string& path, int& port)
{
    return StreamPathPort(*this, m_strLiveProfToken, path, port,
                          "Fail to get liveview stream path and port from profile [%s]!\n",
                          "Liveview stream path=[%s] port=[%d]\n");
}

int ONVIFAPI::GetMobilePathPort(std::string& path, int& port)
{
    return StreamPathPort(*this, m_strMobileProfToken, path, port,
                          "Fail to get mobile stream path and port from profile [%s]!\n",
                          "Mobile stream path=[%s] port=[%d]\n");
}

int ONVIFAPI::GetShotPathPort(std::string& path, int& port, int& kind, int)
{
    if (m_strLiveProfToken == onvifapi::kUnknown && GetDefaultProfToken(m_strLiveProfToken) != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get default profile token.\n");
        return RET_CAMAPI_FAIL;
    }
    OVF_MED_URI uri;
    const int ret = MediaFallBack(&OnvifMediaServiceBase::GetSnapshotUri, m_strLiveProfToken, uri);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to GetSnapshotUri of profile [%s]. [%d]\n", m_strLiveProfToken.c_str(), ret);
        return RET_CAMAPI_FAIL;
    }
    std::string portText;
    GetPathPortFromUrl(uri.Uri, path, portText);
    // Some cameras name a snapshot port that only answers inside their own network.
    port = portText.empty() || m_DevCap.IsApiSpecified("SNAPSHOT_HTTP_PORT") ? m_Port : CapStr2Int(portText);
    kind = 1;
    DRVLOG(LOG_LEVEL_DEBUG, "Snapshot: [prof=%s][uri=%s][path=%s][port=%d]\n", m_strLiveProfToken.c_str(),
           MaskForLog(uri.Uri).c_str(), path.c_str(), port);
    return RET_CAMAPI_SUCCESS;
}
