// The DE driver's side of the ACTi URL-command exchange (actiexchange.h).
#include "deviceapi/camapi/acti/actidepage.h"

#include "deviceapi/camapi/acti/actiexchange.h"
#include "utils/dputils.h"

namespace actide {

const char* const kSystemPath = acti::kCmdSystem;
const char* const kEncoderPath = acti::kCmdEncoder;

int ReadKeys(DeviceAPI& api, const std::string& path, std::map<std::string, std::string>& values, int timeout)
{
    if (values.empty()) {
        return 0;
    }
    return acti::ReadKeys(api, acti::Target{path, timeout}, values);
}

int ReadKey(DeviceAPI& api, const std::string& path, const std::string& key, std::string& value, int timeout)
{
    return acti::ReadKey(api, acti::Target{path, timeout}, key, value);
}

int WritePairs(DeviceAPI& api, const std::string& path, const Pairs& pairs, int timeout)
{
    for (const auto& kv : pairs) {
        if (!kv.second.empty()) {
            return acti::SetKeysInOrder(api, acti::Target{path, timeout}, pairs);
        }
    }
    return 0;  // a query of no values changes nothing
}

int ReadText(DeviceAPI& api, const std::string& target, std::string& reply)
{
    return acti::ReadText(api, target, reply);
}

int Command(DeviceAPI& api, const std::string& target, int timeout)
{
    return acti::Command(api, target, timeout);
}

bool FindLine(const std::string& reply, const std::string& key, std::string& value, const char* sep)
{
    return FindKeyVal(reply, key, value, sep, "\n", false) == 0;
}

std::vector<std::string> SplitFields(const std::string& text)
{
    std::vector<std::string> out;
    if (text.empty()) {
        return out;
    }
    size_t pos = 0;
    while (true) {
        const size_t comma = text.find(',', pos);
        if (comma == std::string::npos) {
            out.push_back(text.substr(pos));
            break;
        }
        out.push_back(text.substr(pos, comma - pos));
        pos = comma + 1;
    }
    return out;
}

std::string JoinFields(const std::vector<std::string>& fields)
{
    std::string out;
    for (const std::string& f : fields) {
        if (!out.empty()) {
            out += ",";
        }
        out += f;
    }
    return out;
}

}  // namespace actide
