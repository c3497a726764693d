#include "makers/hybrexdetector.h"

#include <json/json.h>

#include <algorithm>
#include <vector>

#include "deviceapi/ioapi/hybrexcmd.h"
#include "detkit/camclient.h"
#include "detkit/pacedloop.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"

OW_DETECTOR(HybrexDI, NewSetForm);

namespace {

const int kTimeout = 10;
const int kPollMs = 1000;
const int kReplyBytes = 4096;
const int kDetTypeDI = 2;

// GET of the client's path, the reply (at most size - 1 bytes) into the zeroed buffer: 0, or -1.
int SendCmdGet(DPNet::OWHttpClient& client, char* buf, int size)
{
    if (client.SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", "application/xml; charset=UTF-8") != 0) {
        TRLOG(LOG_LEVEL_INFO, "Failed to send request.\n");
        return -1;
    }
    int code = 0;
    if (client.CheckResponse(code) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Failed to check response. Http code [%d].\n", code);
        return -1;
    }
    int total = 0;
    for (;;) {
        const int got = client.ReadData(buf + total, size - 1 - total);
        if (got < 0) {
            TRLOG(LOG_LEVEL_INFO, "Failed to read data.\n");
            return -1;
        }
        total += got;
        if (got == 0 || total >= size - 1) {
            break;
        }
    }
    buf[total] = '\0';
    return 0;
}

}  // namespace

HybrexDI::HybrexDI(const DetHandlerSet& set) : CgiQueryDetector(set, kTimeout, TRANSPORT_HTTP_GET, 0, true, kPollMs)
{
    m_DetType = kDetTypeDI;
}

HybrexDI::~HybrexDI() { Stop(); }

int HybrexDI::GetPathPort(std::string& path, int& port)
{
    path = hybrex::kSensorCommand;
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

// Basic first only to a module known to want it (the client remembers each device's scheme).
void HybrexDI::InitClient(DPNet::OWHttpClient& client, const std::string& path, int port)
{
    detkit::InitCamClient(client, CamMediatorHdlObj, path, port, {m_TimeOut, m_HttpVersion});
}

int HybrexDI::Login()
{
    DPNet::OWHttpClient client;
    InitClient(client, hybrex::LoginPath(CamMediatorHdlObj.GetPassword()), CamMediatorHdlObj.GetHttpPort());
    std::vector<char> buf(kReplyBytes, '\0');
    const int ret = SendCmdGet(client, buf.data(), kReplyBytes);
    if (ret != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Login failed due to http error.\n");
        return ret;
    }
    if (!hybrex::IsLoginAccepted(buf.data())) {
        TRLOG(LOG_LEVEL_NOTICE, "Login failed due to wrong password.\n");
        return 5;
    }
    return 0;
}

bool HybrexDI::IsTrig(int port, const char* reply, int length, int& level)
{
    level = 0;
    const std::string text = detkit::MessageText(reply, length);
    if (text.empty() || !hybrex::IsInputActive(text, port)) {
        return false;
    }
    level = 100;
    return true;
}

int HybrexDI::DetMain()
{
    std::string path;
    int port = 0;
    if (GetPathPort(path, port) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det path & port.\n", m_CamId);
        return 0;
    }
    InitClient(m_HttpClient, path, port);
    if (Login() != 0) {
        TRLOG(LOG_LEVEL_INFO, "Failed to Login.\n");
    }
    std::vector<char> buf(kReplyBytes);
    detkit::RunPaced(
        m_CycleMs, [this] { return IsRunning(); },
        [&] {
            std::fill(buf.begin(), buf.end(), '\0');
            if (SendCmdGet(m_HttpClient, buf.data(), kReplyBytes) != 0) {
                if (Login() != 0) {
                    TRLOG(LOG_LEVEL_INFO, "Failed to Login.\n");
                }
                std::fill(buf.begin(), buf.end(), '\0');
                if (SendCmdGet(m_HttpClient, buf.data(), kReplyBytes) != 0) {
                    return;  // the inputs keep their last states
                }
            }
            UpdateTrigger(buf.data(), kReplyBytes, 0);
        });
    ResetDIStatus();
    return 0;
}
