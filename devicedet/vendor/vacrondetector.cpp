#include "vendor/vacrondetector.h"

#include <cstring>

#include "detkit/httppage.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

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
    const std::string text(part, strnlen(part, static_cast<size_t>(length > 0 ? length : 0)));
    std::string value;
    if (FindKeyVal(text, "md", value, "=", "\n", false) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Failed to get pBuf[%s].\n", text.c_str());
        return false;
    }
    if (value != "1") {
        return false;
    }
    level = 100;
    return true;
}
