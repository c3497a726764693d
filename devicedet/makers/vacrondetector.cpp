#include "makers/vacrondetector.h"

#include "detkit/httppage.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"

OW_DETECTOR(VACRONMD, NewSetForm);

VACRONMD::VACRONMD(const DetHandlerSet& set) : MultipartDetector(set, 10, 0) { m_DetType = 1; }

VACRONMD::~VACRONMD() { Stop(); }

int VACRONMD::GetPathPort(std::string& path, int& port)
{
    return detkit::HttpPage(CamMediatorHdlObj, "/event.cgi", path, port);
}

bool VACRONMD::IsTrig(const char* part, int length, int& level)
{
    level = 0;
    const std::string text = detkit::MessageText(part, length);
    std::string value;
    if (!detkit::FindValue(detkit::KeyVal("md"), text, value)) {
        TRLOG(LOG_LEVEL_INFO, "Failed to get pBuf[%s].\n", text.c_str());
        return false;
    }
    if (value != "1") {
        return false;
    }
    level = 100;
    return true;
}
