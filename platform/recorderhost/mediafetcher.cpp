// The media fetcher over libnetlink's raw-socket client: the client sends the request and
// reads the response head (and builds the Basic and Digest lines); the fetcher reads the body
// through a buffer of its own and frames the parts.
#include "recorderhost/mediafetcher.h"

#include <poll.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "owdebuglog.h"
#include "owhttp.h"
#include "owsocket.h"

namespace {

// Longest line of a part head (and of the text between parts) taken.
const size_t kMaxLineBytes = 8192;
// Header lines of one part, and lines between two parts, taken at most.
const int kMaxPartLines = 64;
// Bytes read from the socket at once.
const int kReadPiece = 16384;
// Reads that return nothing although the socket was readable (a TLS record without
// application data) before the connection counts as broken.
const int kMaxEmptyReads = 64;
// Back option data taken at most.
const size_t kMaxBackBytes = 1024 * 1024;

bool HasUnsafeChar(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

// The deadline of one call is kept on the system's monotonic clock, the clock the socket
// waits run on.
int64_t FetcherNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool StartsNoCase(const std::string& text, const char* prefix)
{
    return strncasecmp(text.c_str(), prefix, strlen(prefix)) == 0;
}

std::string Trimmed(const std::string& text, const char* chars = " \t")
{
    const size_t b = text.find_first_not_of(chars);
    if (b == std::string::npos) {
        return "";
    }
    return text.substr(b, text.find_last_not_of(chars) - b + 1);
}

// The boundary parameter of a multipart Content-Type ("" when there is none).
std::string BoundaryOf(const std::string& contentType)
{
    std::string lower = contentType;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(tolower(static_cast<unsigned char>(c))); });
    const size_t at = lower.find("boundary=");
    if (at == std::string::npos) {
        return "";
    }
    std::string value = contentType.substr(at + 9);
    const size_t semi = value.find(';');
    if (semi != std::string::npos) {
        value.erase(semi);
    }
    value = Trimmed(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

DPNet::HTTP_VERSION VersionOf(const std::map<std::string, std::string>& options)
{
    const auto it = options.find("HttpVersion");
    if (it == options.end()) {
        return DPNet::HTTP_VER_DEF;
    }
    if (it->second == "HTTP_VER_1_1") {
        return DPNet::HTTP_VER_1_1;
    }
    if (it->second == "HTTP_VER_1_0") {
        return DPNet::HTTP_VER_1_0;
    }
    return DPNet::HTTP_VER_DEF;
}

bool OptionIs(const std::map<std::string, std::string>& options, const char* key, const char* value)
{
    const auto it = options.find(key);
    return it != options.end() && it->second == value;
}

}  // namespace

MediaFetcher::MediaFetcher() = default;

MediaFetcher::~MediaFetcher() = default;

void MediaFetcher::SetConnParam(const char* path, const char* host, int port, const char* user,
                                const char* password, int timeoutSec, int mode)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Drop();
    m_Client.reset();
    m_Path = path ? path : "";
    m_Host = host ? host : "";
    m_Port = port;
    m_User = user ? user : "";
    m_Password = password ? password : "";
    m_TimeOutSec = timeoutSec > 0 ? timeoutSec : 10;
    m_Mode = mode;
    m_HasParam = true;
}

void MediaFetcher::SetOption(std::map<std::string, std::string>& options)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& kv : options) {
        m_Options[kv.first] = kv.second;
    }
    // The next part comes over a connection made with the new options.
    Drop();
    m_Client.reset();
}

int MediaFetcher::Connections() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Connections;
}

std::map<std::string, std::string> MediaFetcher::Options() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Options;
}

int MediaFetcher::Fail(int& status, int code)
{
    status = code;
    return -1;
}

void MediaFetcher::Drop()
{
    if (m_Client && m_Client->m_pSocket) {
        m_Client->m_pSocket->Disconnect();
    }
    m_Connected = false;
    m_Buf.clear();
    m_Part.reset();
}

