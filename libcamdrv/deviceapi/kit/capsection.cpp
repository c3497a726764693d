// The add / set / extend writers of capability sections.
#include "deviceapi/kit/capsection.h"

#include <utility>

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

void AppendNamedCapSections(const std::map<std::string, CapSection>& named, CapSectionList& sections)
{
    for (const auto& kv : named) {
        CapSection section = kv.second;
        section[kCapSectionNameKey] = kv.first;
        sections.push_back(std::move(section));
    }
}

}  // namespace kit
