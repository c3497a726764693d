// The third-generation Edimax parameter CGI as a kit page.
#include "deviceapi/camapi/edimax/edimaxv3page.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/xmlkeypath.h"
#include "utils/dputils.h"

namespace edimax3 {

const char kParamCgi[] = "/camera-cgi/admin/param.cgi";

namespace {
const int kEdimax3UpdateTimeoutSec = 30;
// The content type the camera's update has always been posted with.
const char kEdimax3UpdateType[] = "application/xml; charset=UTF-8";
}  // namespace

std::string ListPath(const std::string& group)
{
    return kit::QueryBuilder().Add("action", "list").Add("group", group).AppendTo(kParamCgi);
}

std::string GroupXPath(const std::string& group, const std::string& elementPath, const std::string& channel)
{
    std::list<std::string> names = String2StrList(elementPath, "/");
    if (names.empty()) {
        return "";
    }
    if (!channel.empty() && group == "Video") {
        names.push_front("Video[@dev='cam" + channel + "']");
    } else if (!channel.empty() && group == "IR") {
        names.back() = "ctrl[@dev='cam" + channel + "']";
    }
    std::string xpath;
    size_t at = 0;
    for (const std::string& name : names) {
        // Each name below the one before; the last a direct child of the second-to-last.
        xpath += (at + 1 == names.size() && at > 0) ? "/" : "//";
        xpath += name;
        ++at;
    }
    return xpath;
}

int XmlGroupPage::Read(DeviceAPI& api, const std::vector<std::string>&)
{
    std::string reply;
    int ret = kit::Get(api, ListPath(m_Group), reply);
    if (ret != 0) {
        return ret;
    }
    m_Doc = kit::XmlParse(reply);
    return m_Doc ? 0 : RET_CAMAPI_RESPONSE_ERROR;
}

bool XmlGroupPage::TextAt(const std::string& xpath, std::string& value) const
{
    if (!m_Doc || xpath.empty()) {
        return false;
    }
    std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> ctx(xmlXPathNewContext(m_Doc.get()),
                                                                       xmlXPathFreeContext);
    if (!ctx) {
        return false;
    }
    std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> found(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), ctx.get()), xmlXPathFreeObject);
    if (!found || !found->nodesetval || found->nodesetval->nodeNr < 1) {
        return false;
    }
    const std::string text = kit::XmlText(found->nodesetval->nodeTab[0]);
    if (text.empty()) {
        return false;
    }
    value = text;
    return true;
}

bool XmlGroupPage::Find(const std::string& key, std::string& value)
{
    const auto it = m_XPaths.find(key);
    return it != m_XPaths.end() && TextAt(it->second, value);
}

int PostUpdate(DeviceAPI& api, const kit::ChangeList& pairs, const std::string& keepChars, int timeoutSec)
{
    kit::QueryBuilder body(keepChars);
    body.Add("action", "update");
    for (const auto& pair : pairs) {
        body.Add(pair.first, pair.second);
    }
    std::string reply;
    return kit::Post(api, kParamCgi, body.Str(), kEdimax3UpdateType, reply, kit::RequestOptions().Timeout(timeoutSec));
}

int XmlGroupPage::Write(DeviceAPI& api, const kit::ChangeList& changes)
{
    // The update keys in byte order, as the camera's own pages send them; empty values are not sent.
    const std::map<std::string, std::string> sorted(changes.begin(), changes.end());
    kit::ChangeList pairs;
    for (const auto& change : sorted) {
        if (!change.second.empty()) {
            pairs.push_back(change);
        }
    }
    return PostUpdate(api, pairs, "", kEdimax3UpdateTimeoutSec);
}

}  // namespace edimax3
