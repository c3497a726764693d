#include "makers/chundadetector.h"

#include <cstdlib>

#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"

OW_DETECTOR(ChundaMD, NewSetForm);

namespace {

const int kTimeOutSec = 10;
const int kCycleMs = 1000;

// The text between the element's opening tag and "/key" ("<move>1</move>": "1"); false when the
// key, its end or the opening tag's ">" is missing.
bool ParseNodeValueByKey(const std::string& text, const std::string& key, std::string& value)
{
    const size_t at = text.find(key);
    if (at == std::string::npos) {
        return false;
    }
    const size_t end = text.find("/" + key, at);
    if (end == std::string::npos) {
        return false;
    }
    const size_t open = text.find('>', at);
    if (open == std::string::npos || open >= end) {
        return false;
    }
    // Up to the character before "/key" (the "<" of the closing tag).
    value = text.substr(open + 1, end - 1 > open + 1 ? end - 1 - (open + 1) : 0);
    TRLOG(LOG_LEVEL_INFO, "%s : %s\n", key.c_str(), value.c_str());
    return true;
}

}  // namespace

ChundaMD::ChundaMD(const DetHandlerSet& set) : CgiQueryDetector(set, kTimeOutSec, TRANSPORT_HTTP_POST, 0, true, kCycleMs)
{
    m_DetType = 1;
    m_blUpdateConnAuth = true;
}

ChundaMD::~ChundaMD()
{
    StopAndLeave();
}

int ChundaMD::GetPathPort(std::string& path, int& port)
{
    path = "/action/get?subject=mdstatus";
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool ChundaMD::IsTrig(const char* reply, int length, int& level)
{
    level = 0;
    std::string value;
    if (!ParseNodeValueByKey(detkit::MessageText(reply, length), "move", value)) {
        return false;
    }
    const bool trig = std::strtol(value.c_str(), nullptr, 10) >= 1;
    level = trig ? 100 : 0;
    return trig;
}
