// AXISAPI_V5: the camera applications installed on the camera, with a short cache.
#include <libxml/tree.h>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "owclock.h"

namespace {

const int64_t kAppCacheUs = 30 * 1000000LL;

std::vector<std::string> AppNames(const std::list<std::map<std::string, std::string>>& apps)
{
    std::vector<std::string> names;
    for (const auto& app : apps) {
        const auto it = app.find("name");
        names.push_back(it == app.end() ? "" : it->second);
    }
    return names;
}

}  // namespace

int AXISAPI_V5::GetApplicationInfo(std::list<std::map<std::string, std::string>>& apps)
{
    const int64_t now = OWClock::MonotonicUs();
    // The cache answers only the question it holds: the same application names, recently.
    if (m_blAppListRead && now - m_AppListTimeUs < kAppCacheUs && AppNames(apps) == m_AppListNames) {
        apps = m_AppList;
        return 0;
    }
    xmlDoc* doc = nullptr;
    const int ret = SendHttpXmlGetPassiveAuth("axis-cgi/applications/list.cgi", doc, 30);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to SendHttpXmlGetPassiveAuth.\n");
        if (doc) {
            xmlFreeDoc(doc);
        }
        return ret;
    }
    xmlNode* root = xmlDocGetRootElement(doc);
    if (root == nullptr) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get root element.\n");
        xmlFreeDoc(doc);
        return 0;
    }
    std::string firmware;
    if (vapix::GetParam(*this, "Properties.Firmware.Version", firmware, false) != 0) {
        firmware.clear();
    }
    for (auto& app : apps) {
        app["installed"] = "no";
    }
    for (xmlNode* node = root->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || std::string(reinterpret_cast<const char*>(node->name)) != "application") {
            continue;
        }
        const std::string name = vapix::GetXmlProp(node, "Name");
        for (auto& app : apps) {
            if (app["name"] != name) {
                continue;
            }
            app["version"] = vapix::GetXmlProp(node, "Version");
            app["installed"] = "yes";
            app["configuration_page"] = vapix::GetXmlProp(node, "ConfigurationPage");
            app["status"] = vapix::GetXmlProp(node, "Status");
            app["firmware_version"] = firmware;
            break;
        }
    }
    xmlFreeDoc(doc);
    m_AppList = apps;
    m_AppListNames = AppNames(apps);
    m_AppListTimeUs = now;
    m_blAppListRead = true;
    return 0;
}
