// JSON values written as text.
#include "jsontext.h"

#include <sstream>
#include <stdexcept>

namespace owtest {

Json::Value JsonOfText(const std::string& text)
{
    Json::CharReaderBuilder builder;
    Json::Value value;
    std::string errors;
    std::istringstream in(text);
    if (!Json::parseFromStream(builder, in, &value, &errors)) {
        throw std::runtime_error("not JSON: " + text);
    }
    return value;
}

}  // namespace owtest
