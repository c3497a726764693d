#include "intercom2nmodel.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>

#include "fixturefile.h"

namespace owtest {

namespace {

using XmlDocPtr = std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>;

XmlDocPtr ParseIntercomXml(const std::string& xml)
{
    return XmlDocPtr(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                     xmlFreeDoc);
}

// The elements at the absolute key.
std::vector<xmlNodePtr> IntercomFind(xmlDocPtr doc, const std::string& key)
{
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t at = key.find('/'); ; at = key.find('/', start)) {
        names.push_back(key.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            break;
        }
        start = at + 1;
    }
    std::vector<xmlNodePtr> level;
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!root || names.empty() || names[0] != reinterpret_cast<const char*>(root->name)) {
        return level;
    }
    level.push_back(root);
    for (size_t i = 1; i < names.size(); ++i) {
        std::vector<xmlNodePtr> next;
        for (xmlNodePtr n : level) {
            for (xmlNodePtr c = n->children; c; c = c->next) {
                if (c->type == XML_ELEMENT_NODE && names[i] == reinterpret_cast<const char*>(c->name)) {
                    next.push_back(c);
                }
            }
        }
        level.swap(next);
    }
    return level;
}

std::string IntercomText(xmlNodePtr n)
{
    xmlChar* t = xmlNodeGetContent(n);
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return s;
}

// The content of the multipart form field `name`; false when the body has none.
bool IntercomFormField(const FakeRequest& r, const std::string& name, std::string& value)
{
    const std::string type = r.Header("Content-Type");
    const size_t b = type.find("boundary=");
    if (type.find("multipart/form-data") != 0 || b == std::string::npos) {
        return false;
    }
    const std::string boundary = "--" + type.substr(b + 9);
    const std::string disposition = "Content-Disposition: form-data; name=\"" + name + "\"";
    size_t at = r.body.find(boundary);
    while (at != std::string::npos) {
        const size_t headEnd = r.body.find("\r\n\r\n", at);
        const size_t next = r.body.find("\r\n" + boundary, at + boundary.size());
        if (headEnd == std::string::npos || next == std::string::npos) {
            return false;
        }
        if (r.body.substr(at, headEnd - at).find(disposition) != std::string::npos) {
            value = r.body.substr(headEnd + 4, next - headEnd - 4);
            return true;
        }
        at = next + 2;
    }
    return false;
}

const char kIntercomOk[] = "{\n  \"success\" : true\n}\n";

}  // namespace

Intercom2NModel::Intercom2NModel(FakeDevice& dev, const std::string& user, const std::string& password,
                                 const std::string& config)
    : m_Config(config.empty() ? ReadFixture("2n/config.xml") : config)
{
    const FakeAuth auth = FakeAuth::Digest(user, password);
    dev.On("GET", "/api/config").Auth(auth).Handle([this](const FakeRequest&) {
        return FakeReply::Ok(Config(), "application/xml");
    });
    dev.On("PUT", "/api/config").Auth(auth).Handle([this](const FakeRequest& r) { return OnPut(r); });
    dev.On("GET", "/api/io/ctrl").Auth(auth).Handle([this](const FakeRequest& r) { return OnCtrl(r); });
    dev.On("GET", "/api/io/status").Auth(auth).Handle([this](const FakeRequest&) { return OnStatus(); });
    dev.On("GET", "/api/system/restart").Auth(auth).Handle([this](const FakeRequest&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Restarts;
        return FakeReply::Ok(kIntercomOk, "application/json");
    });
}

FakeReply Intercom2NModel::OnPut(const FakeRequest& r)
{
    std::string xml;
    if (!IntercomFormField(r, "blob-cfg", xml) || !ParseIntercomXml(xml)) {
        return FakeReply::Ok("{\n  \"success\" : false,\n  \"error\" : { \"code\" : 12 }\n}\n", "application/json");
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Config = xml;
    m_Puts.push_back(xml);
    return FakeReply::Ok(kIntercomOk, "application/json");
}

FakeReply Intercom2NModel::OnCtrl(const FakeRequest& r)
{
    const std::string port = r.Query("port");
    const std::string action = r.Query("action");
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Ports.count(port) || (action != "on" && action != "off")) {
        return FakeReply::Ok("{\n  \"success\" : false,\n  \"error\" : { \"code\" : 11 }\n}\n", "application/json");
    }
    m_Ports[port] = action == "on" ? "1" : "0";
    return FakeReply::Ok(kIntercomOk, "application/json");
}

FakeReply Intercom2NModel::OnStatus() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string ports;
    for (const auto& p : m_Ports) {
        ports += std::string(ports.empty() ? "" : ",\n") + "      { \"port\" : \"" + p.first +
                 "\", \"state\" : " + p.second + " }";
    }
    return FakeReply::Ok("{\n  \"success\" : true,\n  \"result\" : {\n    \"ports\" : [\n" + ports + "\n    ]\n  }\n}\n",
                         "application/json");
}

std::string Intercom2NModel::Config() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Config;
}

void Intercom2NModel::SetConfig(const std::string& xml)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Config = xml;
}

std::string Intercom2NModel::Value(const std::string& key) const
{
    XmlDocPtr doc = ParseIntercomXml(Config());
    const std::vector<xmlNodePtr> found = IntercomFind(doc.get(), key);
    return found.empty() ? "" : IntercomText(found.front());
}

int Intercom2NModel::Count(const std::string& key) const
{
    XmlDocPtr doc = ParseIntercomXml(Config());
    return static_cast<int>(IntercomFind(doc.get(), key).size());
}

void Intercom2NModel::SetValue(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    XmlDocPtr doc = ParseIntercomXml(m_Config);
    for (xmlNodePtr n : IntercomFind(doc.get(), key)) {
        xmlNodeSetContent(n, reinterpret_cast<const xmlChar*>(value.c_str()));
    }
    xmlChar* out = nullptr;
    int len = 0;
    xmlDocDumpMemory(doc.get(), &out, &len);
    m_Config.assign(reinterpret_cast<const char*>(out), static_cast<size_t>(len));
    xmlFree(out);
}

std::string Intercom2NModel::PortState(const std::string& port) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Ports.find(port);
    return it == m_Ports.end() ? "" : it->second;
}

std::vector<std::string> Intercom2NModel::Puts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Puts;
}

int Intercom2NModel::Restarts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Restarts;
}

}  // namespace owtest
