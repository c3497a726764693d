// The VAPIX model: the action and event web services as a store of rules, configurations and
// scheduled events.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <set>

#include "vapixmodel.h"

namespace owtest {

namespace {

const char* const kActionNs = "http://www.axis.com/vapix/ws/action1";
const char* const kEventNs = "http://www.axis.com/vapix/ws/event1";

std::string Fault()
{
    return "<SOAP-ENV:Fault><SOAP-ENV:Code><SOAP-ENV:Value>SOAP-ENV:Sender</SOAP-ENV:Value></SOAP-ENV:Code>"
           "</SOAP-ENV:Fault>";
}

std::string Esc(const std::string& text)
{
    std::string out;
    for (char c : text) {
        out += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;")
             : c == '"' ? std::string("&quot;") : std::string(1, c);
    }
    return out;
}

std::string Text(xmlNode* node)
{
    xmlChar* t = xmlNodeGetContent(node);
    std::string out = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return out;
}

// The element with the namespaces it uses declared on it, as the camera lists it.
std::string Dump(xmlNode* node)
{
    xmlDoc* doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    xmlNode* copy = xmlDocCopyNode(node, doc, 1);
    xmlDocSetRootElement(doc, copy);
    xmlDOMWrapReconcileNamespaces(nullptr, copy, 0);
    xmlBuffer* buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, copy, 0, 0);
    std::string out(reinterpret_cast<const char*>(xmlBufferContent(buf)));
    xmlBufferFree(buf);
    xmlFreeDoc(doc);
    return out;
}

std::vector<xmlNode*> Children(xmlNode* parent)
{
    std::vector<xmlNode*> out;
    for (xmlNode* n = parent ? parent->children : nullptr; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            out.push_back(n);
        }
    }
    return out;
}

std::string Local(xmlNode* n)
{
    return reinterpret_cast<const char*>(n->name);
}

// The operation element of the request's body.
xmlNode* Operation(xmlDoc* doc)
{
    xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
    for (xmlNode* body : Children(root)) {
        if (Local(body) == "Body") {
            const auto ops = Children(body);
            return ops.empty() ? nullptr : ops.front();
        }
    }
    return nullptr;
}

std::string ListReply(const char* prefix, const char* ns, const std::string& op, const std::string& list,
                      const std::string& item, const std::vector<VapixModel::SoapItem>& items)
{
    std::string out = std::string("<") + prefix + ":" + op + "Response xmlns:" + prefix + "=\"" + ns + "\"><" + prefix +
                      ":" + list + ">";
    for (const auto& it : items) {
        out += std::string("<") + prefix + ":" + item + ">" + it.xml + "</" + prefix + ":" + item + ">";
    }
    return out + "</" + prefix + ":" + list + "></" + prefix + ":" + op + "Response>";
}

}  // namespace

void VapixModel::ServeEdgeStore()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_StoreOn = true;
}

std::string VapixModel::NextId()
{
    return std::to_string(++m_NextId);
}

std::string VapixModel::SeedRule(const std::string& name, const std::string& confId)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    SoapItem item;
    item.id = NextId();
    item.name = name;
    item.fields = {{"Enabled", "true"}, {"Conditions", ""}, {"PrimaryAction", confId}};
    item.xml = "<aa:RuleID>" + item.id + "</aa:RuleID><aa:Name>" + Esc(name) + "</aa:Name><aa:Enabled>true</aa:Enabled>"
               "<aa:Conditions></aa:Conditions><aa:PrimaryAction>" + Esc(confId) + "</aa:PrimaryAction>";
    m_Rules.push_back(item);
    return item.id;
}

std::string VapixModel::SeedConfiguration(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    SoapItem item;
    item.id = NextId();
    item.name = name;
    item.xml = "<aa:ConfigurationID>" + item.id + "</aa:ConfigurationID><aa:Name>" + Esc(name) +
               "</aa:Name><aa:TemplateToken>com.axis.action.fixed.notification.http</aa:TemplateToken><aa:Parameters/>";
    m_Confs.push_back(item);
    return item.id;
}

