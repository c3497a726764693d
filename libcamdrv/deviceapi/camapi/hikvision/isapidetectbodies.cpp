// The documents the detection set-ups write whole: schedules, the extended motion region, the
// tamper region, the PIR reverse form and the field-detection switch. Built with libxml2 (texts
// escaped; no declaration, no white space) and checked to parse again: "" when one cannot be
// built, which the callers answer with 6.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/kit/xmlkeypath.h"

namespace {

const char* const kVendorNs = "http://www.hikvision.com/ver20/XMLSchema";

class Body {
public:
    explicit Body(const std::string& rootName, const std::string& ns = "", const std::string& version = "")
        : m_Doc(kit::XmlNewDoc(rootName, ns, version)), m_Root(m_Doc ? xmlDocGetRootElement(m_Doc.get()) : nullptr)
    {
    }
    xmlNode* Root() const { return m_Root; }
    // The document as text; "" when it was not built whole or does not parse again.
    std::string Text() const
    {
        if (!m_Root || m_blFailed) {
            return "";
        }
        const std::string text = kit::XmlDocText(m_Doc.get());
        return kit::XmlParse(text) ? text : "";
    }
    xmlNode* Add(xmlNode* parent, const std::string& name, const std::string& text = "")
    {
        xmlNode* child = kit::XmlAppendChild(parent, name, text);
        m_blFailed = m_blFailed || !child;
        return child;
    }

private:
    std::shared_ptr<xmlDoc> m_Doc;
    xmlNode* m_Root = nullptr;
    bool m_blFailed = false;
};

std::string BodyValue(const HIKVISIONV3API::KeyMap& keys, const std::string& key)
{
    const auto it = keys.find(key);
    return it == keys.end() ? "" : it->second;
}

}  // namespace

std::string HIKVISIONV3API::ScheduleBody(const std::string& listName, const Fields& fields)
{
    Body body(listName.empty() ? "Schedule" : listName);
    xmlNode* schedule = listName.empty() ? body.Root() : body.Add(body.Root(), "Schedule");
    for (const auto& field : fields) {
        body.Add(schedule, field.first, field.second);
    }
    if (schedule) {
        AppendAllWeekTimeBlocks(schedule);
    }
    return body.Text();
}

std::string HIKVISIONV3API::GetMDScheduleStr()
{
    const std::string input = GetVideoInputID();
    return ScheduleBody("", {{"id", "VMD_video" + input}, {"eventType", "VMD"}, {"videoInputChannelID", input}});
}

std::string HIKVISIONV3API::GetTDScheduleStr()
{
    const std::string input = GetVideoInputID();
    // The tamper schedule names its event before its id, and its channel videoInputID.
    return ScheduleBody("TamperDetectionScheduleList", {{"eventType", "tamperdetection"},
                                                        {"videoInputID", input},
                                                        {"id", "Tamperdetection_video" + input}});
}

std::string HIKVISIONV3API::GetDIScheduleStr(const std::string& id, const std::string& input)
{
    return ScheduleBody("", {{"id", id}, {"eventType", "IO"}, {"inputIOPortID", input}, {"videoInputChannelID", "0"}});
}

std::string HIKVISIONV3API::GetADScheduleStr()
{
    return ScheduleBody("AudioDetectionScheduleList",
                        {{"id", "Audioexception_1"}, {"eventType", "audioexception"}, {"videoInputChannelID", "1"}});
}

std::string HIKVISIONV3API::GetPDScheduleStr()
{
    return ScheduleBody("PIRScheduleList", {{"id", "PIR"}, {"eventType", "PIR"}, {"videoInputChannelID", GetVideoInputID()}});
}

std::string HIKVISIONV3API::GetAppScheduleStr(int app)
{
    const std::string input = GetVideoInputID();
    const std::string type = GetAppEventType(app);
    if (app == 9 || app == 10) {
        return ScheduleBody("", {{"id", type + "-" + input}, {"eventType", type}, {"videoInputID", input}});
    }
    if (GetAppScheduleName(app).empty()) {
        return "";
    }
    return ScheduleBody(GetAppScheduleListName(app),
                        {{"id", type + "_video" + input}, {"eventType", type}, {"videoInputChannelID", input}});
}

std::string HIKVISIONV3API::GetMDRegionStr(const KeyMap& keys)
{
    Body body("MotionDetectionRegion");
    xmlNode* root = body.Root();
    body.Add(root, "id", "1");
    body.Add(root, "enabled", "true");
    for (const char* name : {"sensitivityLevel", "objectSize", "daySensitivityLevel", "nightSensitivityLevel",
                             "dayObjectSize", "nightObjectSize"}) {
        // An element the camera does not have is not made up.
        const std::string value = BodyValue(keys, std::string("MotionDetectionRegion/") + name);
        if (!value.empty()) {
            body.Add(root, name, value);
        }
    }
    xmlNode* list = body.Add(root, "RegionCoordinatesList");
    for (int k = 0; k < 4; ++k) {
        xmlNode* point = body.Add(list, "RegionCoordinates");
        const std::string prefix = "point" + std::to_string(k);
        body.Add(point, "positionX", BodyValue(keys, prefix + "X"));
        body.Add(point, "positionY", BodyValue(keys, prefix + "Y"));
    }
    return body.Text();
}

std::string HIKVISIONV3API::GetTDRegionStr(const std::string& width, const std::string& height, const std::string& sens)
{
    Body body("TamperDetection");
    xmlNode* root = body.Root();
    body.Add(root, "enabled", "true");
    body.Add(root, "videoInputID", "1");
    if (m_DevCap.IsApiSpecified("TD_SET_RIGION_V2")) {
        xmlNode* size = body.Add(root, "normalizedScreenSize");
        body.Add(size, "normalizedScreenWidth", width);
        body.Add(size, "normalizedScreenHeight", height);
        body.Add(root, "tampersensitivityLevel", sens);
    }
    xmlNode* region = body.Add(body.Add(root, "TamperDetectionRegionList"), "TamperDetectionRegion");
    body.Add(region, "id", "1");
    body.Add(region, "enabled", "true");
    body.Add(region, "sensitivityLevel", sens);
    xmlNode* list = body.Add(region, "RegionCoordinatesList");
    const std::pair<std::string, std::string> corners[] = {{"0", "0"}, {width, "0"}, {width, height}, {"0", height}};
    for (const auto& corner : corners) {
        xmlNode* point = body.Add(list, "RegionCoordinates");
        body.Add(point, "positionX", corner.first);
        body.Add(point, "positionY", corner.second);
    }
    return body.Text();
}

std::string HIKVISIONV3API::GetPDReverseStr(const std::string& enableEventInternal, const std::string& eventInternal)
{
    // Firmware that swapped the two elements takes each one's value under the other's name.
    Body body("PIRAlarm");
    body.Add(body.Root(), "enabled", "true");
    body.Add(body.Root(), "enableEventInternal", eventInternal);
    body.Add(body.Root(), "eventInternal", enableEventInternal);
    return body.Text();
}

std::string HIKVISIONV3API::GetFieldDetectionStr()
{
    Body body("FieldDetection", kVendorNs, "2.0");
    xmlNode* root = body.Root();
    body.Add(root, "id", "1");
    body.Add(root, "enabled", "true");
    xmlNode* size = body.Add(root, "normalizedScreenSize");
    body.Add(size, "normalizedScreenWidth", "1000");
    body.Add(size, "normalizedScreenHeight", "1000");
    return body.Text();
}
