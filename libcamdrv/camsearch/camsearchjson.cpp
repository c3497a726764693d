#include "camsearch/camsearchjson.h"

#include <climits>
#include <cstring>

#include "camsearch/camsearchtext.h"

namespace CamSearchJson {

const Json::Value* Member(const Json::Value& object, const char* szKey)
{
    if (!object.isObject()) {
        return nullptr;
    }
    return object.find(szKey, szKey + std::strlen(szKey));
}

const Json::Value* Member(const Json::Value& object, const std::string& strKey)
{
    if (!object.isObject()) {
        return nullptr;
    }
    return object.find(strKey.data(), strKey.data() + strKey.size());
}

std::string Text(const Json::Value& value)
{
    return value.isArray() || value.isObject() ? std::string() : value.asString();
}

int Int(const Json::Value& value)
{
    if (value.isInt()) {
        return value.asInt();
    }
    if (value.isString()) {
        return CamSearchText::ParseDecimalInt(value.asString());
    }
    if (value.isDouble() && value.asDouble() >= INT_MIN && value.asDouble() <= INT_MAX) {
        return static_cast<int>(value.asDouble());
    }
    return 0;
}

bool Bool(const Json::Value& value)
{
    if (value.isBool()) {
        return value.asBool();
    }
    return value.isNumeric() && value.asDouble() != 0;
}

}  // namespace CamSearchJson
