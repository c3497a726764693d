// The ISAPI camera model.
#include "isapimodel.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "fixturesdir.h"
#include "isapimodelxml.h"

namespace owtest {

namespace {

using isapixml::Dump;
using isapixml::KeyNames;
using isapixml::LocalName;
using isapixml::ParseXml;
using XmlDocPtr = isapixml::DocPtr;

// The first element at the absolute key by local names.
xmlNode* Find(xmlDoc* doc, const std::string& key)
{
    const std::vector<std::string> names = KeyNames(key);
    xmlNode* node = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!node || names.empty() || LocalName(node) != names[0]) {
        return nullptr;
    }
    for (size_t i = 1; i < names.size() && node; ++i) {
        xmlNode* next = nullptr;
        for (xmlNode* c = node->children; c && !next; c = c->next) {
            if (c->type == XML_ELEMENT_NODE && LocalName(c) == names[i]) {
                next = c;
            }
        }
        node = next;
    }
    return node;
}

std::string Trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t\r\n");
    const size_t e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

}  // namespace

IsapiModel::IsapiModel(FakeDevice& dev, const std::string& fixture, const std::string& user,
                       const std::string& password)
{
    if (!user.empty()) {
        dev.SetAuth(FakeAuth::Digest(user, password));
    }
    dev.OnPrefix("", "/").Handle([this](const FakeRequest& req) { return Handle(req); });
    if (!fixture.empty()) {
        std::ifstream in(FixturesDir() + "/" + fixture, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Load(text.str());
    }
}

void IsapiModel::Load(const std::string& fixtureText)
{
    std::istringstream in(fixtureText);
    std::string path;
    std::string body;
    bool blInDoc = false;
    const auto flush = [&] {
        if (blInDoc) {
            SetDoc(path, Trim(body));
        }
        blInDoc = false;
        body.clear();
    };
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, 3, "== ") != 0) {
            if (blInDoc) {
                body += line + "\n";
            }
            continue;
        }
        flush();
        const std::string head = Trim(line.substr(3));
        const size_t arrow = head.find(" -> ");
        if (head.compare(0, 4, "PUT ") == 0) {
            Command(Trim(head.substr(4)));
        } else if (arrow != std::string::npos) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Aliases[head.substr(0, arrow)] = Trim(head.substr(arrow + 4));
        } else {
            path = head;
            blInDoc = true;
        }
    }
    flush();
}

void IsapiModel::SetDoc(const std::string& path, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Docs[Resolve(path)] = text;
}

std::string IsapiModel::Doc(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Docs.find(Resolve(path));
    return it == m_Docs.end() ? "" : it->second;
}

bool IsapiModel::Has(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Docs.count(Resolve(path)) > 0;
}

void IsapiModel::Remove(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Docs.erase(Resolve(path));
}

void IsapiModel::Command(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Commands[path] = 0;
}

std::string IsapiModel::Value(const std::string& path, const std::string& key) const
{
    XmlDocPtr doc = ParseXml(Doc(path));
    xmlNode* node = Find(doc.get(), key);
    if (!node) {
        return "";
    }
    xmlChar* text = xmlNodeGetContent(node);
    std::string out = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return out;
}

void IsapiModel::SetValue(const std::string& path, const std::string& key, const std::string& value)
{
    XmlDocPtr doc = ParseXml(Doc(path));
    xmlNode* node = Find(doc.get(), key);
    if (!node) {
        throw std::runtime_error("no " + key + " in " + path);
    }
    xmlNodeSetContent(node, BAD_CAST value.c_str());
    SetDoc(path, Dump(doc.get()));
}

void IsapiModel::Refuse(const std::string& method, const std::string& path, int status, int after)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const std::string& m : method.empty() ? std::vector<std::string>{"GET", "PUT"} : std::vector<std::string>{method}) {
        if (status == 0) {
            m_Refusals.erase(m + " " + path);
        } else {
            m_Refusals[m + " " + path] = {status, after};
        }
    }
}

void IsapiModel::Answer(const std::string& method, const std::string& path, const FakeReply& reply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answers[method + " " + path] = reply;
}

std::vector<std::string> IsapiModel::Puts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Puts;
}

int IsapiModel::Restarts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Restarts;
}

std::string IsapiModel::ResponseStatus(const std::string& path, int code, const std::string& status,
                                       const std::string& subStatus)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<ResponseStatus version=\"2.0\" xmlns=\"http://www.hikvision.com/ver20/XMLSchema\">\n"
           "<requestURL>" + path + "</requestURL>\n<statusCode>" + std::to_string(code) +
           "</statusCode>\n<statusString>" + status + "</statusString>\n<subStatusCode>" + subStatus +
           "</subStatusCode>\n</ResponseStatus>\n";
}

std::string IsapiModel::Resolve(const std::string& path) const
{
    for (const auto& kv : m_Aliases) {
        if (path == kv.first || path.compare(0, kv.first.size() + 1, kv.first + "/") == 0) {
            return kv.second + path.substr(kv.first.size());
        }
    }
    return path;
}

FakeReply IsapiModel::Handle(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::string path = Resolve(req.path);
    const auto answer = m_Answers.find(req.method + " " + req.path);
    if (answer != m_Answers.end()) {
        return answer->second;
    }
    const auto refusal = m_Refusals.find(req.method + " " + req.path);
    if (refusal != m_Refusals.end() && refusal->second.second-- <= 0) {
        return FakeReply::Status(refusal->second.first, ResponseStatus(req.path, 4, "Invalid Operation", "notSupport"));
    }
    bool blOps = false;
    FakeReply ops = HandleOps(req, blOps);
    if (blOps) {
        return ops;
    }
    const auto doc = m_Docs.find(path);
    if (req.method == "GET") {
        if (doc == m_Docs.end()) {
            return FakeReply::Status(404, ResponseStatus(req.path, 4, "Invalid Operation", "notSupport"));
        }
        const bool blXml = !doc->second.empty() && doc->second[0] == '<';
        return FakeReply::Ok(doc->second, blXml ? "application/xml" : "image/jpeg");
    }
    if (req.method != "PUT") {
        return FakeReply::Status(405, ResponseStatus(req.path, 4, "Invalid Operation", "methodNotAllowed"));
    }
    const auto command = m_Commands.find(req.path);
    if (command != m_Commands.end() || req.path == "/ISAPI/System/reboot") {
        m_Puts.push_back(req.path);
        if (req.path == "/ISAPI/System/reboot") {
            ++m_Restarts;
        } else {
            ++command->second;
        }
        return FakeReply::Ok(ResponseStatus(req.path, 1, "OK", "ok"), "application/xml");
    }
    if (doc == m_Docs.end()) {
        return FakeReply::Status(404, ResponseStatus(req.path, 4, "Invalid Operation", "notSupport"));
    }
    XmlDocPtr body = ParseXml(req.body);
    XmlDocPtr current = ParseXml(doc->second);
    if (!body || !xmlDocGetRootElement(body.get())) {
        return FakeReply::Status(400, ResponseStatus(req.path, 5, "Invalid XML Format", "badXmlFormat"));
    }
    if (current && LocalName(xmlDocGetRootElement(body.get())) != LocalName(xmlDocGetRootElement(current.get()))) {
        return FakeReply::Status(400, ResponseStatus(req.path, 6, "Invalid XML Content", "badXmlContent"));
    }
    doc->second = req.body;
    m_Puts.push_back(req.path);
    return FakeReply::Ok(ResponseStatus(req.path, 1, "OK", "ok"), "application/xml");
}

}  // namespace owtest
