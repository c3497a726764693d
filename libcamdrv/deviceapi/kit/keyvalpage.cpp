// The key=value settings page.
#include "deviceapi/kit/keyvalpage.h"

#include <algorithm>
#include <cctype>

#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/querybuilder.h"
#include "utils/dputils.h"

namespace kit {

namespace {

const char* const kFormType = "application/x-www-form-urlencoded; charset=utf-8";

// A key=value camera says no with a first line "Error" in any letter case, alone or followed
// by its reason after a blank or a colon ("Error: bad port"), mostly with status 200. A key
// that begins so ("Errors=0") is no refusal.
bool IsKeyValRefusal(const std::string& reply)
{
    const char word[] = "error";
    const size_t len = sizeof(word) - 1;
    const size_t start = reply.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || reply.size() - start < len) {
        return false;
    }
    for (size_t i = 0; i < len; ++i) {
        if (std::tolower(static_cast<unsigned char>(reply[start + i])) != word[i]) {
            return false;
        }
    }
    const size_t after = start + len;
    return after == reply.size() || std::string(" \t\r\n:").find(reply[after]) != std::string::npos;
}

bool IsKeyValPageTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '"' || c == '\'';
}

std::string KeyValPageTrimmed(const std::string& text, size_t b, size_t e)
{
    while (b < e && IsKeyValPageTrimmed(text[b])) {
        ++b;
    }
    while (e > b && IsKeyValPageTrimmed(text[e - 1])) {
        --e;
    }
    return text.substr(b, e - b);
}

bool EndsWithNoCase(const std::string& key, const std::string& end)
{
    if (key.size() < end.size()) {
        return false;
    }
    const size_t from = key.size() - end.size();
    if (from != 0 && key[from - 1] != '.') {
        return false;
    }
    for (size_t i = 0; i < end.size(); ++i) {
        if (tolower(static_cast<unsigned char>(key[from + i])) != tolower(static_cast<unsigned char>(end[i]))) {
            return false;
        }
    }
    return true;
}

bool FirstLineIs(const std::string& reply, const std::string& text)
{
    std::string first = reply.substr(0, reply.find('\n'));
    while (!first.empty() && (first.back() == '\r' || first.back() == ' ')) {
        first.pop_back();
    }
    return first == text;
}

}  // namespace

bool FindCaseFreeEnd(const std::string& listing, const std::string& key, std::string& value, char kvSep)
{
    if (key.empty()) {
        return false;
    }
    size_t pos = 0;
    while (pos < listing.size()) {
        size_t end = listing.find('\n', pos);
        if (end == std::string::npos) {
            end = listing.size();
        }
        size_t lineEnd = end;
        if (lineEnd > pos && listing[lineEnd - 1] == '\r') {
            --lineEnd;
        }
        const size_t eq = static_cast<size_t>(std::find(listing.begin() + pos, listing.begin() + lineEnd, kvSep) -
                                              listing.begin());
        if (eq < lineEnd && EndsWithNoCase(KeyValPageTrimmed(listing, pos, eq), key)) {
            value = KeyValPageTrimmed(listing, eq + 1, lineEnd);
            return true;
        }
        pos = end + 1;
    }
    return false;
}

int KeyValPage::ReadPath(DeviceAPI& api, const std::string& path, const std::vector<std::string>& keys)
{
    QueryBuilder query;
    if (m_blAppendKeys) {
        for (const std::string& key : keys) {
            query.AddName(key);
        }
    }
    m_Reply.clear();
    const std::string target = query.AppendTo(path);
    return m_ReadBy ? m_ReadBy(api, target, m_Reply) : Get(api, target, m_Reply, m_Options);
}

bool KeyValPage::LacksValue(const std::vector<std::string>& keys)
{
    for (const std::string& key : keys) {
        std::string value;
        if (!Find(key, value) || value.empty()) {
            return true;
        }
    }
    return false;
}

int KeyValPage::Read(DeviceAPI& api, const std::vector<std::string>& keys)
{
    m_blFellBack = false;
    const int ret = ReadPath(api, m_Get, keys);
    if (m_Fallback.empty() || (ret == 0 && !LacksValue(keys))) {
        return ret;
    }
    DRVLOG(LOG_LEVEL_INFO, "Read failed or incomplete, reading the other form. [%d]\n", ret);
    m_blFellBack = true;
    return ReadPath(api, m_Fallback, keys);
}

bool KeyValPage::Find(const std::string& key, std::string& value)
{
    if (m_blCaseFreeEnds) {
        return FindCaseFreeEnd(m_Reply, m_ReadPrefix + key, value, m_KvSep[0]);
    }
    return FindKeyVal(m_Reply, m_ReadPrefix + key, value, m_KvSep.c_str(), m_LineSep.c_str(), m_blExact) == 0;
}

std::string KeyValPage::WrittenName(const std::string& key) const
{
    if (!m_WriteDrop.empty() && key.compare(0, m_WriteDrop.size(), m_WriteDrop) == 0) {
        return m_WriteAdd + key.substr(m_WriteDrop.size());
    }
    return m_WriteAdd + key;
}

int KeyValPage::Write(DeviceAPI& api, const ChangeList& changes)
{
    ChangeList ordered = changes;
    if (m_blSortKeys) {
        ordered.sort([](const ChangeList::value_type& a, const ChangeList::value_type& b) { return a.first < b.first; });
    }
    QueryBuilder query(m_Keep);
    for (const auto& kv : ordered) {
        query.Add(WrittenName(kv.first), kv.second);
    }
    std::string reply;
    const RequestOptions& options = m_blWriteOptions ? m_WriteOptions : m_Options;
    const int ret = m_blPost ? Post(api, m_Set, query.Str(), kFormType, reply, options)
                             : m_WriteBy ? m_WriteBy(api, query.AppendTo(m_Set), reply)
                                         : Get(api, query.AppendTo(m_Set), reply, options);
    if (ret != 0) {
        return ret;
    }
    if (IsKeyValRefusal(reply) || (!m_MustHave.empty() && reply.find(m_MustHave) == std::string::npos) ||
        (!m_FirstLine.empty() && !FirstLineIs(reply, m_FirstLine))) {
        DRVLOG(LOG_LEVEL_INFO, "The camera refused the change: [%s]\n",
               DeviceAPIKitAccess::MaskForLog(api, reply).c_str());
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    return 0;
}

}  // namespace kit
