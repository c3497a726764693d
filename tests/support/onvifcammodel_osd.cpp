// The camera model's on-screen displays (Media 2): options, the OSDs of a video source
// configuration, and their creation, change and deletion. A camera whose options allow no
// date-and-time overlay refuses one.
#include <algorithm>

#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

namespace owtest {

using namespace cammodel;

std::vector<OnvifCameraModel::Osd> OnvifCameraModel::Osds() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Osds;
}

void OnvifCameraModel::SetOsds(const std::vector<Osd>& osds)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Osds = osds;
}

void OnvifCameraModel::SetOsdOptions(const OsdOptions& options)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_OsdOptions = options;
}

std::string OnvifCameraModel::OsdXml(const char* el, const Osd& o) const
{
    std::string xml = std::string("<") + el + Attr("token", o.token) + ">" +
                      El("tt:VideoSourceConfigurationToken", o.conf) + El("tt:Type", "Text") + "<tt:Position>" +
                      El("tt:Type", o.posType);
    if (!o.x.empty() || !o.y.empty()) {
        xml += "<tt:Pos" + Attr("x", o.x) + Attr("y", o.y) + "/>";
    }
    xml += "</tt:Position><tt:TextString>" + El("tt:Type", o.textType);
    if (!o.dateFormat.empty()) {
        xml += El("tt:DateFormat", o.dateFormat);
    }
    if (!o.timeFormat.empty()) {
        xml += El("tt:TimeFormat", o.timeFormat);
    }
    if (!o.plainText.empty()) {
        xml += El("tt:PlainText", o.plainText);
    }
    return xml + "</tt:TextString></" + el + ">";
}

void OnvifCameraModel::ReadOsd(const Request& r, xmlNodePtr node, Osd& o) const
{
    o.conf = r.Text("VideoSourceConfigurationToken", node);
    xmlNodePtr pos = r.Find("Position", node);
    o.posType = r.Text("Type", pos);
    xmlNodePtr xy = pos ? r.Find("Pos", pos) : nullptr;
    o.x = Request::AttrOf(xy, "x");
    o.y = Request::AttrOf(xy, "y");
    xmlNodePtr text = r.Find("TextString", node);
    o.textType = text ? r.Text("Type", text) : "";
    o.dateFormat = text ? r.Text("DateFormat", text) : "";
    o.timeFormat = text ? r.Text("TimeFormat", text) : "";
    o.plainText = text ? r.Text("PlainText", text) : "";
}

namespace {

// Empty when the camera takes the overlay, else the fault's detail.
std::string OsdFault(const OnvifCameraModel::Osd& o, const OnvifCameraModel::OsdOptions& opt)
{
    static const char* const kTypes[] = {"Plain", "Date", "Time", "DateAndTime"};
    if (std::find(std::begin(kTypes), std::end(kTypes), o.textType) == std::end(kTypes) ||
        (o.textType == "DateAndTime" && opt.dateAndTime == 0)) {
        return "ter:InvalidOSDType";
    }
    auto listed = [](const std::vector<std::string>& list, const std::string& v) {
        return v.empty() || std::find(list.begin(), list.end(), v) != list.end();
    };
    if (!listed(opt.dateFormats, o.dateFormat) || !listed(opt.timeFormats, o.timeFormat)) {
        return "ter:InvalidOSDFormat";
    }
    return "";
}

}  // namespace

FakeReply OnvifCameraModel::M2GetOSDOptions(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const OsdOptions& o = m_OsdOptions;
        inner = "<tr2:OSDOptions><tt:MaximumNumberOfOSDs" + Attr("Total", std::to_string(o.total)) +
                (o.dateAndTime >= 0 ? Attr("DateAndTime", std::to_string(o.dateAndTime)) : "") + "/>" +
                El("tt:Type", "Text");
        for (const char* pos : {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight", "Custom"}) {
            inner += El("tt:PositionOption", pos);
        }
        inner += "<tt:TextOption>" + El("tt:Type", "Plain") + El("tt:Type", "Date") + El("tt:Type", "Time") +
                 El("tt:Type", "DateAndTime");
        for (const std::string& f : o.dateFormats) {
            inner += El("tt:DateFormat", f);
        }
        for (const std::string& f : o.timeFormats) {
            inner += El("tt:TimeFormat", f);
        }
        inner += "</tt:TextOption></tr2:OSDOptions>";
    }
    return OpsReply(r, "tr2", inner);
}

FakeReply OnvifCameraModel::M2GetOSDs(const Request& r)
{
    const std::string conf = r.Text("ConfigurationToken");
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const Osd& o : m_Osds) {
            if (conf.empty() || o.conf == conf) {
                inner += OsdXml("tr2:OSDs", o);
            }
        }
    }
    return OpsReply(r, "tr2", inner);
}

FakeReply OnvifCameraModel::M2CreateOSD(const Request& r)
{
    Osd made;
    ReadOsd(r, r.Find("OSD"), made);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (static_cast<int>(m_Osds.size()) >= m_OsdOptions.total) {
            return ArgFault("ter:MaxOSDs");
        }
        const std::string fault = OsdFault(made, m_OsdOptions);
        if (!fault.empty()) {
            return ArgFault(fault);
        }
        const auto taken = [this](const std::string& token) {
            return std::any_of(m_Osds.begin(), m_Osds.end(), [&](const Osd& o) { return o.token == token; });
        };
        do {
            made.token = "OSD_" + std::to_string(m_NextOsd++);
        } while (taken(made.token));
        m_Osds.push_back(made);
    }
    return OpsReply(r, "tr2", El("tr2:OSDToken", made.token));
}

FakeReply OnvifCameraModel::M2SetOSD(const Request& r)
{
    xmlNodePtr node = r.Find("OSD");
    Osd wanted;
    ReadOsd(r, node, wanted);
    wanted.token = Request::AttrOf(node, "token");
    return OpsChange(r, "tr2", [&]() -> FakeReply {
        for (Osd& o : m_Osds) {
            if (o.token == wanted.token) {
                const std::string fault = OsdFault(wanted, m_OsdOptions);
                if (!fault.empty()) {
                    return ArgFault(fault);
                }
                o = wanted;
                return FakeReply();
            }
        }
        return ArgFault("ter:NoConfig");
    });
}

FakeReply OnvifCameraModel::M2DeleteOSD(const Request& r)
{
    const std::string token = r.Text("OSDToken");
    return OpsChange(r, "tr2", [&]() -> FakeReply {
        for (auto it = m_Osds.begin(); it != m_Osds.end(); ++it) {
            if (it->token == token) {
                m_Osds.erase(it);
                return FakeReply();
            }
        }
        return ArgFault("ter:NoConfig");
    });
}

}  // namespace owtest