std::string VapixModel::SeedEvent(const std::string& name, const std::string& schedule)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    SoapItem item;
    item.id = NextId();
    item.name = name;
    item.fields = {{"Schedule", schedule}};
    item.xml = "<aev:EventID>" + item.id + "</aev:EventID><aev:Name>" + Esc(name) + "</aev:Name><aev:Schedule><aev:ICalendar>" +
               Esc(schedule) + "</aev:ICalendar></aev:Schedule>";
    m_Events.push_back(item);
    return item.id;
}

std::vector<VapixModel::SoapItem> VapixModel::Rules() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Rules;
}

std::vector<VapixModel::SoapItem> VapixModel::Configurations() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Confs;
}

std::vector<VapixModel::SoapItem> VapixModel::Events() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Events;
}

int VapixModel::SoapAdds() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SoapAdds;
}

int VapixModel::SoapRemovals() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SoapRemovals;
}

void VapixModel::AddRepliesWithoutId(bool blOn)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_NoIdOnAdd = blOn;
}

bool VapixModel::SoapStore(const std::string& op, const std::string& body, std::string& reply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    static const std::set<std::string> kOps = {
        "GetActionRules",       "AddActionRule",   "RemoveActionRule",     "GetActionConfigurations",
        "AddActionConfiguration", "RemoveActionConfiguration", "GetScheduledEvents", "AddScheduledEvent",
        "RemoveScheduledEvent"};
    if (!m_StoreOn || !kOps.count(op)) {
        return false;
    }
    xmlDoc* doc = xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlNode* opNode = Operation(doc);
    if (opNode == nullptr) {
        xmlFreeDoc(doc);
        reply = Fault();
        return true;
    }
    const bool action = op.find("Scheduled") == std::string::npos;
    const char* prefix = action ? "aa" : "aev";
    const char* ns = action ? kActionNs : kEventNs;
    std::vector<SoapItem>& store = op.find("Rule") != std::string::npos ? m_Rules
                                   : op.find("Configuration") != std::string::npos ? m_Confs
                                                                                    : m_Events;
    const std::string idName = op.find("Rule") != std::string::npos ? "RuleID"
                               : op.find("Configuration") != std::string::npos ? "ConfigurationID"
                                                                                : "EventID";
    if (op.rfind("Get", 0) == 0) {
        const std::string list = op.substr(3);
        const std::string item = list.substr(0, list.size() - 1);
        reply = ListReply(prefix, ns, op, list, item, store);
    } else if (op.rfind("Remove", 0) == 0) {
        const std::string id = Text(opNode);
        const size_t before = store.size();
        store.erase(std::remove_if(store.begin(), store.end(), [&](const SoapItem& i) { return i.id == id; }),
                    store.end());
        if (store.size() == before) {
            reply = Fault();
        } else {
            ++m_SoapRemovals;
            reply = std::string("<") + prefix + ":" + op + "Response xmlns:" + prefix + "=\"" + ns + "\"/>";
        }
    } else {
        const auto outer = Children(opNode);
        SoapItem item;
        item.id = NextId();
        item.xml = std::string("<") + prefix + ":" + idName + ">" + item.id + "</" + prefix + ":" + idName + ">";
        for (xmlNode* child : outer.empty() ? std::vector<xmlNode*>() : Children(outer.front())) {
            const std::string name = Local(child);
            if (name == "Name") {
                item.name = Text(child);
            } else if (name == "Parameters") {
                for (xmlNode* p : Children(child)) {
                    xmlChar* n = xmlGetProp(p, reinterpret_cast<const xmlChar*>("Name"));
                    xmlChar* v = xmlGetProp(p, reinterpret_cast<const xmlChar*>("Value"));
                    item.fields[n ? reinterpret_cast<const char*>(n) : ""] = v ? reinterpret_cast<const char*>(v) : "";
                    xmlFree(n);
                    xmlFree(v);
                }
            } else {
                item.fields[name] = Text(child);
            }
            item.xml += Dump(child);
        }
        store.push_back(item);
        ++m_SoapAdds;
        reply = std::string("<") + prefix + ":" + op + "Response xmlns:" + prefix + "=\"" + ns + "\">" +
                (m_NoIdOnAdd ? "" : "<" + std::string(prefix) + ":" + idName + ">" + item.id + "</" + prefix + ":" + idName + ">") +
                "</" + prefix + ":" + op + "Response>";
    }
    xmlFreeDoc(doc);
    return true;
}

}  // namespace owtest
