// The VAPIX camera model: parameter definitions (listformat=xmlschema) from the tree.
#include <libxml/entities.h>
#include <libxml/xmlmemory.h>

#include <map>
#include <memory>

#include "vapixmodel.h"

namespace owtest {

namespace {

std::string Attr(const std::string& text)
{
    xmlChar* encoded = xmlEncodeSpecialChars(nullptr, reinterpret_cast<const xmlChar*>(text.c_str()));
    std::string out = encoded ? reinterpret_cast<const char*>(encoded) : "";
    xmlFree(encoded);
    return out;
}

struct DefNode {
    std::map<std::string, std::unique_ptr<DefNode>> groups;
    std::vector<const VapixParam*> params;
};

std::string TypeXml(const VapixParam& p)
{
    if (p.type == "int") {
        return "<type><int min=\"" + Attr(p.min) + "\" max=\"" + Attr(p.max) + "\"/></type>";
    }
    if (p.type == "enum") {
        std::string out = "<type><enum>";
        for (const auto& e : p.entries) {
            out += "<entry value=\"" + Attr(e.first) + "\"";
            if (!e.second.empty()) {
                out += " niceValue=\"" + Attr(e.second) + "\"";
            }
            out += "/>";
        }
        return out + "</enum></type>";
    }
    return "<type><string/></type>";
}

void Emit(const std::string& name, const DefNode& node, std::string& out)
{
    out += "<group name=\"" + Attr(name) + "\">\n";
    for (const VapixParam* p : node.params) {
        const std::string leaf = p->name.substr(p->name.rfind('.') + 1);
        out += "<parameter name=\"" + Attr(leaf) + "\" value=\"" + Attr(p->value) + "\" securityLevel=\"7714\">" +
               TypeXml(*p) + "</parameter>\n";
    }
    for (const auto& g : node.groups) {
        Emit(g.first, *g.second, out);
    }
    out += "</group>\n";
}

}  // namespace

std::string VapixModel::Definitions(const std::string& group) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    DefNode root;
    for (const auto& kv : m_Tree) {
        if (!InGroup(kv.first, group.empty() ? "root" : group)) {
            continue;
        }
        std::string rest = kv.first.substr(kv.first.find('.') + 1);  // without "root."
        DefNode* node = &root;
        size_t dot;
        while ((dot = rest.find('.')) != std::string::npos) {
            std::unique_ptr<DefNode>& child = node->groups[rest.substr(0, dot)];
            if (!child) {
                child = std::make_unique<DefNode>();
            }
            node = child.get();
            rest = rest.substr(dot + 1);
        }
        node->params.push_back(&kv.second);
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<parameterDefinitions xmlns=\"http://www.axis.com/ParameterDefinitionsSchema\" "
                      "version=\"1.0\">\n";
    if (!root.groups.empty() || !root.params.empty()) {
        Emit("root", root, out);
    }
    return out + "</parameterDefinitions>\n";
}

}  // namespace owtest
