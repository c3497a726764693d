// The Advantech JSON interface: seed, login path and document members.
#include "deviceapi/ioapi/advantechjson.h"

#include <json/json.h>

#include "utils/dputils.h"

namespace advantech {

const char* const kSeedPage = "/config";
const char* const kCookieName = "adamsessionid";
const int kCookieLength = 11;

namespace {

const char* const kSeedMarker = "<input type=\"hidden\"name=\"seeddata\"value=";
const size_t kSeedLength = 8;

}  // namespace

std::string ParseSeed(const std::string& page)
{
    const size_t marker = page.find(kSeedMarker);
    if (marker == std::string::npos) {
        return "";
    }
    const size_t value = page.find("value", marker);
    // After "value", the equals sign and the opening double quote.
    const size_t from = value + 7;
    if (value == std::string::npos || from > page.size()) {
        return "";
    }
    return page.substr(from, kSeedLength);
}

std::string LoginPath(const std::string& seed, const std::string& user, const std::string& password)
{
    return "/config/index.html?seeddata=" + seed + "&authdata=" + GetMd5String(seed + ":" + user + ":" + password);
}

const char* InputDocument(bool blAnalog) { return blAnalog ? "/ai_value/slot_0" : "/di_value/slot_0"; }

int ArrayMemberInt(const Json::Value& doc, const std::string& array, int index, const std::string& member)
{
    if (!doc.isObject() || !doc[array].isArray() || index < 0 || static_cast<Json::ArrayIndex>(index) >= doc[array].size()) {
        return 0;
    }
    const Json::Value& element = doc[array][static_cast<Json::ArrayIndex>(index)];
    if (!element.isObject()) {
        return 0;
    }
    const Json::Value& value = element[member];
    if (value.isInt()) {
        return value.asInt();
    }
    // A number that is no int (too large, fractional) is non-zero, but not 1.
    return value.isNumeric() && value.asDouble() != 0 ? -1 : 0;
}

int InputState(const Json::Value& doc, int index, bool blAnalog)
{
    return ArrayMemberInt(doc, blAnalog ? "AIVal" : "DIVal", index, blAnalog ? "HiA" : "Val");
}

}  // namespace advantech
