#include "makers/abusdetector.h"

#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(AbusMD, NewSetForm);
OW_DETECTOR(AbusAD, NewSetForm);
OW_DETECTOR(AbusDI, NewSetForm);

namespace {

const int kTimeOutSec = 10;
const int kCycleMs = 1000;

bool ParseReply(const char* reply, int length, Json::Value& root)
{
    std::string text = detkit::MessageText(reply, length);
    const int ret = JsonParse(text, root);
    if (ret != 0) {
        TRLOG(LOG_LEVEL_INFO, "Get json params failed, error code: %d.\n", ret);
        return false;
    }
    return true;
}

// The value at `path` as an integer (0 for what is not a number); false when it is missing.
bool IntAtPath(Json::Value& root, const std::string& path, int& out)
{
    bool missing = false;
    const Json::Value& value = GetJsonValueByPath(root, path, missing);
    if (missing) {
        return false;
    }
    out = value.isNumeric() && value.isConvertibleTo(Json::intValue) ? value.asInt() : 0;
    return true;
}

}  // namespace

AbusDetector::AbusDetector(const DetHandlerSet& set, int detType, const char* path)
    : CgiQueryDetector(set, kTimeOutSec, TRANSPORT_HTTP_GET, 0, true, kCycleMs), m_Path(path)
{
    m_DetType = detType;
    m_blUpdateConnAuth = true;
}

AbusDetector::~AbusDetector() = default;

int AbusDetector::GetPathPort(std::string& path, int& port)
{
    path = m_Path;
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

AbusMD::AbusMD(const DetHandlerSet& set) : AbusDetector(set, 1, "/api/2/info/motion") {}

AbusMD::~AbusMD()
{
    StopAndLeave();
}

bool AbusMD::IsTrig(const char* reply, int length, int& level)
{
    level = 0;
    Json::Value root;
    if (!ParseReply(reply, length, root)) {
        return false;
    }
    int state = 0;
    if (!IntAtPath(root, "result[0].state", state)) {
        TRLOG(LOG_LEVEL_INFO, "Cna't get MD state.\n");
        return false;
    }
    if (state == 0) {
        return false;
    }
    level = state;
    return true;
}

AbusAD::AbusAD(const DetHandlerSet& set) : AbusDetector(set, 4, "/api/2/info/audio") {}

AbusAD::~AbusAD()
{
    StopAndLeave();
}

bool AbusAD::IsTrig(const char* reply, int length, int& level)
{
    level = 0;
    Json::Value root;
    if (!ParseReply(reply, length, root)) {
        return false;
    }
    int value = 0;
    if (!root.isObject() || !root.isMember("result") || !IntAtPath(root, "result.value", value) || value == 0) {
        return false;
    }
    level = 100;
    return true;
}

AbusDI::AbusDI(const DetHandlerSet& set) : AbusDetector(set, 2, "/api/2/info/dido") {}

AbusDI::~AbusDI()
{
    StopAndLeave();
}

bool AbusDI::IsTrig(int port, const char* reply, int length, int& level)
{
    level = 0;
    Json::Value root;
    if (!ParseReply(reply, length, root)) {
        return false;
    }
    int state = 0;
    if (!IntAtPath(root, "result.di[" + std::to_string(port) + "].state", state)) {
        TRLOG(LOG_LEVEL_INFO, "Cna't get DI state for Idx %d\n", port);
        return false;
    }
    if (state == 0) {
        return false;
    }
    level = 100;
    return true;
}