void MediaFetcher::OnReadFail()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Drop();
}

void MediaFetcher::OnPartFail()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Drop();
}

int MediaFetcher::Connect(int& status)
{
    if (m_Host.empty() || HasUnsafeChar(m_Path) || HasUnsafeChar(m_Host)) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Refused stream path or host.\n");
        return Fail(status, MF_BAD_PARAM);
    }
    const DPNet::HTTP_VERSION version = VersionOf(m_Options);
    if (!m_Client) {
        // Basic before any challenge only when the caller allows it; libnetlink then still
        // sends it only to a camera known to take Basic or over TLS.
        const bool basicFirst = !OptionIs(m_Options, "blForceBasicAuth", "false");
        m_Client.reset(new DPNet::OWHttpClient(
            m_Host, m_Port, m_Path, m_User, m_Password, m_TimeOutSec,
            OptionIs(m_Options, "blOverSSL", "true"), false, false, basicFirst, version, "", false));
    }
    for (int attempt = 0;; ++attempt) {
        const int ret = m_Client->SendRequestBySocketGet("", "", "", "", m_Client->m_strUserAgent,
                                                         0, true, true, version);
        if (ret != DPNet::OWH_SUCCESS) {
            Drop();
            return Fail(status, MF_CONN_FAILED);
        }
        if (m_Client->m_Result == DPNet::OWH_SUCCESS) {
            break;
        }
        const int code = m_Client->m_HttpCode;
        const bool refused = code == 401 || code == 403;
        if (refused && attempt == 0 && AnswerChallenge()) {
            continue;
        }
        Drop();
        return Fail(status, refused ? MF_UNAUTHORIZED : code == 0 ? MF_CONN_FAILED : MF_HTTP_ERROR);
    }
    const auto type = m_Client->m_RespHeaders.find(DPNet::HTTP_CONTENT_TYPE);
    m_Boundary = type == m_Client->m_RespHeaders.end() ? "" : BoundaryOf(type->second);
    if (m_Boundary.empty()) {
        Drop();
        return Fail(status, MF_NOT_MULTIPART);
    }
    m_Connected = true;
    ++m_Connections;
    m_Buf.clear();
    m_Part.reset();
    return 0;
}

bool MediaFetcher::AnswerChallenge()
{
    if (m_User.empty() && m_Password.empty()) {
        return false;
    }
    const std::string challenge = m_Client->m_strWWWAuth;
    // The refused line is of no further use.
    m_Client->m_ReqAuthList.remove_if([](const std::string& line) {
        return line.compare(0, 21, "Authorization: Basic ") == 0 ||
               line.compare(0, 22, "Authorization: Digest ") == 0;
    });
    std::string lower = challenge;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(tolower(static_cast<unsigned char>(c))); });
    if (lower.find("digest") != std::string::npos) {
        m_Client->SetReqAuth(m_Client->GenDigestAccessAuth("GET", ""));
        return true;
    }
    if (lower.find("basic") != std::string::npos) {
        m_Client->SetReqAuth(m_Client->GenBasicAccessAuth());
        return true;
    }
    return false;
}

bool MediaFetcher::WaitForData()
{
    for (;;) {
        // Bytes already waiting (a TLS socket's decrypted ones included) answer at once.
        if (m_Client->HasDataToRead(0)) {
            return true;
        }
        const int64_t left = m_CallDeadlineMs - FetcherNowMs();
        if (left <= 0 || !m_Client->m_pSocket) {
            return false;
        }
        pollfd p{m_Client->m_pSocket->GetSocketFd(), POLLIN | POLLRDHUP, 0};
        const int n = poll(&p, 1, static_cast<int>(std::min<int64_t>(left, 1000000)));
        if (n < 0 && errno != EINTR) {
            return false;
        }
    }
}

