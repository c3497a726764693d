// Reading named cookies out of a libcurl cookie-jar file (Netscape form: tab-separated
// fields, the name followed by a tab and the value up to the line end).
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "owdebuglog.h"
#include "owhttp.h"

namespace DPNet {

namespace {

// A cookie jar of one request is small; a larger file is not read whole into memory.
const long long kMaxJarBytes = 16 * 1024 * 1024;

}  // namespace

int OWHttpClient::GetCurlCookieByFileName(const char* file, const std::list<std::string>& names,
                                          int length, const std::string& separator)
{
    if (names.empty()) {
        return 0;
    }
    if (file == nullptr) {
        return 0;
    }
    struct stat st {};
    if (stat(file, &st) != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "failed to get file size[%s] with err[%s]\n",
              file, strerror(errno));
        return 0;
    }
    FILE* fp = fopen(file, "r");
    if (fp == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "failed to open cookie file[%s].\n", file);
        return 0;
    }
    const long long size = static_cast<long long>(st.st_size);
    if (size < 0 || size >= kMaxJarBytes) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Out of memory. Need %lld bytes.\n",
              size + 1);
        fclose(fp);
        return 0;
    }
    std::string text;
    text.reserve(static_cast<size_t>(size));
    char block[4096];
    for (size_t n; (n = fread(block, 1, sizeof(block), fp)) > 0;) {
        if (text.size() + n > static_cast<size_t>(kMaxJarBytes)) {
            break;
        }
        text.append(block, n);
    }
    fclose(fp);

    int ret = 0;
    if (names.size() == 1) {
        const std::string& name = names.front();
        const size_t at = text.find(name);
        if (at == std::string::npos) {
            return -1;
        }
        const size_t valueAt = at + name.size() + 1;
        const size_t take = length > 0 ? static_cast<size_t>(length) : 0;
        m_strCookie = name + "=" + (valueAt < text.size() ? text.substr(valueAt, take) : "");
        return 0;
    }
    for (const auto& name : names) {
        const size_t at = text.find(name + "\t");
        if (at == std::string::npos) {
            ret = -1;
            continue;
        }
        const size_t valueAt = at + name.size() + 1;
        const size_t end = text.find('\n', valueAt);
        if (end == std::string::npos) {
            continue;
        }
        if (!m_strCookie.empty()) {
            m_strCookie += separator;
        }
        m_strCookie += name + "=" + text.substr(valueAt, end - valueAt);
    }
    return ret;
}

int OWHttpClient::GetCurlCookieByFileName(const char* file, const std::string& name, int length)
{
    return GetCurlCookieByFileName(file, std::list<std::string>{name}, length, "");
}

}  // namespace DPNet
