#include "edimaxv3model.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <memory>
#include <sstream>

namespace owtest {

namespace {

using Edimax3Doc = std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>;

Edimax3Doc Edimax3Parse(const std::string& text)
{
    return Edimax3Doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                      xmlFreeDoc);
}

xmlNodePtr Edimax3First(xmlDocPtr doc, const std::string& xpath)
{
    if (!doc) {
        return nullptr;
    }
    std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> ctx(xmlXPathNewContext(doc), xmlXPathFreeContext);
    std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> found(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), ctx.get()), xmlXPathFreeObject);
    if (!found || !found->nodesetval || found->nodesetval->nodeNr < 1) {
        return nullptr;
    }
    return found->nodesetval->nodeTab[0];
}

std::string Edimax3DocText(xmlDocPtr doc)
{
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc, &mem, &size);
    std::string out(reinterpret_cast<char*>(mem), static_cast<size_t>(size));
    xmlFree(mem);
    return out;
}

}  // namespace

std::string Edimax3KeyXPath(const std::string& key)
{
    std::vector<std::string> parts;
    std::stringstream in(key);
    std::string part;
    while (std::getline(in, part, '_')) {
        parts.push_back(part);
    }
    std::string xpath;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p.rfind("cam", 0) == 0 && p.size() > 3 && isdigit(static_cast<unsigned char>(p[3]))) {
            xpath += "//Video[@dev='" + p + "']";
        } else if (p.rfind("profile", 0) == 0 && p.size() > 7 && isdigit(static_cast<unsigned char>(p[7]))) {
            xpath += "[@id='" + p + "']";
        } else {
            xpath += "//" + p;
        }
    }
    return xpath;
}

Edimax3Model::Edimax3Model(FakeDevice& dev, std::map<std::string, std::string> groups)
    : m_Dev(dev), m_Groups(std::move(groups))
{
    m_Dev.On("GET", "/camera-cgi/admin/param.cgi").Handle([this](const FakeRequest& req) { return Serve(req); });
    m_Dev.On("POST", "/camera-cgi/admin/param.cgi").Handle([this](const FakeRequest& req) { return Serve(req); });
}

std::string Edimax3Model::At(const std::string& group, const std::string& xpath) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Groups.find(group);
    if (it == m_Groups.end()) {
        return "";
    }
    Edimax3Doc doc = Edimax3Parse(it->second);
    xmlNodePtr node = Edimax3First(doc.get(), xpath);
    if (!node) {
        return "";
    }
    xmlChar* text = xmlNodeGetContent(node);
    std::string out = text ? reinterpret_cast<char*>(text) : "";
    xmlFree(text);
    return out;
}

void Edimax3Model::SetAt(const std::string& group, const std::string& xpath, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Edimax3Doc doc = Edimax3Parse(m_Groups[group]);
    xmlNodePtr node = Edimax3First(doc.get(), xpath);
    if (node) {
        xmlNodeSetContent(node, reinterpret_cast<const xmlChar*>(value.c_str()));
        m_Groups[group] = Edimax3DocText(doc.get());
    }
}

bool Edimax3Model::Apply(const std::string& key, const std::string& value)
{
    const size_t cut = key.find('_');
    if (cut == std::string::npos) {
        return false;
    }
    const std::string group = key.substr(0, cut);
    const auto it = m_Groups.find(group);
    if (it == m_Groups.end()) {
        return false;
    }
    Edimax3Doc doc = Edimax3Parse(it->second);
    xmlNodePtr node = Edimax3First(doc.get(), Edimax3KeyXPath(key.substr(cut + 1)));
    if (!node) {
        return false;
    }
    xmlNodeSetContent(node, reinterpret_cast<const xmlChar*>(value.c_str()));
    it->second = Edimax3DocText(doc.get());
    return true;
}

FakeReply Edimax3Model::Serve(const FakeRequest& req)
{
    // The camera takes the query of the URL and of a form body alike.
    const HeaderList form = req.method == "POST" ? ParseQuery(req.body) : req.queryList;
    std::string action;
    std::string group;
    for (const auto& kv : form) {
        if (kv.first == "action" && action.empty()) {
            action = kv.second;
        } else if (kv.first == "group" && group.empty()) {
            group = kv.second;
        }
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (action == "list") {
        const auto it = m_Groups.find(group);
        return it == m_Groups.end() ? FakeReply::Ok("<Error>Unknown group</Error>", "text/xml")
                                    : FakeReply::Ok(it->second, "text/xml");
    }
    if (action != "update") {
        return FakeReply::Ok("<Error>Unknown action</Error>", "text/xml");
    }
    if (m_UpdateStatus != 0) {
        return FakeReply::Status(m_UpdateStatus);
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& kv : form) {
        if (kv.first == "action") {
            continue;
        }
        pairs.push_back(kv);
        if (!Apply(kv.first, kv.second)) {
            m_Unknown.push_back(kv.first);
        }
    }
    m_Updates.push_back(pairs);
    return FakeReply::Ok("OK", "text/plain");
}

std::vector<std::vector<std::pair<std::string, std::string>>> Edimax3Model::Updates() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Updates;
}

void Edimax3Model::FailUpdates(int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_UpdateStatus = status;
}

std::vector<std::string> Edimax3Model::Unknown() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Unknown;
}

}  // namespace owtest