bool MediaFetcher::Fill()
{
    char piece[kReadPiece];
    for (int empty = 0; empty < kMaxEmptyReads; ++empty) {
        // The time-out bounds the whole call (GetNextPart, FetchContent), not each wait: a
        // stream that trickles cannot hold the caller longer than a stalled one.
        if (!WaitForData()) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Stream stalled for %d s.\n", m_TimeOutSec);
            return false;
        }
        const int n = m_Client->Read(piece, kReadPiece);
        if (n > 0) {
            m_Buf.append(piece, static_cast<size_t>(n));
            return true;
        }
        if (n < 0 || m_Client->m_pSocket->IsEOF()) {
            return false;
        }
    }
    return false;
}

bool MediaFetcher::Ensure(size_t n)
{
    while (m_Buf.size() < n) {
        if (!Fill()) {
            return false;
        }
    }
    return true;
}

int MediaFetcher::ReadLine(std::string& line)
{
    size_t from = 0;
    for (;;) {
        const size_t nl = m_Buf.find('\n', from);
        if (nl != std::string::npos) {
            if (nl > kMaxLineBytes) {
                return -2;
            }
            line.assign(m_Buf, 0, nl);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            m_Buf.erase(0, nl + 1);
            return 0;
        }
        if (m_Buf.size() > kMaxLineBytes) {
            return -2;
        }
        from = m_Buf.size();
        if (!Fill()) {
            return -1;
        }
    }
}

bool MediaFetcher::IsBoundary(const std::string& line) const
{
    const std::string text = Trimmed(line);
    return text == "--" + m_Boundary || text == m_Boundary;
}

// The end of the bytes before the next boundary line (its CRLF excluded), reading on as
// needed; npos when the connection failed, the bytes passed `limit` or the stream ended.
size_t MediaFetcher::FindBoundary(size_t limit)
{
    const std::string marks[2] = {"\n--" + m_Boundary, "\n" + m_Boundary};
    if (m_Buf.compare(0, marks[0].size() - 1, marks[0], 1, std::string::npos) == 0 ||
        m_Buf.compare(0, marks[1].size() - 1, marks[1], 1, std::string::npos) == 0) {
        return 0;
    }
    size_t from = 0;
    for (;;) {
        size_t best = std::string::npos;
        for (const std::string& mark : marks) {
            const size_t at = m_Buf.find(mark, from);
            if (at != std::string::npos && (best == std::string::npos || at < best)) {
                best = at;
            }
        }
        if (best != std::string::npos) {
            return best > 0 && m_Buf[best - 1] == '\r' ? best - 1 : best;
        }
        if (m_Buf.size() > limit) {
            return std::string::npos;
        }
        from = m_Buf.size() > marks[0].size() ? m_Buf.size() - marks[0].size() : 0;
        if (!Fill()) {
            return std::string::npos;
        }
    }
}

int MediaFetcher::SkipCurrent()
{
    if (m_Part && !m_Part->consumed) {
        if (!Ensure(m_Part->length)) {
            return -1;
        }
        m_Buf.erase(0, m_Part->length);
    }
    m_Part.reset();
    return 0;
}

int MediaFetcher::ReadPartHead(int& status)
{
    std::string line;
    for (int lines = 0;; ++lines) {
        const int r = ReadLine(line);
        if (r != 0) {
            return Fail(status, r == -2 ? MF_BAD_PART : MF_CONN_FAILED);
        }
        if (IsBoundary(line)) {
            break;
        }
        if (lines >= kMaxPartLines) {
            return Fail(status, MF_BAD_PART);
        }
    }
    std::unique_ptr<Part> part(new Part());
    bool hasLength = false;
    for (int lines = 0;; ++lines) {
        const int r = ReadLine(line);
        if (r != 0) {
            return Fail(status, r == -2 ? MF_BAD_PART : MF_CONN_FAILED);
        }
        if (line.empty()) {
            break;
        }
        if (lines >= kMaxPartLines) {
            return Fail(status, MF_BAD_PART);
        }
        if (!part->header.empty()) {
            part->header += "\r\n";
        }
        part->header += line;
        if (StartsNoCase(line, "Content-Length:")) {
            const std::string value = Trimmed(line.substr(15));
            if (value.empty() || value.size() > 10 ||
                value.find_first_not_of("0123456789") != std::string::npos) {
                return Fail(status, MF_BAD_PART);
            }
            const unsigned long length = strtoul(value.c_str(), nullptr, 10);
            if (length > kMaxPartBytes) {
                return Fail(status, MF_TOO_LARGE);
            }
            part->length = static_cast<unsigned>(length);
            hasLength = true;
        } else if (StartsNoCase(line, "Content-Type:")) {
            part->type = Trimmed(line.substr(13));
        }
    }
    if (!hasLength) {
        const size_t end = FindBoundary(kMaxPartBytes);
        if (end == std::string::npos) {
            return Fail(status, m_Buf.size() > kMaxPartBytes ? MF_TOO_LARGE : MF_CONN_FAILED);
        }
        part->length = static_cast<unsigned>(end);
    }
    m_Part = std::move(part);
    return 0;
}

