// The key=value settings page.
#include "deviceapi/kit/keyvalpage.h"

#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/querybuilder.h"
#include "utils/dputils.h"

namespace kit {

namespace {

const char* const kFormType = "application/x-www-form-urlencoded; charset=utf-8";

}  // namespace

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
    return FindKeyVal(m_Reply, m_ReadPrefix + key, value, "=", m_LineSep.c_str(), m_blExact) == 0;
}

int KeyValPage::Write(DeviceAPI& api, const ChangeList& changes)
{
    ChangeList ordered = changes;
    if (m_blSortKeys) {
        ordered.sort([](const ChangeList::value_type& a, const ChangeList::value_type& b) { return a.first < b.first; });
    }
    QueryBuilder query(m_Keep);
    for (const auto& kv : ordered) {
        query.Add(kv.first, kv.second);
    }
    std::string reply;
    const int ret = m_blPost ? Post(api, m_Set, query.Str(), kFormType, reply, m_Options)
                             : m_WriteBy ? m_WriteBy(api, query.AppendTo(m_Set), reply)
                                         : Get(api, query.AppendTo(m_Set), reply, m_Options);
    if (ret != 0) {
        return ret;
    }
    if (!m_MustHave.empty() && reply.find(m_MustHave) == std::string::npos) {
        DRVLOG(LOG_LEVEL_INFO, "The camera refused the change: [%s]\n",
               DeviceAPIKitAccess::MaskForLog(api, reply).c_str());
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    return 0;
}

}  // namespace kit
