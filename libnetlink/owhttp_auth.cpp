// Authorization lines of the HTTP client: Digest (RFC 2617, MD5, qop auth and auth-int),
// bearer token, and the header list from JSON.
#include <openssl/rand.h>

#include "owdebuglog.h"
#include "owhttp.h"
#include "owhttp_internal.h"
#include "utils.h"

namespace DPNet {

namespace {

struct DIGEST_ACCESS_AUTH {
    std::string username;
    std::string realm;
    std::string nonce;
    std::string uri;
    std::string response;
    std::string qop;
    std::string nc;
    std::string cnonce;
    std::string algorithm;
    std::string opaque;
};

// The value of one challenge parameter: from the first "=" after the first occurrence of the
// name up to the next ",", trimmed of blanks and then of double quotes.
std::string ChallengeParam(const std::string& challenge, const char* name)
{
    const size_t at = challenge.find(name);
    if (at == std::string::npos) {
        return "";
    }
    const size_t eq = challenge.find('=', at);
    if (eq == std::string::npos) {
        return "";
    }
    const size_t comma = challenge.find(',', eq + 1);
    const std::string raw =
        challenge.substr(eq + 1, comma == std::string::npos ? std::string::npos : comma - eq - 1);
    return Trim(Trim(raw, " "), "\"");
}

// Sixteen bytes from OpenSSL's generator as hexadecimal; empty when it has no entropy.
std::string MakeClientNonce()
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) {
        return "";
    }
    return DigestToHexString(bytes);
}

}  // namespace

std::string DigestAuthValue(const std::string& challenge, const std::string& user,
                            const std::string& password, const std::string& method,
                            const std::string& uri, const std::string& headerUri,
                            const std::string& body)
{
    DIGEST_ACCESS_AUTH auth;
    auth.username = user;
    auth.algorithm = ChallengeParam(challenge, "algorithm");
    auth.nonce = ChallengeParam(challenge, "nonce");
    auth.opaque = ChallengeParam(challenge, "opaque");
    auth.qop = ChallengeParam(challenge, "qop");
    auth.realm = ChallengeParam(challenge, "realm");
    auth.nc = "00000001";
    auth.uri = uri;

    auth.cnonce = MakeClientNonce();
    if (auth.cnonce.empty()) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "No random source for the client nonce.\n");
        return "";
    }

    const std::string ha1 = GetMd5String(user + ":" + auth.realm + ":" + password);
    const std::string ha2 =
        auth.qop == "auth-int"
            ? GetMd5String(method + ":" + auth.uri + ":" + GetMd5String(body))
            : GetMd5String(method + ":" + auth.uri);
    if (auth.qop == "auth" || auth.qop == "auth-int") {
        auth.response = GetMd5String(ha1 + ":" + auth.nonce + ":" + auth.nc + ":" + auth.cnonce +
                                     ":" + auth.qop + ":" + ha2);
    } else {
        auth.response = GetMd5String(ha1 + ":" + auth.nonce + ":" + ha2);
    }

    std::string value = "Digest ";
    value += "username=\"" + auth.username + "\"";
    value += ", realm=\"" + auth.realm + "\"";
    value += ", nonce=\"" + auth.nonce + "\"";
    value += ", uri=\"" + headerUri + "\"";
    value += ", response=\"" + auth.response + "\"";
    if (!auth.qop.empty()) {
        value += ", qop=" + auth.qop;
        value += ", nc=" + auth.nc;
        value += ", cnonce=\"" + auth.cnonce + "\"";
    }
    if (!auth.algorithm.empty()) {
        value += ", algorithm=\"" + auth.algorithm + "\"";
    }
    if (!auth.opaque.empty()) {
        value += ", opaque=\"" + auth.opaque + "\"";
    }
    return value;
}

std::string OWHttpClient::GenDigestAccessAuth(const std::string& method, const std::string& body)
{
    std::string path = m_strPath;
    if (m_jsonReqOpts.isObject() && m_jsonReqOpts.isMember("EncodeDigestURL") &&
        m_jsonReqOpts["EncodeDigestURL"].isBool() && m_jsonReqOpts["EncodeDigestURL"].asBool()) {
        path = EncodeUrlQuery(path, m_strUrlUnencodedChars);
    }

    // In the header, backslashes of the query part are doubled.
    std::string headerPath = path;
    const size_t question = headerPath.find('?');
    if (question != std::string::npos) {
        std::string query;
        for (size_t i = question + 1; i < headerPath.size(); ++i) {
            query += headerPath[i];
            if (headerPath[i] == '\\') {
                query += '\\';
            }
        }
        headerPath = headerPath.substr(0, question + 1) + query;
    }

    const std::string value =
        DigestAuthValue(m_strWWWAuth, m_strUser, m_strPassword, method, "/" + path,
                        "/" + headerPath, body);
    return value.empty() ? "" : "Authorization: " + value;
}

void OWHttpClient::SetReqAuthToken(const std::string& token)
{
    SetReqAuth("Authorization: Bearer " + token);
}

void OWHttpClient::SetReqAuth(const Json::Value& lines)
{
    m_ReqAuthList.clear();
    if (!lines.isArray()) {
        return;
    }
    for (const auto& line : lines) {
        if (line.isString()) {
            SetReqAuth(line.asString());
        } else if (!line.isNull()) {
            Json::StreamWriterBuilder writer;
            writer["indentation"] = "";
            SetReqAuth(Json::writeString(writer, line));
        }
    }
}

void AppendFormData(std::string& data, const std::string& extra)
{
    if (!data.empty() && !extra.empty() && extra[0] != '&') {
        data += "&";
    }
    data += extra;
}

}  // namespace DPNet
