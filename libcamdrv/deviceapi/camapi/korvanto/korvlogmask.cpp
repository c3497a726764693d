// Masked log copies of request bodies.
#include "deviceapi/camapi/korvanto/korvlogmask.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>

#include "deviceapi/kit/jsonpage.h"

namespace korv {

namespace {

bool IsSecretName(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"pass", "pwd", "key", "cipher", "eap", "account", "user", "identity", "secret", "cert"}) {
        if (name.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Mask(Json::Value& value)
{
    if (value.isObject()) {
        for (const std::string& name : value.getMemberNames()) {
            if (IsSecretName(name) && !value[name].isNull()) {
                value[name] = "********";
            } else {
                Mask(value[name]);
            }
        }
    } else if (value.isArray()) {
        for (Json::Value& item : value) {
            Mask(item);
        }
    }
}

}  // namespace

std::string MaskedJson(const Json::Value& body)
{
    Json::Value copy = body;
    Mask(copy);
    return kit::JsonText(copy);
}

}  // namespace korv
