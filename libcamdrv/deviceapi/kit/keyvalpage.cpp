// The key=value settings page.
#include "deviceapi/kit/keyvalpage.h"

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

}  // namespace

int KeyValPage::Read(DeviceAPI& api, const std::vector<std::string>& keys)
{
    QueryBuilder query;
    if (m_blAppendKeys) {
        for (const std::string& key : keys) {
            query.AddName(key);
        }
    }
    m_Reply.clear();
    return Get(api, query.AppendTo(m_Get), m_Reply, m_Options);
}

bool KeyValPage::Find(const std::string& key, std::string& value)
{
    return FindKeyVal(m_Reply, key, value, "=", m_LineSep.c_str(), m_blExact) == 0;
}

int KeyValPage::Write(DeviceAPI& api, const ChangeList& changes)
{
    QueryBuilder query(m_Keep);
    for (const auto& kv : changes) {
        query.Add(kv.first, kv.second);
    }
    std::string reply;
    const int ret = m_blPost ? Post(api, m_Set, query.Str(), kFormType, reply, m_Options)
                             : Get(api, query.AppendTo(m_Set), reply, m_Options);
    if (ret != 0) {
        return ret;
    }
    if (IsKeyValRefusal(reply) || (!m_MustHave.empty() && reply.find(m_MustHave) == std::string::npos)) {
        DRVLOG(LOG_LEVEL_INFO, "The camera refused the change: [%s]\n",
               DeviceAPIKitAccess::MaskForLog(api, reply).c_str());
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    return 0;
}

}  // namespace kit
