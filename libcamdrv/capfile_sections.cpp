// Finding the BasicSettings section of a capability section list.
#include "capfile.h"

std::list<KeyValueMap>::iterator GetBasicSettingsMapIter(std::list<KeyValueMap>& list)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        const std::string& name = (*it)[CAP_SECTION_NAME_KEY];
        if (name.empty() || name == "BasicSettings") {
            return it;
        }
    }
    // Readers take the first section when none is so named.
    return list.begin();
}
