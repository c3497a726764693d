// The Messoa parameter CGI: ini-like group pages ("[Section]" headers, "Key=Value" lines) read
// by group, keys found by the beginning of a line within a section, and writes of
// "Image.Group.Key" names under a type word. Shared by the Messoa drivers of this folder.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/parampage.h"

namespace messoa {

// One group page for kit::ParamEdit: read once, keys found in one section, the changed keys
// written under the type word by their write names (the key read, with "Image.<group>."
// before it unless the page names it otherwise), in ascending order of those names.
class MessoaIniPage : public kit::ParamPage {
public:
    MessoaIniPage(std::string group, std::string section, std::string type)
        : m_Group(std::move(group)), m_Section(std::move(section)), m_Type(std::move(type))
    {
    }
    MessoaIniPage& WriteAs(const std::string& key, const std::string& name)
    {
        m_Names[key] = name;
        return *this;
    }
    int Read(DeviceAPI& api, const std::vector<std::string>& keys) override;
    bool Find(const std::string& key, std::string& value) override;
    int Write(DeviceAPI& api, const kit::ChangeList& changes) override;

private:
    std::string m_Group;
    std::string m_Section;
    std::string m_Type;
    std::map<std::string, std::string> m_Names;
    std::string m_Page;
};

// The value of `key` in a group page: the first line starting the section (a line holding the
// section's name, or the first "[" line for an empty name) is passed, then the first later line
// that begins with the key gives the text one character past the key. A line that holds only
// the key reads empty. False when the section or the key is not found.
bool FindIniKey(const std::string& page, const std::string& section, const std::string& key, std::string& value);

// Reads one key of a group: the request's result, 8 when the key is missing.
int ReadIniKey(DeviceAPI& api, const std::string& group, const std::string& section, const std::string& key,
               std::string& value);
// Reads the keys of `keys` (the map's values are filled) from one page of the group; an empty
// map sends nothing.
int ReadIniKeys(DeviceAPI& api, const std::string& group, const std::string& section,
                std::map<std::string, std::string>& keys);
// Writes the names and values in ascending name order in one request under the type word.
int WriteIniKeys(DeviceAPI& api, const std::string& type, const std::map<std::string, std::string>& names);
int WriteIniKey(DeviceAPI& api, const std::string& type, const std::string& name, const std::string& value);

// The motion sensitivity text of a recorder sensitivity ("" outside 0 to 99).
std::string SensitivityCode(int sensitivity);
// The sensitivity write of SetMDParam: 3 without key 1 or with a sensitivity outside 0 to 99.
int WriteSensitivity(DeviceAPI& api, const std::map<int, std::string>& params, const std::string& name);

}  // namespace messoa
