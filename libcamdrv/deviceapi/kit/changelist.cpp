// The change-if-different step.
#include "deviceapi/kit/changelist.h"

namespace kit {

int SetIfUnequal(ChangeList& changes, const std::string& key, const std::string& current, const std::string& wanted)
{
    if (current == wanted) {
        return 0;
    }
    for (auto& kv : changes) {
        if (kv.first == key) {
            kv.second = wanted;
            return 1;
        }
    }
    changes.emplace_back(key, wanted);
    return 1;
}

}  // namespace kit