int MediaFetcher::GetNextPart(unsigned& len, char* buf, unsigned size, int& status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    len = 0;
    status = MF_OK;
    if (buf && size > 0) {
        buf[0] = '\0';
    }
    if (!m_HasParam) {
        return Fail(status, MF_NO_PARAM);
    }
    m_CallDeadlineMs = FetcherNowMs() + static_cast<int64_t>(m_TimeOutSec) * 1000;
    if (!m_Connected && Connect(status) != 0) {
        return -1;
    }
    for (;;) {
        if (SkipCurrent() != 0) {
            Drop();
            return Fail(status, MF_CONN_FAILED);
        }
        if (ReadPartHead(status) != 0) {
            Drop();
            return -1;
        }
        // The JPEG reader passes over parts that carry no image.
        if (m_Mode == 1 && !m_Part->type.empty() && !StartsNoCase(m_Part->type, "image/")) {
            continue;
        }
        break;
    }
    len = m_Part->length;
    if (buf && size > 0) {
        const size_t n = std::min<size_t>(m_Part->header.size(), size - 1);
        memcpy(buf, m_Part->header.data(), n);
        buf[n] = '\0';
    }
    return 0;
}

int MediaFetcher::FetchContent(unsigned char* buf, unsigned size)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Part || m_Part->consumed || (!buf && size > 0)) {
        return -1;
    }
    m_CallDeadlineMs = FetcherNowMs() + static_cast<int64_t>(m_TimeOutSec) * 1000;
    if (!Ensure(m_Part->length)) {
        Drop();
        return -1;
    }
    const size_t n = std::min<size_t>(size, m_Part->length);
    if (n > 0) {
        memcpy(buf, m_Buf.data(), n);
    }
    m_Buf.erase(0, m_Part->length);
    m_Part->consumed = true;
    return 0;
}

int MediaFetcher::CopyOpt(const std::string& text, unsigned char* buf) const
{
    if (!buf) {
        return -1;
    }
    const size_t n = std::min<size_t>(text.size(), m_Part->length);
    memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return 0;
}

int MediaFetcher::FetchFrontOpt(unsigned char* buf)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Part) {
        return -1;
    }
    return CopyOpt(m_Part->header, buf);
}

int MediaFetcher::FetchBackOpt(unsigned char* buf)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Part || !m_Part->consumed) {
        return -1;
    }
    if (!m_Part->backRead) {
        if (!OptionIs(m_Options, "blMsgTruncByLength", "true")) {
            m_CallDeadlineMs = FetcherNowMs() + static_cast<int64_t>(m_TimeOutSec) * 1000;
            const size_t end = FindBoundary(kMaxBackBytes);
            if (end == std::string::npos) {
                Drop();
                return -1;
            }
            m_Part->back = Trimmed(m_Buf.substr(0, end), "\r\n");
            m_Buf.erase(0, end);
        }
        m_Part->backRead = true;
    }
    return CopyOpt(m_Part->back, buf);
}
