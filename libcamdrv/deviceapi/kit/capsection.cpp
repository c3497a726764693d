// The add / set / extend writers of capability sections.
#include "deviceapi/kit/capsection.h"

namespace kit {

bool CapAdd(CapSection& section, const std::string& key, const std::string& value)
{
    return section.emplace(key, value).second;
}

void CapSet(CapSection& section, const std::string& key, const std::string& value)
{
    section[key] = value;
}

void CapExtend(CapSection& section, const std::string& key, const std::string& item)
{
    if (item.empty()) {
        return;
    }
    std::string& value = section[key];
    if (!value.empty()) {
        value += ",";
    }
    value += item;
}

CapSection& AppendCapSection(CapSectionList& sections, const std::string& name)
{
    sections.emplace_back();
    sections.back()[kCapSectionNameKey] = name;
    return sections.back();
}

}  // namespace kit
