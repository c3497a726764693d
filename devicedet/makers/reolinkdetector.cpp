#include "makers/reolinkdetector.h"

#include <map>

#include "commonutils.h"
#include "deviceapi/deviceapi.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(ReolinkMD, NewSetForm);
OW_DETECTOR(ReolinkDoorbell, NewSetForm);
OW_DETECTOR(ReolinkApp, NewAppListForm);

namespace {

const char kApiPath[] = "/cgi-bin/api.cgi";
const int kReplyBufSize = 4096;
const int kTimeOutSec = 10;
const int kCycleMs = 1000;
const char kJsonType[] = "application/json";

const char* CommandOf(int detType)
{
    switch (detType) {
    case 1:
        return "GetMdState";
    case 5:
        return "GetAiState";
    case 7:
        return "GetEvents";
    default:
        return "";
    }
}

// The api.cgi channel of a lens named by the camera's channel text; 0 for the usual "1", "2" ...
int LensChannel(const std::string& channel) { return channel == "Right" ? 1 : 0; }

bool ParseReply(const char* reply, int length, Json::Value& root, int* result = nullptr)
{
    std::string text = detkit::MessageText(reply, length);
    const int ret = JsonParse(text, root);
    if (result != nullptr) {
        *result = ret;
    }
    return ret == 0;
}

// A JSON integer (a text or a real never counts as one).
bool IsInteger(const Json::Value& v)
{
    return (v.type() == Json::intValue || v.type() == Json::uintValue) && v.isInt();
}

// Member `key` of the first array element, as an integer; false when it is not one.
bool FirstIntMember(const Json::Value& root, const char* key, int& out)
{
    if (!root.isArray() || root.empty() || !root[0].isObject() || !root[0].isMember(key) || !IsInteger(root[0][key])) {
        return false;
    }
    out = root[0][key].asInt();
    return true;
}

bool IntAt(const Json::Value& obj, const char* key, int expect)
{
    return obj.isObject() && obj.isMember(key) && IsInteger(obj[key]) && obj[key].asInt() == expect;
}

// The text at the path equals "1" (a number 1 reads as "1").
bool PathIsOne(Json::Value& root, const std::string& path, bool& found)
{
    std::string value;
    found = GetJsonValueByPath(root, path, value);
    return found && value == "1";
}

}  // namespace

// ---- ReolinkDetector ----

ReolinkDetector::ReolinkDetector(const DetHandlerSet& set) : CgiQueryDetector(set, kTimeOutSec, 0, 0, true, kCycleMs)
{
    // The token goes into paths percent-encoded already: the client keeps its "%".
    m_UrlUnencodedChars = "%";
    // Login runs before the transport sets its client up.
    m_HttpClient.Init(std::string(kApiPath) + "?cmd=Login", CamMediatorHdlObj.GetHost(), CamMediatorHdlObj.GetHttpPort(),
                      CamMediatorHdlObj.GetUser(), CamMediatorHdlObj.GetPassword(), kTimeOutSec, true, true, true,
                      DPNet::HTTP_VER_DEF, m_UrlUnencodedChars, CamMediatorHdlObj.IsHttps(), true, false, "",
                      Json::Value(Json::objectValue), DPNet::TLS_VERSION_DEF);
}

ReolinkDetector::~ReolinkDetector() = default;

std::string ReolinkDetector::Masked(const std::string& text) const
{
    return DPNet::MaskSecret(m_HttpClient.MaskForLog(text), m_Token);
}

void ReolinkDetector::SetToken(const std::string& token)
{
    m_Token = token;
    // The client's path keeps the last token until a new one replaces it (a renewal that
    // fails polls the old path on): the client masks the last token given.
    if (!token.empty()) {
        m_HttpClient.SetLogSecret(token);
    }
}

int ReolinkDetector::Login()
{
    Json::Value user(Json::objectValue);
    user["userName"] = CamMediatorHdlObj.GetUser();
    user["password"] = CamMediatorHdlObj.GetPassword();
    Json::Value cmd(Json::objectValue);
    cmd["cmd"] = "Login";
    cmd["param"]["User"] = user;
    Json::Value req(Json::arrayValue);
    req.append(cmd);
    const std::string body = JsonWrite(req);

    std::vector<char> buf(kReplyBufSize, 0);
    const int ret = SendHttpPost(std::string(kApiPath) + "?cmd=Login", body, kJsonType, buf.data(), kReplyBufSize);
    std::string reply(buf.data());
    Json::Value root;
    int code = -1;
    if (ret == 0 && JsonParse(reply, root) == 0 && FirstIntMember(root, "code", code) && code == 0) {
        std::string token;
        GetJsonValueByPath(root, "[0].value.Token.name", token);
        SetToken(token);
        return 0;
    }
    // The request names the password: it is left out of the log.
    Json::Value logged = req;
    logged[0]["param"]["User"]["password"] = "********";
    TRLOG(LOG_LEVEL_NOTICE, "Failed to SendHttpJsonPost(%d):\njsonGetArgArray\n%s\nRespBuf\n%s\n", ret,
          Masked(JsonWrite(logged)).c_str(), Masked(reply).c_str());
    return ret != 0 ? ret : 1;
}

