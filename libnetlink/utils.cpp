#include "utils.h"

#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "delaytimer.h"
#include "owdebuglog.h"

std::string GetISO8601MsTimeText(int64_t usec)
{
    // Floor division, so that a time before the epoch still prints valid digits.
    int64_t sec = usec / 1000000;
    int64_t rest = usec % 1000000;
    if (rest < 0) {
        sec -= 1;
        rest += 1000000;
    }
    const time_t t = static_cast<time_t>(sec);
    struct tm tmv;
    char buf[64];
    if (!gmtime_r(&t, &tmv) || strftime(buf, sizeof(buf), "%Y%m%dT%H%M%S", &tmv) == 0) {
        return "";
    }
    char ms[16];
    snprintf(ms, sizeof(ms), ".%03lldZ", static_cast<long long>(rest / 1000));
    return std::string(buf) + ms;
}

std::string GetFileBaseName(const std::string& path)
{
    const size_t pos = path.find_last_of("/\\");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

char* HttpBase64Encode(const char* text)
{
    if (!text) {
        return nullptr;
    }
    const size_t len = strlen(text);
    const size_t size = (len + 2) / 3 * 4 + 1;
    char* out = static_cast<char*>(malloc(size));
    if (!out) {
        return nullptr;
    }
    const std::string enc =
        OWUtilCore::Base64Encode(reinterpret_cast<const unsigned char*>(text), len, false);
    memcpy(out, enc.c_str(), enc.size() + 1);
    return out;
}

std::string DigestToHexString(const unsigned char* digest)
{
    return OWUtilCore::HexString(digest, digest ? 16 : 0);
}

int WriteFd(int fd, const void* buf, int len)
{
    DelayTimer timer(10000);
    timer.BeginTiming();
    if (len < 1 || !buf) {
        return 0;
    }
    const char* p = static_cast<const char*>(buf);
    int total = 0;
    int emptyWrites = 0;
    while (total < len) {
        const ssize_t n = write(fd, p + total, static_cast<size_t>(len - total));
        if (n > 0) {
            total += static_cast<int>(n);
        } else if (n == 0) {
            if (++emptyWrites > 5) {
                break;
            }
        } else if (errno == EAGAIN || errno == EINTR) {
            timer.Delay();
        } else {
            OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_NOTICE, "Write fd[%d] error[%d]\n", fd, errno);
            break;
        }
    }
    return total;
}
