// The JSON settings page.
#include "deviceapi/kit/jsonpage.h"

#include <json/json.h>

#include <cerrno>
#include <cstdlib>

#include "deviceapi/deviceapi.h"
#include "utils/dputils.h"

namespace kit {

namespace {

std::string TextOf(const Json::Value& value)
{
    switch (value.type()) {
    case Json::nullValue: return "";
    case Json::booleanValue: return value.asBool() ? "true" : "false";
    case Json::intValue: return std::to_string(value.asLargestInt());
    case Json::uintValue: return std::to_string(value.asLargestUInt());
    case Json::stringValue: return value.asString();
    default: return JsonText(value);
    }
}

// The wanted text with the type of the value the camera reported, where the text is one.
Json::Value Typed(const Json::Value& current, const std::string& text)
{
    if (current.isBool() && (text == "true" || text == "false")) {
        return Json::Value(text == "true");
    }
    if (current.isNumeric() && !text.empty()) {
        char* end = nullptr;
        errno = 0;
        if (current.isIntegral()) {
            const long long n = std::strtoll(text.c_str(), &end, 10);
            if (errno == 0 && *end == '\0') {
                return Json::Value(static_cast<Json::Int64>(n));
            }
        } else {
            const double d = std::strtod(text.c_str(), &end);
            if (errno == 0 && *end == '\0') {
                return Json::Value(d);
            }
        }
    }
    return Json::Value(text);
}

// The value a JsonValues() text stands for; a text that is not JSON stays a text.
Json::Value FromJsonText(std::string text)
{
    Json::Value value;
    return JsonParse(text, value) == 0 ? value : Json::Value(text);
}

}  // namespace

std::string JsonText(const Json::Value& value)
{
    return Trim(JsonWrite(value), "\n");
}

JsonPage::JsonPage(std::string getPath, std::string setPath, DPNet::OW_HTTP_METHOD method)
    : DocPage(std::move(getPath), std::move(setPath), method)
{
}

int JsonPage::Read(DeviceAPI& api, const std::vector<std::string>&)
{
    auto root = std::make_shared<Json::Value>();
    const int ret = m_Reader ? m_Reader(api, *root) : api.SendHttpJsonGet(m_Get, *root, m_Timeout);
    if (ret != 0) {
        return ret;
    }
    m_Root = root;
    return 0;
}

bool JsonPage::Find(const std::string& key, std::string& value)
{
    if (!m_Root) {
        return false;
    }
    bool blMissing = false;
    const Json::Value& found = GetJsonValueByPath(*m_Root, key, blMissing);
    if (blMissing) {
        return false;
    }
    value = m_blJsonValues ? JsonText(found) : TextOf(found);
    return true;
}

int JsonPage::Write(DeviceAPI& api, const ChangeList& changes)
{
    Json::Value doc = m_blChangedOnly ? Json::Value(Json::objectValue) : *m_Root;
    for (const auto& kv : changes) {
        bool blMissing = false;
        const Json::Value current = GetJsonValueByPath(*m_Root, kv.first, blMissing);
        GetJsonValueByPath(doc, kv.first, blMissing, true) =
            m_blJsonValues ? FromJsonText(kv.second) : Typed(current, kv.second);
    }
    if (m_Sender) {
        return m_Sender(api, doc);
    }
    std::string reply;
    return api.SendHttpJson(m_Method, m_Set, doc, reply, m_Timeout);
}

}  // namespace kit
