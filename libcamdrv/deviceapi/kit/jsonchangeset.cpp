// The change set of a merging JSON resource.
#include "deviceapi/kit/jsonchangeset.h"

#include <json/json.h>

#include "utils/dputils.h"

namespace kit {

namespace {

// The value at `path` in `root`, null when the path is missing (a scalar on the way is missing
// too: the path helper would skip it).
const Json::Value* Find(const Json::Value& root, const std::string& path)
{
    if (!root.isObject() && !root.isArray()) {
        return nullptr;
    }
    bool blMissing = false;
    Json::Value& found = GetJsonValueByPath(const_cast<Json::Value&>(root), path, blMissing, false);
    return blMissing ? nullptr : &found;
}

}  // namespace

int SetJsonIfUnequal(const Json::Value& current, Json::Value& out, const std::string& path, const Json::Value& value)
{
    const Json::Value* found = Find(current, path);
    if (found && *found == value) {
        return 0;
    }
    bool blMissing = false;
    GetJsonValueByPath(out, path, blMissing, true) = value;
    return 1;
}

int CopyJsonIfUnequal(const Json::Value& current, const Json::Value& source, Json::Value& out,
                      const std::string& path)
{
    const Json::Value* found = Find(source, path);
    if (!found) {
        return 0;
    }
    return SetJsonIfUnequal(current, out, path, *found);
}

}  // namespace kit
