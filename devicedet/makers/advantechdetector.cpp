#include "makers/advantechdetector.h"

#include <json/json.h>

#include <algorithm>
#include <vector>

#include "deviceapi/ioapi/advantechjson.h"
#include "deviceapi/ioapi/advantechudp.h"
#include "detkit/camclient.h"
#include "detkit/pacedloop.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(AdvantechDI, NewSetForm);
OW_DETECTOR(AdvantechV2DI, NewSetForm);

namespace {

const char* const kSource = "devicedet/makers/advantechdetector.cpp";
const int kUdpTimeout = 10;
const int kPollMs = 1000;
const int kV2PollMs = 2000;
const int kV2ReplyBytes = 4096;
const int kDetTypeDI = 2;

}  // namespace

AdvantechDI::AdvantechDI(const DetHandlerSet& set) : DeviceDetector(set)
{
    const bool blValid = CamMediatorHdlObj.IsValid();
    m_Socket.SetSocketInfo(blValid ? CamMediatorHdlObj.GetHost() : std::string(),
                           blValid ? CamMediatorHdlObj.GetHttpPort() : 0, kUdpTimeout, false, false);
    m_CycleMs = kPollMs;
}

AdvantechDI::~AdvantechDI()
{
    Stop();
    m_Socket.Disconnect();
}

int AdvantechDI::SendRequestByUDPSocket(const std::string& command, std::string& reply)
{
    return advantech::Exchange(m_Socket, command, reply, kSource);
}

int AdvantechDI::GetTrigArrayByResp(std::string& reply, int& value)
{
    const bool blV2 = DetCamCapHdlObj.IsValid() && DetCamCapHdlObj.IsApiSpecified("STATUS_RESPONSE_V2");
    return advantech::ParseStatus(reply, blV2, value) == 0 ? 0 : 3;
}

int AdvantechDI::DetMain()
{
    detkit::RunPaced(
        m_CycleMs, [this] { return IsRunning(); },
        [this] {
            std::string reply;
            int value = 0;
            if (SendRequestByUDPSocket(advantech::kStatusCommand, reply) != 0 || GetTrigArrayByResp(reply, value) != 0) {
                ResetDIStatus();
                return;
            }
            for (int i = 0; i < m_DICnt && i < 31; ++i) {
                const bool trig = ((value >> i) & 1) != 0;
                TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Trig:%d, Level:%d\n", m_CamId, trig ? 1 : 0, trig ? 100 : 0);
                EventBufMapHdlObj.SetStatus(i, trig, trig ? 100 : 0);
            }
        });
    ResetDIStatus();
    return 0;
}

AdvantechV2DI::AdvantechV2DI(const DetHandlerSet& set)
    : CgiQueryDetector(set, kUdpTimeout, TRANSPORT_HTTP_GET, 0, true, kV2PollMs)
{
    m_DetType = kDetTypeDI;
}

AdvantechV2DI::~AdvantechV2DI() { Stop(); }

bool AdvantechV2DI::IsAnalog()
{
    return DetCamCapHdlObj.IsValid() && DetCamCapHdlObj.IsApiSpecified("ANALOG_INPUT");
}

int AdvantechV2DI::GetPathPort(std::string& path, int& port)
{
    path = advantech::InputDocument(IsAnalog());
    port = CamMediatorHdlObj.IsValid() ? CamMediatorHdlObj.GetHttpPort() : 0;
    return 0;
}

// Basic first only to a module known to want it (the client remembers each device's scheme);
// TLS when the camera is set to it.
void AdvantechV2DI::InitClient(DPNet::OWHttpClient& client, const std::string& path)
{
    detkit::InitCamClient(client, CamMediatorHdlObj, path, CamMediatorHdlObj.GetHttpPort(),
                          {kUdpTimeout, DPNet::HTTP_VER_DEF});
}

bool AdvantechV2DI::IsTrig(int port, const char* reply, int length, int& level)
{
    std::string text = detkit::MessageText(reply, length);
    if (text.empty()) {
        return false;
    }
    level = 0;
    Json::Value doc;
    if (JsonParse(text, doc) != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Failed to JsonParse pBuf[%s].\n", text.c_str());
        return false;
    }
    if (advantech::InputState(doc, port, IsAnalog()) != 1) {
        return false;
    }
    level = 100;
    return true;
}

