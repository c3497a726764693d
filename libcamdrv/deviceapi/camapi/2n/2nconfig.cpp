// The configuration document cycle of the 2N intercom.
#include "deviceapi/camapi/2n/2nconfig.h"

#include <libxml/tree.h>

#include <cstring>
#include <map>

#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/kit/xmlkeypath.h"

namespace zn {

const char* const kConfigPath = "/api/config";

namespace {

std::string ZnJoinKey(const std::vector<std::string>& names, size_t count)
{
    std::string key;
    for (size_t i = 0; i < count && i < names.size(); ++i) {
        key += (i ? "/" : "") + names[i];
    }
    return key;
}

// The elements of the first `count` names of the key whose parent bears the name before the last.
std::vector<_xmlNode*> ZnFindKey(_xmlDoc* doc, const std::vector<std::string>& names, size_t count)
{
    std::vector<_xmlNode*> out;
    if (!doc || count == 0 || count > names.size()) {
        return out;
    }
    for (_xmlNode* n : kit::XmlFindAnywhere(doc, ZnJoinKey(names, count))) {
        if (count >= 2) {
            const _xmlNode* parent = n->parent;
            if (!parent || parent->type != XML_ELEMENT_NODE || !parent->name ||
                names[count - 2] != reinterpret_cast<const char*>(parent->name)) {
                continue;
            }
        }
        out.push_back(n);
    }
    return out;
}

// Creates what is missing of the key below the deepest element found of it; null when not even
// its first name is in the document.
_xmlNode* ZnAddKey(_xmlDoc* doc, const std::vector<std::string>& names)
{
    for (size_t have = names.size() - 1; have >= 1; --have) {
        const std::vector<_xmlNode*> found = ZnFindKey(doc, names, have);
        if (found.empty()) {
            continue;
        }
        _xmlNode* node = found.front();
        for (size_t i = have; i < names.size() && node; ++i) {
            node = kit::XmlAppendChild(node, names[i]);
        }
        return node;
    }
    return nullptr;
}

}  // namespace

ConfigDoc::ConfigDoc(DeviceAPI& api, const std::string& path) : m_Api(api), m_Edit(api, path) {}

int ConfigDoc::Read()
{
    m_blChanged = false;
    m_blFailed = false;
    const int ret = m_Edit.Read(kZnTimeoutSec, false);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "SendHttpXmlGet faild! %s\n", m_Edit.Path().c_str());
    }
    return ret;
}

std::string ConfigDoc::Get(const std::string& key) const
{
    const std::vector<std::string> names = kit::SplitXmlKey(key);
    const std::vector<_xmlNode*> found = ZnFindKey(m_Edit.Doc(), names, names.size());
    if (found.empty() || !kit::XmlHasText(found.front())) {
        DRVLOG(LOG_LEVEL_INFO, "Key[%s] not found!\n", key.c_str());
        return "";
    }
    return kit::XmlText(found.front());
}

void ConfigDoc::Want(const std::string& key, const std::string& value)
{
    if (Get(key) == value) {
        return;
    }
    const std::vector<std::string> names = kit::SplitXmlKey(key);
    std::vector<_xmlNode*> found = ZnFindKey(m_Edit.Doc(), names, names.size());
    if (found.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Key [%s] not found, try to add node\n", key.c_str());
        _xmlNode* added = names.empty() ? nullptr : ZnAddKey(m_Edit.Doc(), names);
        if (!added) {
            DRVLOG(LOG_LEVEL_INFO, "Add node failed\n");
            m_blFailed = true;
            return;
        }
        found.push_back(added);
    }
    for (_xmlNode* n : found) {
        kit::XmlSetText(n, value);
    }
    m_blChanged = true;
}

int ConfigDoc::Write()
{
    if (m_blFailed) {
        return RET_CAMAPI_FAIL;
    }
    if (!m_blChanged) {
        return 0;
    }
    if (!m_Edit.Doc()) {
        return RET_CAMAPI_FAIL;
    }
    const std::string text = kit::XmlDocText(m_Edit.Doc());
    if (text.empty()) {
        // Never an empty document in place of the intercom's settings.
        DRVLOG(LOG_LEVEL_INFO, "Failed to write the configuration out.\n");
        return RET_CAMAPI_FAIL;
    }
    std::map<std::string, std::string> fields = {{"blob-cfg", text}};
    std::string reply;
    const int ret = m_Api.SendHttpMultipartFormData(m_Edit.Path(), fields, reply, kZnTimeoutSec, false, true);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "SendHttpXmlPut failed! [%d]\n", ret);
        return ret;
    }
    m_blChanged = false;
    return 0;
}

int ApplySettings(ConfigDoc& doc, const Settings& settings, int waitSec, bool& written)
{
    written = false;
    for (const auto& kv : settings) {
        doc.Want(kv.first, kv.second);
    }
    const bool blChanged = doc.Changed();
    const int ret = doc.Write();
    if (ret != 0) {
        return ret;
    }
    if (blChanged) {
        written = true;
        const kit::WaitAfterChange wait(waitSec);
        wait();
    }
    return 0;
}

}  // namespace zn
