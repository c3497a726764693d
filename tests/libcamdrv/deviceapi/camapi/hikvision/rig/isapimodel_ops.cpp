// The ISAPI camera model: the operations that are more than a document read or replaced.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <regex>
#include <sstream>

#include "isapimodel.h"
#include "isapimodelxml.h"

namespace owtest {

namespace {

using isapixml::DocPtr;
using isapixml::Dump;
using isapixml::ParseXml;
using isapixml::TextOf;

// The first element of the name anywhere below the node (the node itself included).
xmlNode* FindNamed(xmlNode* node, const std::string& name)
{
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(node->name)) {
            return node;
        }
        if (xmlNode* found = FindNamed(node->children, name)) {
            return found;
        }
    }
    return nullptr;
}

// The text of the first element of the name in the document text; "" when absent.
std::string ElementText(const std::string& doc, const std::string& name)
{
    DocPtr parsed = ParseXml(doc);
    return parsed ? TextOf(FindNamed(xmlDocGetRootElement(parsed.get()), name)) : "";
}

// The document text with the first element of the name set to the text (unchanged without it).
std::string WithElementText(const std::string& doc, const std::string& name, const std::string& text)
{
    DocPtr parsed = ParseXml(doc);
    xmlNode* node = parsed ? FindNamed(xmlDocGetRootElement(parsed.get()), name) : nullptr;
    if (!node) {
        return doc;
    }
    xmlNodeSetContent(node, nullptr);
    xmlNodeAddContent(node, BAD_CAST text.c_str());
    return Dump(parsed.get());
}

FakeReply Ok(const std::string& path)
{
    return FakeReply::Ok(IsapiModel::ResponseStatus(path, 1, "OK", "ok"), "application/xml");
}

FakeReply BadXml(const std::string& path)
{
    return FakeReply::Status(400, IsapiModel::ResponseStatus(path, 5, "Invalid XML Format", "badXmlFormat"));
}

FakeReply NotFound(const std::string& path)
{
    return FakeReply::Status(404, IsapiModel::ResponseStatus(path, 4, "Invalid Operation", "notSupport"));
}

}  // namespace

std::string IsapiModel::DoorCommand(int door) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_DoorCommands.find(door);
    return it == m_DoorCommands.end() ? "" : it->second;
}

std::vector<std::string> IsapiModel::ZoneRequests() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ZoneRequests;
}

void IsapiModel::FormatWantsEmptyBody(bool blEmpty)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_blFormatEmpty = blEmpty;
}

void IsapiModel::SetClips(const std::string& lines)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Clips.clear();
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::vector<std::string> clip(4);
        if (fields >> clip[0] >> clip[1] >> clip[2]) {
            fields >> clip[3];
            m_Clips.push_back(clip);
        }
    }
}

FakeReply IsapiModel::HandleOps(const FakeRequest& req, bool& blHandled)
{
    static const std::regex kTrigger("/ISAPI/System/IO/outputs/([0-9]+)/trigger");
    static const std::regex kDoor("/ISAPI/AccessControl/RemoteControl/door/([0-9]+)");
    static const std::regex kPresetGoto("(/ISAPI/PTZCtrl/channels/[0-9]+/presets/[0-9]+)/goto");
    static const std::regex kPreset("/ISAPI/PTZCtrl/channels/[0-9]+/presets/[0-9]+");
    if (req.method == "POST" && req.path == "/ISAPI/ContentMgmt/search" && !m_Clips.empty()) {
        blHandled = true;
        const std::string track = ElementText(req.body, "trackID");
        const std::string from = ElementText(req.body, "startTime");
        const std::string to = ElementText(req.body, "endTime");
        if (track.empty() || from.empty() || to.empty() || ElementText(req.body, "searchID").empty()) {
            return BadXml(req.path);
        }
        std::string items;
        for (const std::vector<std::string>& clip : m_Clips) {
            if (clip[0] == track && clip[1] <= to && clip[2] >= from) {  // touching ones too
                items += "<searchMatchItem><sourceID>{0}</sourceID><trackID>" + clip[0] + "</trackID><timeSpan>"
                         "<startTime>" + clip[1] + "</startTime><endTime>" + clip[2] + "</endTime></timeSpan>"
                         "<mediaSegmentDescriptor><contentType>video</contentType><playbackURI>" + clip[3] +
                         "</playbackURI></mediaSegmentDescriptor></searchMatchItem>";
            }
        }
        return FakeReply::Ok("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CMSearchResult version=\"2.0\" "
                             "xmlns=\"http://www.hikvision.com/ver20/XMLSchema\"><searchID>" +
                                 ElementText(req.body, "searchID") + "</searchID><responseStatus>true"
                                 "</responseStatus><matchList>" + items + "</matchList></CMSearchResult>",
                             "application/xml");
    }
    blHandled = req.method == "PUT";
    std::smatch m;
    if (blHandled && std::regex_match(req.path, m, kTrigger)) {
        const std::string level = ElementText(req.body, "outputState");
        if (level.empty()) {
            return BadXml(req.path);
        }
        const std::string output = "/ISAPI/System/IO/outputs/" + m[1].str();
        const std::string normal = ElementText(m_Docs[Resolve(output)], "defaultState");
        const std::string status = Resolve(output + "/status");
        if (m_Docs.count(status)) {
            m_Docs[status] = WithElementText(m_Docs[status], "ioState", level == normal ? "inactive" : "active");
        }
        m_Puts.push_back(req.path);
        return Ok(req.path);
    }
    if (blHandled && std::regex_match(req.path, m, kDoor)) {
        const std::string cmd = ElementText(req.body, "cmd");
        if (cmd.empty()) {
            return BadXml(req.path);
        }
        m_DoorCommands[std::stoi(m[1].str())] = cmd;
        m_Puts.push_back(req.path);
        return Ok(req.path);
    }
    // The PSIA-era cameras take the same request without the "/ISAPI" prefix.
    if (blHandled && (req.path == "/ISAPI/System/time/timeZone" || req.path == "/System/time/timeZone")) {
        const std::string time = Resolve(req.path.substr(0, req.path.size() - 9));
        // The zone is the body's first line.
        const std::string zone = req.body.substr(0, req.body.find_first_of("\r\n"));
        m_ZoneRequests.push_back(zone);
        if (zone.empty() || !m_Docs.count(time)) {
            return BadXml(req.path);
        }
        m_Docs[time] = WithElementText(m_Docs[time], "timeZone", zone);
        m_Puts.push_back(req.path);
        return Ok(req.path);
    }
    if (blHandled && req.path == "/ISAPI/ContentMgmt/Storage/hdd/1/format") {
        if (m_blFormatEmpty && req.Header("Content-Length") != "0") {
            return BadXml(req.path);
        }
        const std::string status = Resolve("/ISAPI/ContentMgmt/Storage/hdd/1/formatStatus");
        if (m_Docs.count(status)) {
            m_Docs[status] = WithElementText(m_Docs[status], "formating", "true");
        }
        m_Puts.push_back(req.path);
        return Ok(req.path);
    }
    if (blHandled && std::regex_match(req.path, m, kPresetGoto)) {
        if (!m_Docs.count(m[1].str())) {
            return NotFound(req.path);
        }
        m_Puts.push_back(req.path);
        return Ok(req.path);
    }
    if (blHandled && std::regex_match(req.path, kPreset)) {
        if (!ParseXml(req.body)) {
            return BadXml(req.path);
        }
        m_Docs[req.path] = req.body;
        m_Puts.push_back(req.path);
        return Ok(req.path);
    }
    blHandled = false;
    return FakeReply::Ok();
}

}  // namespace owtest
