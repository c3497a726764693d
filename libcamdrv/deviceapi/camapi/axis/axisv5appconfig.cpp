// AXISAPI_V5: starting a stopped camera application, and the detection area of an analytics
// application with the camera's mirroring and rotation, for the event detectors.
#include <json/json.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/querybuilder.h"
#include "utils/xmlutils.h"
#include "utils/textint.h"

namespace {

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// Element names of the analytics configuration are compared without regard to case.
bool Named(const xmlNode* node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

xmlNode* FirstNamed(xmlNode* parent, const char* name)
{
    for (xmlNode* n = parent ? parent->children : nullptr; n; n = n->next) {
        if (Named(n, name)) {
            return n;
        }
    }
    return nullptr;
}

bool FindNamedObject(xmlNode* ruleEngine, const std::string& name, xmlNode*& found)
{
    for (xmlNode* objects = ruleEngine->children; objects; objects = objects->next) {
        if (!Named(objects, "namedObjects")) {
            continue;
        }
        for (xmlNode* object = objects->children; object; object = object->next) {
            if (Named(object, "namedObject") && vapix::GetXmlProp(object, "name") == name) {
                found = object;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int AXISAPI_V5::SetAppDet(int app)
{
    std::list<std::map<std::string, std::string>> apps = m_DevCap.GetAppList();
    int ret = GetApplicationInfo(apps);
    if (ret != 0) {
        return ret;
    }
    for (auto& entry : apps) {
        if (TextToInt(entry["idx"]) != app || entry["installed"] != "yes" || entry["status"] != "Stopped") {
            continue;
        }
        kit::QueryBuilder q;
        q.Add("action", "start").Add("package", entry["name"]);
        ret = SendQuery(q.AppendTo("/axis-cgi/applications/control.cgi"), 10);
        if (ret != 0) {
            AXISLOG(LOG_LEVEL_INFO, "Perform run application %s failed. errno = %d\n", entry["name"].c_str(), ret);
            return ret;
        }
        entry["status"] = "Running";
        m_AppList = apps;
        return 0;
    }
    return 0;
}

bool AXISAPI_V5::IsRuleOfChannel(_xmlNode* ruleEngine) const
{
    const std::string channel = CameraNo();
    for (xmlNode* rules = ruleEngine->children; rules; rules = rules->next) {
        if (!Named(rules, "rules")) {
            continue;
        }
        for (xmlNode* rule = rules->children; rule; rule = rule->next) {
            if (!Named(rule, "rule")) {
                continue;
            }
            for (xmlNode* p = rule->children; p; p = p->next) {
                if (Named(p, "parameter") && vapix::GetXmlProp(p, "name") == "Channel" &&
                    vapix::GetXmlProp(p, "value") == channel) {
                    return true;
                }
            }
        }
    }
    return false;
}

int AXISAPI_V5::GetApplicationConfig(const std::string& app, Json::Value& config)
{
    std::string area;
    std::string shape;
    if (app == "VMD3") {
        area = "Detection Area";
        shape = "polygon";
    } else if (app == "CrossLineDetection") {
        area = "CrossLine0";
        shape = "segment";
    }
    kit::QueryBuilder q;
    q.Add("action", "get").Add("name", app);
    xmlDoc* doc = nullptr;
    int ret = SendHttpXmlGetPassiveAuth(q.AppendTo("axis-cgi/vaconfig.cgi"), doc, 30);
    DocPtr reply(doc);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to SendHttpXmlGetPassiveAuth.\n");
        return ret;
    }
    const char* const xpath = "//ruleEngine";
    xmlXPathObject* set = DPXmlUtils::GetNodeSet(reply.get(), xpath, "xmlns");
    if (set == nullptr) {
        AXISLOG(LOG_LEVEL_INFO, "Cannot find node. [%s]\n", xpath);
        return 0;
    }
    xmlNode* object = nullptr;
    for (int i = 0; set->nodesetval && i < set->nodesetval->nodeNr; ++i) {
        xmlNode* engine = set->nodesetval->nodeTab[i];
        if (app == "VMD3" && !IsRuleOfChannel(engine)) {
            continue;
        }
        if (FindNamedObject(engine, area, object)) {
            break;
        }
    }
    xmlXPathFreeObject(set);
    if (object != nullptr) {
        xmlNode* shapeNode = FirstNamed(FirstNamed(object, "data"), shape.c_str());
        if (shapeNode == nullptr || shapeNode->children == nullptr) {
            return 0;
        }
        std::list<std::string> points;
        for (xmlNode* p = shapeNode->children; p; p = p->next) {
            if (Named(p, "point")) {
                char text[128];
                snprintf(text, sizeof(text), "x=%1.4lf,y=%1.4lf", strtod(vapix::GetXmlProp(p, "x").c_str(), nullptr),
                         strtod(vapix::GetXmlProp(p, "y").c_str(), nullptr));
                points.push_back(text);
            }
        }
        if (shape == "polygon" && !points.empty()) {
            points.push_back(points.front());
        }
        std::string joined;
        for (const std::string& p : points) {
            joined += (joined.empty() ? "" : "&") + p;
        }
        config["DetArea"] = joined;
    }
    ret = 0;
    if (m_DevCap.IsVideoMirrorSup()) {
        std::string mirror;
        ret = vapix::GetParam(*this, ImageKey() + ".Appearance.MirrorEnabled", mirror, false);
        if (ret == 0) {
            config["MirrorEnabled"] = mirror;
        }
    }
    if (!m_DevCap.GetVideoRotationList().empty()) {
        std::string rotation;
        ret = vapix::GetParam(*this, GetRotationParamKey(), rotation, false);
        if (ret == 0) {
            config["Rotation"] = vapix::GetRotationIndex(rotation);
        }
    }
    return ret;
}
