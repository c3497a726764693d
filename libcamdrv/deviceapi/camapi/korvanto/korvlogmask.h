// Log copies of own-camera request bodies: the account, keys, cipher texts and EAP members
// replaced, so that no log level holds them.
#pragma once

#include <string>

namespace Json {
class Value;
}

namespace korv {

// The compact JSON text of `body` with every secret member's value replaced by "********".
std::string MaskedJson(const Json::Value& body);

}  // namespace korv
