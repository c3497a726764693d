#include "owcurlinit.h"

#include <mutex>

CURL* OWCurlInit()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    if (!ok) {
        return nullptr;
    }
    CURL* curl = curl_easy_init();
    if (curl) {
        // Handles are used from many threads; signals must not be used for time-outs.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    }
    return curl;
}
