#include "vendor/avtechdetector.h"

#include <cstring>

#include "factory/detectorregistry.h"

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

// An empty path with port 0: read the recorder's RTSP fetch, no session of our own.
int FetchPathPort(std::string& path, int& port)
{
    path.clear();
    port = 0;
    return 0;
}

}  // namespace

AVTECHMD::AVTECHMD(const DetHandlerSet& set) : RtpHdrDetector(set) { SetDetType(1); }

AVTECHMD::~AVTECHMD()
{
    LeaveSharedChannel();
    Stop();
}

int AVTECHMD::GetPathPort(std::string& path, int& port) { return FetchPathPort(path, port); }

bool AVTECHMD::IsTrig(const char* data, int length, int& level) { return ScanKeyword(data, length, "MOTION", level); }

AVTECHPD::AVTECHPD(const DetHandlerSet& set) : RtpHdrDetector(set) { SetDetType(6); }

AVTECHPD::~AVTECHPD()
{
    LeaveSharedChannel();
    Stop();
}

int AVTECHPD::GetPathPort(std::string& path, int& port) { return FetchPathPort(path, port); }

bool AVTECHPD::IsTrig(const char* data, int length, int& level) { return ScanKeyword(data, length, "PIR", level); }
