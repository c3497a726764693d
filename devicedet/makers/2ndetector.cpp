#include "makers/2ndetector.h"

#include <json/json.h>

#include <vector>

#include "detkit/camclient.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(ZNMD, NewSetForm);
OW_DETECTOR(ZNAD, NewSetForm);
OW_DETECTOR(ZNDoorbell, NewSetForm);
OW_DETECTOR(ZNDI, NewSetForm);
OW_DETECTOR(ZNRelay, NewSetForm);

namespace {

const int kTimeout = 10;
const int kPollMs = 1000;
const int kReplyBytes = 4096;
const int kRenewCode = 12;

// The reply as JSON with a true "success": 0, -1 not JSON, -2 no true "success".
int ParseReply(const std::string& text, Json::Value& doc)
{
    std::string copy = text;
    return JsonParse(copy, doc, true);
}

}  // namespace

ZNEventD::ZNEventD(const DetHandlerSet& set) : CgiQueryDetector(set, kTimeout, TRANSPORT_HTTP_GET, 0, false, kPollMs) {}

ZNEventD::~ZNEventD() { Stop(); }

// The subscription goes over TLS when the camera is set to it, also for a renewal: the pulls
// after a renewal keep the client's settings.
int ZNEventD::GetPathPort(std::string& path, int& port)
{
    const std::string previous = m_HttpClient.GetPath();
    const int httpPort = CamMediatorHdlObj.GetHttpPort();
    detkit::InitCamClient(m_HttpClient, CamMediatorHdlObj, m_SubscribePath, httpPort,
                          {m_TimeOut, m_HttpVersion, m_blForceBasicAuth});
    std::vector<char> buf(kReplyBytes, '\0');
    Json::Value doc;
    bool ok = SendRequest(buf.data(), kReplyBytes) == 0;
    if (ok && ParseReply(buf.data(), doc) != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Failed to parse json: [%s]\n", buf.data());
        ok = false;
    }
    if (!ok) {
        m_HttpClient.SetPath(previous);
        return -1;
    }
    const Json::Value& id = doc["result"]["id"];
    port = httpPort;
    path = "/api/log/pull?id=" + (id.isConvertibleTo(Json::stringValue) && !id.isNull() ? id.asString() : std::string());
    return 0;
}

bool ZNEventD::NeedUpdatePathPort(const char* reply)
{
    Json::Value doc;
    if (ParseReply(reply == nullptr ? "" : reply, doc) != -2 || !doc.isMember("error")) {
        return false;
    }
    const Json::Value& code = doc["error"]["code"];
    return code.isIntegral() && code.asInt() == kRenewCode;
}

bool ZNEventD::JudgeEntries(const char* reply, int length, int& level, bool blKey)
{
    level = 0;
    const std::string text = detkit::MessageText(reply, length);
    Json::Value doc;
    if (ParseReply(text, doc) != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Failed to parse json: [%s]\n", text.c_str());
        return false;
    }
    int current = 0;
    bool matched = false;
    for (const Json::Value& entry : doc["result"]["events"]) {
        if (!entry.isObject()) {
            continue;
        }
        const std::string event = entry.get("event", "").isString() ? entry["event"].asString() : std::string();
        const Json::Value& params = entry["params"];
        if (blKey) {
            const Json::Value& key = params.isObject() ? params["key"] : Json::Value();
            if (event.find(m_EventName) == std::string::npos || !key.isString() || key.asString() != "%1") {
                continue;
            }
            matched = true;
            current = event.find("Pressed") != std::string::npos ? 1 : 0;
            if (current != 0) {
                level = current;
            }
        } else {
            if (event != m_EventName) {
                continue;
            }
            matched = true;
            const Json::Value& state = params.isObject() ? params["state"] : Json::Value();
            current = state.isString() && state.asString() == "in" ? 100 : 0;
            if (current != 0) {
                level = current;
            }
        }
    }
    if (!matched) {
        level = m_LastLevel;
    }
    m_LastLevel = current;
    return level != 0;
}

bool ZNEventD::IsTrig(const char* reply, int length, int& level) { return JudgeEntries(reply, length, level, false); }

ZNMD::ZNMD(const DetHandlerSet& set) : ZNEventD(set)
{
    m_DetType = 1;
    m_SubscribePath = "/api/log/subscribe?filter=MotionDetected";
    m_EventName = "MotionDetected";
}

ZNAD::ZNAD(const DetHandlerSet& set) : ZNEventD(set)
{
    m_DetType = 4;
    m_SubscribePath = "/api/log/subscribe?filter=NoiseDetected";
    m_EventName = "NoiseDetected";
}

ZNDoorbell::ZNDoorbell(const DetHandlerSet& set) : ZNEventD(set)
{
    m_DetType = 7;
    m_SubscribePath = "/api/log/subscribe?filter=KeyPressed,KeyReleased";
    m_EventName = "Key";
}

bool ZNDoorbell::IsTrig(const char* reply, int length, int& level) { return JudgeEntries(reply, length, level, true); }

ZNIO::ZNIO(const DetHandlerSet& set) : CgiQueryDetector(set, kTimeout, TRANSPORT_HTTP_GET, 0, false, kPollMs) {}

ZNIO::~ZNIO() { Stop(); }

int ZNIO::GetPathPort(std::string& path, int& port)
{
    path = "/api/io/status";
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool ZNIO::IsTrig(int port, const char* reply, int length, int& level)
{
    level = 0;
    const std::string text = detkit::MessageText(reply, length);
    Json::Value doc;
    if (ParseReply(text, doc) != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Failed to parse json: [%s]\n", text.c_str());
        return false;
    }
    const std::string name = m_PortName + std::to_string(port + 1);
    for (const Json::Value& entry : doc["result"]["ports"]) {
        if (entry.isObject() && entry["port"].isString() && entry["port"].asString() == name) {
            level = entry["state"].isIntegral() ? entry["state"].asInt() : 0;
            return level != 0;
        }
    }
    return false;
}

ZNDI::ZNDI(const DetHandlerSet& set) : ZNIO(set)
{
    m_DetType = 2;
    m_PortName = "input";
}

ZNRelay::ZNRelay(const DetHandlerSet& set) : ZNIO(set)
{
    m_DetType = 8;
    m_PortName = "relay";
}
