// Lookups over the capability section list.
#include "utils/dputils.h"
#include "owdebuglog.h"

namespace {
const char* const kSectionNameKey = "__sub_section_name";
}  // namespace

std::list<std::map<std::string, std::string>>::iterator GetBasicSettingsMapIter(
    std::list<std::map<std::string, std::string>>& sections)
{
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        // operator[] gives a section without a name the key, empty.
        const std::string& name = (*it)[kSectionNameKey];
        if (name.empty() || name == "BasicSettings") {
            return it;
        }
    }
    // Readers take the first section when none is so named.
    return sections.begin();
}

void GetValidCapability(std::list<std::map<std::string, std::string>>& sections)
{
    for (auto& section : sections) {
        for (auto it = section.begin(); it != section.end();) {
            if (it->second.empty()) {
                OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_INFO, "Conf Key [%s] has empty value.\n",
                      it->first.c_str());
                it = section.erase(it);
            } else {
                ++it;
            }
        }
    }
}