int ReolinkDetector::Logout()
{
    Json::Value cmd(Json::objectValue);
    cmd["cmd"] = "Logout";
    cmd["param"] = Json::Value(Json::objectValue);
    Json::Value req(Json::arrayValue);
    req.append(cmd);
    const std::string body = JsonWrite(req);

    std::vector<char> buf(kReplyBufSize, 0);
    const std::string path =
        std::string(kApiPath) + "?cmd=Logout&token=" + DPCommonUtils::urlEncoding(m_Token);
    const int ret = SendHttpPost(path, body, kJsonType, buf.data(), kReplyBufSize);
    std::string reply(buf.data());
    Json::Value root;
    int result = ret != 0 ? ret : 1;
    if (ret == 0 && JsonParse(reply, root) == 0 && root.isArray() && !root.empty()) {
        int code = -1;
        const bool done = FirstIntMember(root, "code", code) && code == 0 && IntAt(root[0]["value"], "rspCode", 200);
        // -6: the camera no longer knows the token.
        const bool unknown = IntAt(root[0]["error"], "rspCode", -6);
        if (done || unknown) {
            result = 0;
        }
    }
    if (result != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Failed to SendHttpJsonPost(%d):\njsonSetArgArray\n%s\njsonRet\n%s\n", ret,
              Masked(body).c_str(), Masked(reply).c_str());
    }
    SetToken("");
    return result;
}

int ReolinkDetector::GetPathPort(std::string& path, int& port)
{
    if (!m_Token.empty() && Logout() != 0) {
        TRLOG(LOG_LEVEL_INFO, "Failed to Logout previous token[%s].\n", "********");
    }
    if (Login() != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Failed to Login.\n");
        return -1;
    }
    path = std::string(kApiPath) + "?cmd=" + CommandOf(m_DetType) + "&token=" + DPCommonUtils::urlEncoding(m_Token);
    const bool lensChannel =
        m_Driver.Call([](DeviceAPI& d) { return d.IsFirmwareGreaterOrEqual("3.0.0"); }, false);
    if (lensChannel) {
        path += "&channel=" + std::to_string(LensChannel(CamMediatorHdlObj.GetChannel()));
    }
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool ReolinkDetector::NeedUpdatePathPort(const char* reply)
{
    Json::Value root;
    if (!ParseReply(reply, kReplyBufSize, root)) {
        TRLOG(LOG_LEVEL_NOTICE, "Failed to JsonParse RespBuf[%s].\n", Masked(detkit::MessageText(reply, kReplyBufSize)).c_str());
        return false;
    }
    int code = 0;
    return FirstIntMember(root, "code", code) && code != 0;
}

// ---- ReolinkMD ----

ReolinkMD::ReolinkMD(const DetHandlerSet& set) : ReolinkDetector(set) { m_DetType = 1; }

ReolinkMD::~ReolinkMD()
{
    StopAndLeave();
}

bool ReolinkMD::IsTrig(const char* reply, int length, int& level)
{
    TRLOG(LOG_LEVEL_INFO, "ReolinkMD::IsTrig - strResp: %s\n", Masked(detkit::MessageText(reply, length)).c_str());
    level = 0;
    Json::Value root;
    if (!ParseReply(reply, length, root)) {
        TRLOG(LOG_LEVEL_NOTICE, "Failed to JsonParse pBuf[%s].\n", Masked(detkit::MessageText(reply, length)).c_str());
        return false;
    }
    const bool trig = root.isArray() && !root.empty() && root[0].isObject() && IntAt(root[0]["value"], "state", 1);
    level = trig ? 100 : 0;
    return trig;
}

// ---- ReolinkDoorbell ----

ReolinkDoorbell::ReolinkDoorbell(const DetHandlerSet& set) : ReolinkDetector(set) { m_DetType = 7; }

ReolinkDoorbell::~ReolinkDoorbell()
{
    StopAndLeave();
}

bool ReolinkDoorbell::IsTrig(const char* reply, int length, int& level)
{
    level = 0;
    Json::Value root;
    int result = 0;
    if (!ParseReply(reply, length, root, &result)) {
        TRLOG(LOG_LEVEL_INFO, "Failed to JsonParse pBuf[%s], error code: %d.\n",
              Masked(detkit::MessageText(reply, length)).c_str(), result);
        return false;
    }
    bool found = false;
    const bool trig = PathIsOne(root, "[0].value.visitor.alarm_state", found);
    level = trig ? 100 : 0;
    return trig;
}

// ---- ReolinkApp ----

ReolinkApp::ReolinkApp(const DetHandlerSet& set, const std::vector<DetAppParam>& apps) : ReolinkDetector(set)
{
    m_AppParamList = apps;
    m_DetType = 5;
}

ReolinkApp::~ReolinkApp()
{
    StopAndLeave();
}

void ReolinkApp::UpdateSts(const char* reply, int length)
{
    const std::string text = detkit::MessageText(reply, length);
    TRLOG(LOG_LEVEL_INFO, "ReolinkApp::UpdateSts - strResp: %s\n", Masked(text).c_str());
    std::map<int, bool> states;
    Json::Value root;
    if (!ParseReply(reply, length, root)) {
        TRLOG(LOG_LEVEL_NOTICE, "Failed to JsonParse pBuf[%s].\n", Masked(text).c_str());
    } else {
        static const std::pair<int, const char*> kPaths[] = {
            {0, "[0].value.face.alarm_state"},
            {1, "[0].value.people.alarm_state"},
            {2, "[0].value.vehicle.alarm_state"},
            {3, "[0].value.dog_cat.alarm_state"},
        };
        for (const auto& entry : kPaths) {
            bool found = false;
            const bool on = PathIsOne(root, entry.second, found);
            if (found) {
                states[entry.first] = on;
            }
        }
    }
    if (!EventBufMapHdlObj.IsValid()) {
        return;
    }
    for (const DetAppParam& app : m_AppParamList) {
        const auto it = states.find(app.appIndex);
        const bool trig = it != states.end() && it->second;
        EventBufMapHdlObj.SetStatus(app.appIndex, trig, trig ? 100 : 0);
    }
}
