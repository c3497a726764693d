// The read-change-write of one XML document.
#include "deviceapi/kit/xmldocedit.h"

#include <libxml/tree.h>

#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/xmlkeypath.h"

namespace kit {

XmlDocEdit::XmlDocEdit(DeviceAPI& api, std::string path) : m_Api(api), m_Path(std::move(path)) {}

int XmlDocEdit::Read(int timeout, bool blCredFirst)
{
    _xmlDoc* doc = nullptr;
    const int ret = m_Api.SendHttpXmlGet(m_Path, doc, timeout, blCredFirst);
    std::shared_ptr<_xmlDoc> owned = XmlOwn(doc);
    if (ret != 0) {
        return ret;
    }
    if (!doc || !xmlDocGetRootElement(doc)) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    m_Doc = owned;
    m_blChanged = false;
    return 0;
}

bool XmlDocEdit::Get(const std::string& key, std::string& value) const
{
    bool blFound = false;
    for (_xmlNode* n : XmlFindAbsolute(m_Doc.get(), key)) {
        std::string text = XmlText(n);
        if (!text.empty()) {
            value = text;
            blFound = true;
        }
    }
    return blFound;
}

bool XmlDocEdit::GetAll(const std::string& key, std::vector<std::string>& values) const
{
    const std::vector<_xmlNode*> found = XmlFindAnywhere(m_Doc.get(), key);
    for (_xmlNode* n : found) {
        std::string text = XmlText(n);
        if (!text.empty()) {
            values.push_back(text);
        }
    }
    return !found.empty();
}

std::string XmlDocEdit::Attr(const std::string& key, const std::string& attr) const
{
    const std::vector<std::string> names = SplitXmlKey(key);
    const std::string parentName = names.size() >= 2 ? names[names.size() - 2] : "";
    std::string value;
    for (_xmlNode* n : XmlFindAnywhere(m_Doc.get(), key)) {
        if (!parentName.empty() &&
            (!n->parent || !n->parent->name || parentName != reinterpret_cast<const char*>(n->parent->name))) {
            continue;
        }
        std::string v = XmlAttr(n, attr);
        if (!v.empty()) {
            value = v;
        }
    }
    return value;
}

bool XmlDocEdit::Set(const std::string& key, const std::string& value)
{
    const std::vector<_xmlNode*> found = XmlFindAbsolute(m_Doc.get(), key);
    for (_xmlNode* n : found) {
        if (XmlText(n) != value || (value.empty() && n->children)) {
            XmlSetText(n, value);
            m_blChanged = true;
        }
    }
    return !found.empty();
}

bool XmlDocEdit::SetOrAdd(const std::string& key, const std::string& value)
{
    if (Set(key, value)) {
        return true;
    }
    if (!XmlAddKey(m_Doc.get(), key)) {
        return false;
    }
    m_blChanged = true;
    return Set(key, value);
}

int XmlDocEdit::Write(int timeout)
{
    return m_blChanged ? WriteAlways(timeout) : 0;
}

int XmlDocEdit::WriteAlways(int timeout)
{
    if (!m_Doc) {
        return RET_CAMAPI_FAIL;
    }
    const int ret = PutXmlDoc(m_Api, m_Path, m_Doc.get(), timeout);
    if (ret == 0) {
        m_blChanged = false;
    }
    return ret;
}

int PutXmlDoc(DeviceAPI& api, const std::string& path, _xmlDoc* doc, int timeout)
{
    _xmlDoc* request = doc;
    _xmlDoc* reply = nullptr;
    const int ret = api.SendHttpXmlPut(path, request, reply, timeout);
    if (reply) {
        xmlFreeDoc(reply);
    }
    return ret;
}

}  // namespace kit
