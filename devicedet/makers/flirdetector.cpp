#include "makers/flirdetector.h"

#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(FLIRDI, NewSetForm);

namespace {

const int kTimeOutSec = 10;
const int kCycleMs = 3000;

// An element's member read as text: numbers in decimal, texts as they are.
std::string TextOf(const Json::Value& value)
{
    if (value.isString()) {
        return value.asString();
    }
    if (value.isIntegral()) {
        return std::to_string(value.asLargestInt());
    }
    return "";
}

// A member read as true: the boolean true, a non-zero number, or the text "true" or "1".
bool IsTrue(const Json::Value& value)
{
    if (value.isBool()) {
        return value.asBool();
    }
    if (value.isNumeric()) {
        return value.asDouble() != 0;
    }
    return value.isString() && (value.asString() == "true" || value.asString() == "1");
}

}  // namespace

FLIRDI::FLIRDI(const DetHandlerSet& set) : CgiQueryDetector(set, kTimeOutSec, TRANSPORT_HTTP_GET, 0, true, kCycleMs)
{
    m_DetType = 2;
    m_blUpdateConnAuth = true;
}

FLIRDI::~FLIRDI()
{
    StopAndLeave();
}

int FLIRDI::GetPathPort(std::string& path, int& port)
{
    path = "api/device/io/inputs";
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool FLIRDI::IsTrig(int port, const char* reply, int length, int& level)
{
    level = 0;
    std::string text = detkit::MessageText(reply, length);
    TRLOG(LOG_LEVEL_DEBUG, "strResult: %s\n", text.c_str());
    Json::Value root;
    if (JsonParse(text, root) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to digital input status.\n", m_CamId);
        return false;
    }
    if (!root.isArray() && !root.isObject()) {
        return false;
    }
    const std::string id = std::to_string(port + 1);
    for (const Json::Value& element : root) {
        if (!element.isObject() || !element.isMember("id")) {
            continue;
        }
        if (TextOf(element["id"]) != id) {
            continue;
        }
        const bool trig = element.isMember("state") && IsTrue(element["state"]);
        level = trig ? 100 : 0;
        return trig;
    }
    return false;
}
