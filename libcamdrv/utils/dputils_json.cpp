// JSON parsing, compact writing and dotted paths with array indexes ("a.b[2].c").
#include <cstdlib>

#include "utils/dputils.h"
#include "owdebuglog.h"
#include "owutilcore.h"

namespace {

// The items of a path: "a.b[2].c" -> a, b, [2], c; empty items are dropped.
std::vector<std::string> PathItems(const std::string& path)
{
    std::vector<std::string> items;
    for (const std::string& part : OWUtilCore::SplitBySet(path, ".")) {
        const size_t bracket = part.find('[');
        if (bracket == std::string::npos) {
            items.push_back(part);
            continue;
        }
        if (bracket > 0) {
            items.push_back(part.substr(0, bracket));
        }
        items.push_back(part.substr(bracket));
    }
    return items;
}

struct PathResult {
    Json::Value* value;
    bool missing;
    bool stopped;  // a part was missing and could not (or was not to) be created
};

PathResult LookUp(Json::Value& root, const std::string& path, bool create)
{
    PathResult r{&root, false, false};
    for (const std::string& item : PathItems(path)) {
        Json::Value& cur = *r.value;
        const bool isIndex = item[0] == '[';
        if (create && cur.isNull()) {
            // A part created on the way (null) takes the shape the next item asks for.
            cur = Json::Value(isIndex ? Json::arrayValue : Json::objectValue);
        }
        if (cur.isArray() && isIndex) {
            const long long index = strtoll(item.c_str() + 1, nullptr, 10);
            if (index < 0 || index >= static_cast<long long>(cur.size())) {
                r.missing = true;
                if (!create || index < 0 || index >= static_cast<long long>(Json::Value::maxUInt)) {
                    r.stopped = true;
                    return r;
                }
                cur[static_cast<Json::ArrayIndex>(index)] = Json::Value();
            }
            r.value = &cur[static_cast<Json::ArrayIndex>(index)];
        } else if (cur.isObject()) {
            if (!cur.isMember(item)) {
                r.missing = true;
                if (!create) {
                    r.stopped = true;
                    return r;
                }
                cur[item] = Json::Value();
            }
            r.value = &cur[item];
        } else if (!cur.isArray()) {
            // A null or a scalar holds nothing further down: the path is missing there (also
            // when creating, where a scalar is never overwritten). The value reached is the one
            // the walk stopped at.
            r.missing = true;
            r.stopped = true;
            return r;
        }
        // An array addressed by a name: the item is skipped.
    }
    return r;
}

}  // namespace

int JsonParse(std::string& text, Json::Value& value, bool checkSuccess, bool collectComments)
{
    return OWUtilCore::JsonParse(text, value, checkSuccess, collectComments);
}

std::string JsonWrite(const Json::Value& value)
{
    Json::FastWriter writer;
    return writer.write(value);
}

std::string JsonWrite(Json::Value& value) { return JsonWrite(static_cast<const Json::Value&>(value)); }

Json::Value ArrayFormatData(const Json::Value& value)
{
    if (value.isArray()) {
        return value;
    }
    Json::Value array(Json::arrayValue);
    array.append(value);
    return array;
}

Json::Value& GetJsonValueByPath(Json::Value& root, const std::string& path, bool& missing,
                                bool create)
{
    const PathResult r = LookUp(root, path, create);
    missing = r.missing;
    return *r.value;
}

bool GetJsonValueByPath(Json::Value& root, const std::string& path, std::string& out, bool create)
{
    bool missing = false;
    const Json::Value& value = GetJsonValueByPath(root, path, missing, create);
    if (missing) {
        return false;
    }
    if (value.isString()) {
        out = value.asString();
    } else if (value.type() == Json::intValue) {
        out = itos(value.asLargestInt());
    } else if (value.type() == Json::uintValue) {
        out = std::to_string(value.asLargestUInt());
    }
    return true;
}

bool CheckJsonValueByPath(Json::Value& root, const std::string& path)
{
    bool missing = false;
    Json::Value& value = GetJsonValueByPath(root, path, missing, false);
    OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_DEBUG, "jsonValue: %s\n",
          OWUtilCore::Trim(JsonWrite(value), "\n").c_str());
    return !missing;
}

int FillJsonValueByOptions(Json::Value& root, const std::string& path, Json::Value& options,
                           const Json::Value& def)
{
    const PathResult r = LookUp(root, path, true);
    options = ArrayFormatData(options);
    if (r.stopped) {
        return -1;  // a negative index: nothing can be created there
    }
    Json::Value& value = *r.value;
    const Json::Value first = options.empty() ? Json::Value() : options[0];
    if (!r.missing) {
        for (const Json::Value& option : options) {
            if (value == option) {
                return 0;
            }
        }
        value = first;
        return 1;
    }
    value = options.empty() ? def : first;
    return 1;
}
