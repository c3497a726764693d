// The section of a name ("__sub_section_name") in a driver's capability report.
#pragma once

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <string>

namespace owtest {

inline const std::map<std::string, std::string>& NamedSection(
    const std::list<std::map<std::string, std::string>>& sections, const std::string& name)
{
    static const std::map<std::string, std::string> none;
    for (const auto& s : sections) {
        const auto it = s.find("__sub_section_name");
        if (it != s.end() && it->second == name) {
            return s;
        }
    }
    ADD_FAILURE() << "no section " << name;
    return none;
}

}  // namespace owtest
