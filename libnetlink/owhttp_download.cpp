// libcurl downloads (multi interface, abort check, idle budget) and raw uploads over the
// client's own socket.
#include "owhttp_curl.h"
#include "owhttp_internal.h"
#include "owsocket.h"
#include "utils.h"

namespace DPNet {

namespace {

const long kMaxHostConnections = 128;
// Waits without any progress a download may make in a row before it is given up.
const int kIdleBudget = 30;
// Wait of a pass when neither libcurl's timer nor the request gives one.
const int kDefaultWaitMs = 100;

}  // namespace

int OWHttpClient::FillCurlRequest(void* handle, curl_slist*& headers,
                                  const HttpDownloadParam& request)
{
    CURL* curl = static_cast<CURL*>(handle);
    m_strResponse.clear();
    if (curl == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to initial libcurl.\n");
        return OWH_PARAM_INCORRECT;
    }
    CURLcode code = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        code = curl_easy_setopt(curl, option, value);
        if (code != CURLE_OK) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "CURL Error(%d): %s\n", code,
                  curl_easy_strerror(code));
            return false;
        }
        return true;
    };
    if (!request.sslVerify && SetCurlSSLOpt(curl) != CURLE_OK) {
        return OWH_PARAM_INCORRECT;
    }
    if (m_pCurlRespFile) {
        if (!set(CURLOPT_WRITEFUNCTION, CurlWriteFile) ||
            !set(CURLOPT_WRITEDATA, static_cast<void*>(m_pCurlRespFile)) ||
            !set(CURLOPT_NOPROGRESS, 1L) ||
            (request.maxRecvSpeed != 0 &&
             !set(CURLOPT_MAX_RECV_SPEED_LARGE, static_cast<curl_off_t>(request.maxRecvSpeed))) ||
            (!request.cipherList.empty() &&
             !set(CURLOPT_SSL_CIPHER_LIST, request.cipherList.c_str()))) {
            return OWH_PARAM_INCORRECT;
        }
    } else if (SetCurlCallbackOpt(curl, &m_strResponse) != CURLE_OK) {
        return OWH_PARAM_INCORRECT;
    }
    const std::string url =
        m_strHost.empty() ? std::string(Scheme(m_blSSL)) : UrlBase(*this) + m_strPath;
    if (!set(CURLOPT_NOSIGNAL, 1L) ||
        (request.method == OW_HTTP_METHOD_GET && !set(CURLOPT_HTTPGET, 1L)) ||
        !set(CURLOPT_URL, url.c_str()) || !set(CURLOPT_USERAGENT, kOwUserAgent) ||
        !set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST))) {
        return OWH_PARAM_INCORRECT;
    }
    if (!request.contentType.empty()) {
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    }
    headers = curl_slist_append(headers, "Connection: keep-alive");
    return set(CURLOPT_HTTPHEADER, headers) ? OWH_SUCCESS : OWH_PARAM_INCORRECT;
}

int OWHttpClient::DownloadFileByCurl(const HttpDownloadParam& request, bool (*abort)(void*),
                                     void* user)
{
    CURL* curl = static_cast<CURL*>(InitCurl(0));
    if (curl == nullptr) {
        return OWH_CONNECT_FAILED;
    }
    curl_slist* headers = nullptr;
    if (FillCurlRequest(curl, headers, request) != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to fill curl request\n");
        curl_easy_cleanup(curl);
        curl_slist_free_all(headers);
        return OWH_CONNECT_FAILED;
    }
    CURLM* multi = curl_multi_init();
    if (multi == nullptr) {
        curl_easy_cleanup(curl);
        curl_slist_free_all(headers);
        return OWH_CONNECT_FAILED;
    }
    curl_multi_add_handle(multi, curl);
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);

    int running = 1;
    curl_multi_perform(multi, &running);
    int idleLeft = kIdleBudget;
    while (running != 0) {
        long waitMs = request.timeOut > 0 ? request.timeOut * 1000L : kDefaultWaitMs;
        long timer = -1;
        curl_multi_timeout(multi, &timer);
        if (timer >= 0) {
            waitMs = timer < 2000 ? timer : 1000;
        }
        if (abort != nullptr && abort(user)) {
            break;
        }
        // poll()-based wait: no limit on descriptor numbers (select() has FD_SETSIZE).
        int ready = 0;
        const CURLMcode code = curl_multi_poll(multi, nullptr, 0, static_cast<int>(waitMs), &ready);
        if (code != CURLM_OK) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Curl connection timeout. fd(%d)\n",
                  static_cast<int>(code));
            running = 0;
            break;
        }
        if (ready > 0) {
            // Progress: a long, steady download keeps its whole budget.
            idleLeft = kIdleBudget;
        } else if (waitMs > 0) {
            if (idleLeft == 0) {
                OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Curl connection timeout. fd(%d)\n",
                      -1);
                running = 0;
                break;
            }
            --idleLeft;
        }
        curl_multi_perform(multi, &running);
    }

    int result = OWH_CONNECT_FAILED;
    int left = 0;
    CURLMsg* msg;
    while ((msg = curl_multi_info_read(multi, &left)) != nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "pMsg->msg:%d\n", static_cast<int>(msg->msg));
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        if (msg->data.result != CURLE_OK) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG,
                  "Failed to make http connection, return value=%d\n", msg->data.result);
            result = OWH_CONNECT_FAILED;
        } else {
            long status = 0;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            if (status >= 200 && status <= 299) {
                result = OWH_SUCCESS;
            } else {
                OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG,
                      "Failed to make http connection, response=%lu\n",
                      static_cast<unsigned long>(status));
                result = HttpCodeToResult(static_cast<int>(status));
            }
        }
        break;
    }
    curl_multi_remove_handle(multi, curl);
    curl_easy_cleanup(curl);
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
    return result;
}

int OWHttpClient::OpenRawDataUpload(uint64_t length, const std::string& contentType)
{
    if (m_pSocket == nullptr || m_pSocket->Connect() != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "Connection failed!\n");
        return OWH_CONNECT_FAILED;
    }
    std::string head = "POST /" + m_strPath + " HTTP/1.1\r\n";
    head += "Host: " + HostHeaderValue(m_strHost, m_Port, m_blSSL) + "\r\n";
    if (!m_strCookie.empty()) {
        head += "Cookie: " + m_strCookie + "\r\n";
    }
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + std::to_string(length) + "\r\n";
    head += "Cache-Control: no-cache\r\nConnection: keep-alive\r\n\r\n";
    if (m_pSocket->WriteData(head.data(), static_cast<int>(head.size())) <= 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "Write data faild.\n");
        return OWH_CONNECT_FAILED;
    }
    m_SockState = SOCK_STATE_HEADERS_READ;
    return OWH_SUCCESS;
}

}  // namespace DPNet
