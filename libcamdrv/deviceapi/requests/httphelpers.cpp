// DeviceAPI request pipeline: client construction, send-then-check, the result maps, the reply
// reader and the log masking that every request helper uses.
#include <algorithm>
#include <cctype>
#include <vector>

#include "commonutils.h"
#include "deviceapi/deviceapi.h"
#include "owdebuglog.h"
#include "owlogmask.h"

namespace {

const char* const kMask = "********";

// The names that name a secret are the HTTP client's ("authMethod" names none).
bool IsSecretKey(const std::string& key) { return DPNet::IsSecretParamName(key); }

bool IsKeyChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

// The end of the JSON string whose opening quote is at `open` (the closing quote), or npos.
std::string::size_type JsonStringEnd(const std::string& text, std::string::size_type open)
{
    for (std::string::size_type i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    return std::string::npos;
}

// Where a JSON value starts after the member's colon, or npos when `close` (a string's closing
// quote) does not end a member name.
std::string::size_type JsonMemberValue(const std::string& text, std::string::size_type close)
{
    const std::string::size_type colon = text.find_first_not_of(" \t\r\n", close + 1);
    if (colon == std::string::npos || text[colon] != ':') {
        return std::string::npos;
    }
    return text.find_first_not_of(" \t\r\n", colon + 1);
}

// "key": value members of JSON text whose key names a secret: a string value's characters, or
// a number, become the mask; objects, arrays, true, false and null stay.
void MaskJsonMembers(std::string& out)
{
    const std::string::size_type maskLen = std::char_traits<char>::length(kMask);
    for (std::string::size_type open = out.find('"'); open != std::string::npos;) {
        const std::string::size_type close = JsonStringEnd(out, open);
        if (close == std::string::npos) {
            return;
        }
        std::string::size_type next = close + 1;
        const std::string::size_type value = JsonMemberValue(out, close);
        if (value != std::string::npos && IsSecretKey(out.substr(open + 1, close - open - 1))) {
            std::string::size_type end = std::string::npos;
            if (out[value] == '"') {
                end = JsonStringEnd(out, value);
                if (end == std::string::npos) {
                    return;
                }
                if (end > value + 1) {
                    out.replace(value + 1, end - value - 1, kMask);
                    end = value + 1 + maskLen;
                }
                next = end + 1;
            } else if (out[value] == '-' || std::isdigit(static_cast<unsigned char>(out[value]))) {
                end = std::min(out.find_first_of(",}] \t\r\n", value), out.size());
                out.replace(value, end - value, kMask);
                next = value + maskLen;
            }
        }
        open = out.find('"', next);
    }
}

}  // namespace

std::string DeviceAPI::MaskSecrets(const std::string& text, const std::string& password)
{
    // The password as written and, where a device takes it in a path, percent-encoded, where
    // it stands as a value (a short one inside a key name stays).
    std::string out = DPNet::MaskSecret(text, password);
    // key=value pairs whose key names a secret: the value up to the next separator.
    for (std::string::size_type eq = out.find('='); eq != std::string::npos; eq = out.find('=', eq + 1)) {
        std::string::size_type start = eq;
        while (start > 0 && IsKeyChar(out[start - 1])) {
            --start;
        }
        if (start == eq || !IsSecretKey(out.substr(start, eq - start))) {
            continue;
        }
        std::string::size_type end = out.find_first_of("&; \"'\r\n", eq + 1);
        if (end == std::string::npos) {
            end = out.size();
        }
        if (end > eq + 1) {
            out.replace(eq + 1, end - eq - 1, kMask);
        }
    }
    MaskJsonMembers(out);
    return out;
}

DPNet::HttpClientParam DeviceAPI::GetDeviceAPIHttpParam(const std::string& host, int port, const std::string& user,
                                                        const std::string& password, bool blHttps)
{
    DPNet::HttpClientParam param(host, port, "", user, password, blHttps);
    param.timeOut = 10;
    return param;
}

// One table, indexed by the client result; anything above it (or negative) is a failure.
int DeviceAPI::ConvHttpRetCode(int owhttpRet)
{
    static const int kMap[8] = {
        RET_CAMAPI_SUCCESS,         // OWH_SUCCESS
        RET_CAMAPI_FAIL,            // OWH_FAIL
        RET_CAMAPI_INVALID_PARAM,   // OWH_PARAM_INCORRECT
        RET_CAMAPI_CONNECT_FAIL,    // OWH_CONNECT_FAILED
        RET_CAMAPI_UNAUTHORIZED,    // OWH_UNAUTHORIZED
        RET_CAMAPI_RESPONSE_ERROR,  // OWH_HTTP_RESPONSE_INCORRECT
        RET_CAMAPI_FAIL,            // OWH_NOT_FOUND
        RET_CAMAPI_RESPONSE_ERROR,  // OWH_PAGE_REDIRECT
    };
    const unsigned int idx = static_cast<unsigned int>(owhttpRet);
    return idx < 8 ? kMap[idx] : RET_CAMAPI_FAIL;
}

int DeviceAPI::ConvHttpsRetCode(int httpsRet)
{
    switch (httpsRet) {
    case 0: return RET_CAMAPI_SUCCESS;
    case -1: return RET_CAMAPI_CONNECT_FAIL;
    case -2: return RET_CAMAPI_UNAUTHORIZED;
    default: return RET_CAMAPI_FAIL;
    }
}

DeviceAPI::ClientProfile DeviceAPI::GetProfile(const std::string& path, int timeout, bool blCredFirst,
                                               DPNet::HTTP_VERSION httpVer, DPNet::TLS_VERSION tlsVer,
                                               const std::string& cookie, const std::string& userAgent,
                                               bool blBufferedReads) const
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    p.blCredFirst = blCredFirst;
    p.httpVer = httpVer;
    p.blBufferedReads = blBufferedReads;
    p.blEncodePath = m_blEncodePath;
    p.tlsVer = tlsVer;
    p.cookie = cookie;
    p.userAgent = userAgent;
    return p;
}

