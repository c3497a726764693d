// The one JSON parser of the pack's utilities.
#include <exception>

#include "owutilcore.h"

namespace OWUtilCore {

static bool SuccessIsTrue(const Json::Value& value)
{
    if (!value.isObject() || !value.isMember("success")) {
        return false;
    }
    const Json::Value& success = value["success"];
    if (success.isBool()) {
        return success.asBool();
    }
    if (success.isNumeric()) {
        return success.asDouble() != 0.0;
    }
    return false;  // a string, null, array or object is no success
}

int JsonParse(const std::string& text, Json::Value& value, bool checkSuccess,
              bool collectComments)
{
    Json::Reader reader;
    try {
        if (!reader.parse(text, value, collectComments)) {
            return -1;
        }
    } catch (const std::exception&) {
        return -1;  // the reader throws on nesting deeper than its stack limit
    }
    if (checkSuccess && !SuccessIsTrue(value)) {
        return -2;
    }
    return 0;
}

}  // namespace OWUtilCore
