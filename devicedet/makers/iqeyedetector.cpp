#include "makers/iqeyedetector.h"

#include <cstdio>

#include "detkit/linescan.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"

OW_DETECTOR(IQeyeV1MD, NewSetForm);
OW_DETECTOR(IQeyeV2MD, NewSetForm);
OW_DETECTOR(IQeyeDI, NewSetForm);

namespace {

const int kLineBytes = 256;

// The back option's "Pragma: trigger=..." value holds `word`.
bool PragmaHolds(const char* text, int length, const char* word, int on, int& level)
{
    const detkit::TriggerRule rule{detkit::KeyVal("Pragma: trigger", "=", "\n"), detkit::Contains(word),
                                   detkit::Fixed(on)};
    return detkit::Judge(rule, detkit::MessageText(text, length), level);
}

}  // namespace

// ---- IQeyeV1MD ----

IQeyeV1MD::IQeyeV1MD(const DetHandlerSet& set) : MultipartDetector(set, 10, 0) { m_FetchOpt = FETCH_BACK_OPT; }

IQeyeV1MD::~IQeyeV1MD() { Stop(); }

int IQeyeV1MD::GetPathPort(std::string& path, int& port)
{
    path = "now.jpg?snap=spush&pragma=motion";
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool IQeyeV1MD::IsTrig(const char* text, int length, int& level) { return PragmaHolds(text, length, "motion", 100, level); }

// ---- IQeyeV2MD ----

IQeyeV2MD::IQeyeV2MD(const DetHandlerSet& set) : MultipartDetector(set, 10, 0) {}

IQeyeV2MD::~IQeyeV2MD() { Stop(); }

int IQeyeV2MD::GetPathPort(std::string& path, int& port)
{
    path = "now.motiondata";
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool IQeyeV2MD::IsTrig(const char* text, int length, int& level)
{
    level = 0;
    return detkit::ScanLines(text, length, kLineBytes, [&](const char* line, int /*len*/) {
        level = 0;
        int window = 0;
        int threshold = 0;
        const int fields = sscanf(line, "window=%d;level=%d;threshold=%d", &window, &level, &threshold);
        return fields == 3 && threshold < level ? detkit::LineVerdict::DECIDE_ON : detkit::LineVerdict::NEXT;
    });
}

// ---- IQeyeDI ----

IQeyeDI::IQeyeDI(const DetHandlerSet& set) : MultipartDetector(set, 10, 0)
{
    m_FetchOpt = FETCH_BACK_OPT;
    m_DetType = 2;
}

IQeyeDI::~IQeyeDI() { Stop(); }

int IQeyeDI::GetPathPort(std::string& path, int& port)
{
    path = "now.jpg?snap=spush&pragma=trigger&noimage";
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool IQeyeDI::IsTrig(int /*port*/, const char* text, int length, int& level)
{
    return PragmaHolds(text, length, "input", 1, level);
}
