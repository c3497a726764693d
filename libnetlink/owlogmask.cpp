// Masking of secrets in log lines: a password or token where it stands as a value, and the
// values of the parameters whose names name a secret.
#include <cctype>

#include "commonutils.h"
#include "owhttp.h"
#include "owlogmask.h"

namespace DPNet {

namespace {

const char* const kLogMask = "********";
const size_t kLogMaskLen = 8;

bool IsLogNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

// Whether the text at [at, at + len) lies inside a name: the run of name characters around it
// is a key before "=", a quoted member name before ":", an XML tag name, or a header name at the
// start of a line before ":".
bool InsideLogName(const std::string& text, size_t at, size_t len)
{
    size_t start = at;
    while (start > 0 && IsLogNameChar(text[start - 1])) {
        --start;
    }
    size_t end = at + len;
    while (end < text.size() && IsLogNameChar(text[end])) {
        ++end;
    }
    if (end == start || end - start < len) {
        return false;  // the occurrence is not made of name characters
    }
    const char after = end < text.size() ? text[end] : '\0';
    const char before = start > 0 ? text[start - 1] : '\0';
    if (after == '=') {
        return true;
    }
    if (before == '<' || (before == '/' && start > 1 && text[start - 2] == '<')) {
        return true;
    }
    if (before == '"' && after == '"') {
        const size_t next = text.find_first_not_of(" \t\r\n", end + 1);
        return next != std::string::npos && text[next] == ':';
    }
    return after == ':' && (start == 0 || before == '\n');
}

std::string LowerLogName(const std::string& name)
{
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The last word of a name: after its last "_", "-" or ".", or its last capital after a small
// letter ("basicAuth" -> "Auth").
std::string LastLogWord(const std::string& name)
{
    size_t from = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '_' || c == '-' || c == '.') {
            from = i + 1;
        } else if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1]))) {
            from = i;
        }
    }
    return LowerLogName(name.substr(from));
}

}  // namespace

std::string MaskSecret(const std::string& text, const std::string& secret)
{
    if (secret.empty()) {
        return text;
    }
    std::string out = text;
    for (const std::string& form : {secret, DPCommonUtils::urlEncoding(secret)}) {
        size_t pos = 0;
        while ((pos = out.find(form, pos)) != std::string::npos) {
            if (InsideLogName(out, pos, form.size())) {
                ++pos;
                continue;
            }
            out.replace(pos, form.size(), kLogMask);
            pos += kLogMaskLen;
        }
    }
    return out;
}

bool IsSecretParamName(const std::string& name)
{
    const std::string key = LowerLogName(name);
    for (const char* word : {"pass", "pwd", "token", "secret", "sessionid", "session_id"}) {
        if (key.find(word) != std::string::npos) {
            return true;
        }
    }
    const std::string last = LastLogWord(name);
    return key == "session" || last == "auth" || last == "authorization";
}

std::string MaskSecretParams(const std::string& text)
{
    std::string out = text;
    for (size_t eq = out.find('='); eq != std::string::npos; eq = out.find('=', eq + 1)) {
        size_t start = eq;
        while (start > 0 && IsLogNameChar(out[start - 1])) {
            --start;
        }
        if (start == eq || !IsSecretParamName(out.substr(start, eq - start))) {
            continue;
        }
        size_t end = out.find_first_of("&; \"'\r\n", eq + 1);
        if (end == std::string::npos) {
            end = out.size();
        }
        if (end > eq + 1) {
            out.replace(eq + 1, end - eq - 1, kLogMask);
        }
    }
    return out;
}

}  // namespace DPNet
