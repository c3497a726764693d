// The XML settings page.
#include "deviceapi/kit/xmlpage.h"

#include <libxml/tree.h>

#include <list>

#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/xmlkeypath.h"
#include "utils/xmlutils.h"

namespace kit {

namespace {

std::list<std::string> KeyList(const std::string& key)
{
    std::list<std::string> keys;
    DPXmlUtils::ParseToKeyList(keys, key);
    return keys;
}

bool IsXmlPageNameStart(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

// A key names elements only: each name is an element name (a letter or "_" first, then letters,
// digits, "-", "." or "_"; other characters of the document's encoding taken as letters).
// Anything else would be evaluated as a path expression of its own: "@version" an attribute,
// "*" any element, "text()" a text node, ".." the parent, an empty name any depth.
bool IsXmlPageKey(const std::list<std::string>& names)
{
    if (names.empty()) {
        return false;
    }
    for (const std::string& name : names) {
        if (name.empty() || !IsXmlPageNameStart(static_cast<unsigned char>(name[0]))) {
            return false;
        }
        for (char ch : name) {
            const unsigned char c = static_cast<unsigned char>(ch);
            if (!IsXmlPageNameStart(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

XmlPage::XmlPage(std::string getPath, std::string setPath, DPNet::OW_HTTP_METHOD method)
    : DocPage(std::move(getPath), std::move(setPath), method)
{
}

int XmlPage::Read(DeviceAPI& api, const std::vector<std::string>&)
{
    _xmlDoc* doc = nullptr;
    const int ret = api.SendHttpXmlGet(m_Get, doc, m_Timeout);
    std::shared_ptr<_xmlDoc> owned(doc, [](_xmlDoc* d) {
        if (d) {
            xmlFreeDoc(d);
        }
    });
    if (ret != 0) {
        return ret;
    }
    if (!doc || (m_blLocalNames && !xmlDocGetRootElement(doc))) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    m_Doc = owned;
    return 0;
}

bool XmlPage::Find(const std::string& key, std::string& value)
{
    if (!m_Doc) {
        return false;
    }
    if (m_blLocalNames) {
        return FindLocal(key, value);
    }
    std::list<std::string> keys = KeyList(key);
    std::string text;
    if (!IsXmlPageKey(keys) || DPXmlUtils::FindXmlKeyVal(m_Doc.get(), keys, text) < 0) {
        return false;
    }
    value = text;
    return true;
}

bool XmlPage::FindLocal(const std::string& key, std::string& value) const
{
    const std::vector<_xmlNode*> found = XmlFindAbsolute(m_Doc.get(), key);
    if (found.empty()) {
        return false;
    }
    value.clear();
    for (_xmlNode* n : found) {
        std::string text = XmlText(n);
        if (!text.empty()) {
            value = text;
        }
    }
    return true;
}

int XmlPage::SetLocal(const std::string& key, const std::string& value)
{
    std::vector<_xmlNode*> found = XmlFindAbsolute(m_Doc.get(), key);
    if (found.empty() && m_blAddMissing) {
        DRVLOG(LOG_LEVEL_DEBUG, "[%s] not in the page: adding it.\n", key.c_str());
        if (XmlAddKey(m_Doc.get(), key)) {
            found = XmlFindAbsolute(m_Doc.get(), key);
        }
    }
    if (found.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to set [%s] in the page.\n", key.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    for (_xmlNode* n : found) {
        // an element already holding the text is left as it is
        if (XmlText(n) != value || (value.empty() && n->children)) {
            XmlSetText(n, value);
        }
    }
    return 0;
}

int XmlPage::Write(DeviceAPI& api, const ChangeList& changes)
{
    if (!m_Doc) {
        return RET_CAMAPI_FAIL;
    }
    for (const auto& kv : changes) {
        if (m_blLocalNames) {
            const int ret = SetLocal(kv.first, kv.second);
            if (ret != 0) {
                return ret;
            }
            continue;
        }
        std::list<std::string> keys = KeyList(kv.first);
        std::string now;
        if (!IsXmlPageKey(keys) || DPXmlUtils::ModXmlParam(m_Doc.get(), keys, kv.second) != 0 ||
            !Find(kv.first, now) || now != kv.second) {
            // an empty element (<a/>) has no text to replace: nothing is sent rather than a page without the change
            DRVLOG(LOG_LEVEL_INFO, "Failed to set [%s] in the page.\n", kv.first.c_str());
            return RET_CAMAPI_FAIL;
        }
    }
    _xmlDoc* request = m_Doc.get();
    _xmlDoc* reply = nullptr;
    const int ret = m_Method == DPNet::OW_HTTP_METHOD_POST
                        ? api.SendHttpXmlPost(m_Set, request, reply, m_Timeout, "", false)
                        : api.SendHttpXmlPut(m_Set, request, reply, m_Timeout);
    if (reply) {
        xmlFreeDoc(reply);
    }
    return ret;
}

}  // namespace kit