int AdvantechV2DI::SendCmdGet(const std::string& path, std::string& reply)
{
    DPNet::OWHttpClient client;
    InitClient(client, path);
    if (client.SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", "application/xml; charset=UTF-8") != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to send request.\n", m_CamId);
        return -1;
    }
    int code = 0;
    if (client.CheckResponse(code) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to check response.\n", m_CamId);
        return -1;
    }
    std::string contentType;
    if (client.GetHttpContent(DPNet::HTTP_CONTENT_TYPE, contentType) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get content.\n", m_CamId);
        return -1;
    }
    if (contentType.find_first_not_of(" :;=") == std::string::npos) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Content type null.\n", m_CamId);
        return -1;
    }
    reply.clear();
    char buf[kV2ReplyBytes];
    for (;;) {
        const int got = client.ReadData(buf, static_cast<int>(sizeof(buf)));
        if (got < 0) {
            TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to read data.\n", m_CamId);
            return -1;
        }
        if (got == 0 || reply.size() + static_cast<size_t>(got) >= static_cast<size_t>(kV2ReplyBytes)) {
            reply.append(buf, static_cast<size_t>(got));
            break;
        }
        reply.append(buf, static_cast<size_t>(got));
    }
    if (reply.size() >= static_cast<size_t>(kV2ReplyBytes)) {
        reply.resize(kV2ReplyBytes - 1);
    }
    return 0;
}

int AdvantechV2DI::GetSeedVal(std::string& seed)
{
    std::string page;
    const int ret = SendCmdGet(advantech::kSeedPage, page);
    if (ret == 0) {
        seed = advantech::ParseSeed(page);
    }
    return ret;
}

int AdvantechV2DI::SendCmdPost(const std::string& path, Json::Value& options)
{
    DPNet::OWHttpClient client;
    InitClient(client, path);
    const int ret = client.SendRequestByPostCookie(options, false);
    if (ret != 0) {
        TRLOG(LOG_LEVEL_INFO, "Failed to send cmd. (%d)\n", ret);
        return ret;
    }
    if (options.get("cookieType", 0).asInt() == 1) {
        client.GetCookie(m_Cookie);
    }
    int code = 0;
    return client.CheckResponse(code);
}

int AdvantechV2DI::Login()
{
    std::string seed;
    int ret = GetSeedVal(seed);
    if (ret != 0) {
        TRLOG(LOG_LEVEL_INFO, "Failed to get seed val\n");
        return ret;
    }
    Json::Value options;
    options["cookieType"] = 1;
    options["sep"] = "?";
    options["cookieName"] = advantech::kCookieName;
    options["cookieLength"] = advantech::kCookieLength;
    ret = SendCmdPost(advantech::LoginPath(seed, CamMediatorHdlObj.GetUser(), CamMediatorHdlObj.GetPassword()),
                      options);
    if (ret != 0) {
        TRLOG(LOG_LEVEL_INFO, "Failed to get cookie. (%d)\n", ret);
    }
    return ret;
}

int AdvantechV2DI::DetMain()
{
    std::string path;
    int port = 0;
    if (GetPathPort(path, port) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det path & port.\n", m_CamId);
        return 0;
    }
    InitClient(m_HttpClient, path);
    if (Login() != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Failed to Login.\n");
    }
    std::vector<char> buf(kV2ReplyBytes);
    detkit::RunPaced(
        m_CycleMs, [this] { return IsRunning(); },
        [&] {
            std::fill(buf.begin(), buf.end(), '\0');
            m_HttpClient.SetCookie(m_Cookie);
            if (SendRequest(buf.data(), kV2ReplyBytes) != 0) {
                if (Login() != 0) {
                    TRLOG(LOG_LEVEL_NOTICE, "Failed to Login.\n");
                } else {
                    m_HttpClient.SetCookie(m_Cookie);
                }
                if (SendRequest(buf.data(), kV2ReplyBytes) != 0) {
                    return;  // the inputs keep their last states
                }
            }
            UpdateTrigger(buf.data(), kV2ReplyBytes, 0);
        });
    ResetDIStatus();
    return 0;
}
