// The NIPCA generation 3 page: reads and writes through the driver's request route.
#include "deviceapi/camapi/dlink/nipca3page.h"

#include "deviceapi/camapi/dlink/nipca3api.h"
#include "deviceapi/kit/querybuilder.h"
#include "utils/dputils.h"

namespace nipca3 {

int Nipca3Page::Read(DeviceAPI&, const std::vector<std::string>&)
{
    m_Reply.clear();
    return m_Api.SendCgiGet(m_Get, m_Reply);
}

bool Nipca3Page::Find(const std::string& key, std::string& value)
{
    return FindKeyVal(m_Reply, key, value, "=", "\n", false) == 0;
}

int Nipca3Page::Write(DeviceAPI&, const kit::ChangeList& changes)
{
    return m_Api.SendSetRequest(Nipca3SetUrl(m_Set, changes));
}

std::string Nipca3SetUrl(const std::string& path, const kit::ChangeList& pairs)
{
    std::string url = path;
    for (const auto& kv : pairs) {
        if (!kv.second.empty()) {
            kit::AppendQueryPart(url, kv.first + "=" + kit::EncodeValue(kv.second, kNipca3KeepChars));
        }
    }
    return url;
}

}  // namespace nipca3
