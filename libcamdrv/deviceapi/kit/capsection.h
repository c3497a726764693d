// Writing a capability report: the section list a driver's GetCapability fills, with its first
// section ("BasicSettings") for the device-wide keys and one section per stream after it.
//
// Three ways to write a key:
//   add    - only when the section does not hold the key yet, so the first writer wins;
//   set    - insert, or replace the value;
//   extend - append to a comma-separated list ("io_configurable"), creating the key.
// A report ends with GetValidCapability (utils/dputils.h), which removes every key whose value
// is empty, so a writer may pass a value it did not check.
#pragma once

#include <list>
#include <map>
#include <string>

namespace kit {

using CapSection = std::map<std::string, std::string>;
using CapSectionList = std::list<CapSection>;

// The key that holds a section's name.
inline const char* const kCapSectionNameKey = "__sub_section_name";

// True when the key was written (it was absent).
bool CapAdd(CapSection& section, const std::string& key, const std::string& value);
void CapSet(CapSection& section, const std::string& key, const std::string& value);
// An empty item changes nothing; an absent or empty value becomes the item itself.
void CapExtend(CapSection& section, const std::string& key, const std::string& item);

// A new section named `name` at the end of the list.
CapSection& AppendCapSection(CapSectionList& sections, const std::string& name);
// A copy of every section of a report kept by name, in name order, each carrying its name, at
// the end of the list.
void AppendNamedCapSections(const std::map<std::string, CapSection>& named, CapSectionList& sections);

}  // namespace kit
