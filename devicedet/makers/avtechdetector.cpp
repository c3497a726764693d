#include "makers/avtechdetector.h"

#include <cstring>

#include "factory/detectorregistry.h"

OW_DETECTOR(AVTECHAD, NewSetForm);
OW_DETECTOR(AVTECHDI, NewSetForm);
OW_DETECTOR(AVTECHMD, NewSetForm);
OW_DETECTOR(AVTECHPD, NewSetForm);

namespace {

// Bytes of extension data that must follow a keyword for it to count.
const int kBytesAfterKeyword = 17;
const int kTrigLevel = 100;

// Whether `keyword` starts at an offset of `data` from which kBytesAfterKeyword more bytes
// follow it; the first such match triggers with level 100.
bool ScanKeyword(const char* data, int length, const char* keyword, int& level)
{
    level = 0;
    if (data == nullptr || length <= 0) {
        return false;
    }
    const int keyLen = static_cast<int>(strlen(keyword));
    const int last = length - kBytesAfterKeyword - keyLen;
    for (int offset = 0; offset <= last; ++offset) {
        if (memcmp(data + offset, keyword, static_cast<size_t>(keyLen)) == 0) {
            level = kTrigLevel;
            return true;
        }
    }
    return false;
}

}  // namespace

AVTECHDetector::AVTECHDetector(const DetHandlerSet& set, int detType, const char* keyword)
    : RtpHdrDetector(set), m_Keyword(keyword)
{
    SetDetType(detType);
}

AVTECHDetector::~AVTECHDetector() = default;

// An empty path with port 0: read the recorder's RTSP fetch, no session of our own.
int AVTECHDetector::GetPathPort(std::string& path, int& port)
{
    path.clear();
    port = 0;
    return 0;
}

bool AVTECHDetector::IsTrig(const char* data, int length, int& level)
{
    return ScanKeyword(data, length, m_Keyword, level);
}

bool AVTECHDetector::IsTrig(int /*port*/, const char* data, int length, int& level)
{
    return ScanKeyword(data, length, m_Keyword, level);
}

AVTECHMD::AVTECHMD(const DetHandlerSet& set) : AVTECHDetector(set, 1, "MOTION") {}

AVTECHMD::~AVTECHMD()
{
    StopAndLeave();
}

AVTECHAD::AVTECHAD(const DetHandlerSet& set) : AVTECHDetector(set, 4, "ADETECT") {}

AVTECHAD::~AVTECHAD()
{
    StopAndLeave();
}

AVTECHDI::AVTECHDI(const DetHandlerSet& set) : AVTECHDetector(set, 2, "ALARM") {}

AVTECHDI::~AVTECHDI()
{
    StopAndLeave();
}

AVTECHPD::AVTECHPD(const DetHandlerSet& set) : AVTECHDetector(set, 6, "PIR") {}

AVTECHPD::~AVTECHPD()
{
    StopAndLeave();
}