std::unique_ptr<DPNet::OWHttpClient> DeviceAPI::MakeClient(const ClientProfile& p) const
{
    auto client = std::make_unique<DPNet::OWHttpClient>(
        m_Host, m_Port, p.path, m_User, m_Password, p.timeout, m_blHttps, p.blBufferedReads, p.blEncodePath,
        p.blCredFirst, p.httpVer, p.unencodedChars, true, false, "", Json::Value(Json::objectValue), p.tlsVer);
    if (!p.cookie.empty()) {
        client->SetCookie(p.cookie);
    }
    if (!p.userAgent.empty()) {
        client->SetUserAgent(p.userAgent);
    }
    return client;
}

std::unique_ptr<DPNet::OWHttpClient> DeviceAPI::MakeClient(const DPNet::HttpClientParam& param)
{
    return std::make_unique<DPNet::OWHttpClient>(param);
}

int DeviceAPI::SendAndCheck(DPNet::OWHttpClient& client, int sendRet, bool blLog)
{
    if (sendRet != DPNet::OWH_SUCCESS) {
        if (blLog) {
            OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "Failed to send GET request. [%d]\n", sendRet);
        }
        return ConvHttpRetCode(sendRet);
    }
    int status = 0;
    const int checkRet = client.CheckResponse(status);
    if (blLog) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG, "RespNo:[%d], path = %s\n", status,
              MaskSecrets(client.GetPath(), client.GetPasswordForMask()).c_str());
        if (checkRet != DPNet::OWH_SUCCESS) {
            OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "Failed to check response. [%d]\n", checkRet);
        }
    }
    return ConvHttpRetCode(checkRet);
}

int DeviceAPI::ReadReplyOnce(DPNet::OWHttpClient& client, std::string& reply, int bufSize)
{
    std::vector<char> buf(bufSize > 0 ? static_cast<size_t>(bufSize) : 0);
    const int cnt = buf.empty() ? 0 : client.ReadData(buf.data(), bufSize);
    if (cnt < 0) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "Wrong ReadCnt. [%d]\n", cnt);
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    reply.assign(buf.data(), static_cast<size_t>(cnt));
    OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG, "strRet: [%s], Ret = %d\n",
          MaskSecrets(reply, "").c_str(), 0);
    return 0;
}
