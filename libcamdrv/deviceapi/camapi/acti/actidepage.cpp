// The DE driver's URL-command exchange, over the kit's key=value page.
#include "deviceapi/camapi/acti/actidepage.h"

#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"

namespace actide {

const char* const kSystemPath = "/cgi-bin/cmd/system";
const char* const kEncoderPath = "/cgi-bin/cmd/encoder";

namespace {

// Values go encoded once; the cameras read "," unencoded in their lists.
const char* const kActiDeKeptChars = ",";

kit::KeyValPage ActiDePage(const std::string& path, int timeout)
{
    kit::KeyValPage page(path, path);
    page.AppendKeys().KeepChars(kActiDeKeptChars).Options(kit::RequestOptions().Timeout(timeout));
    return page;
}

}  // namespace

int ReadKeys(DeviceAPI& api, const std::string& path, std::map<std::string, std::string>& values, int timeout)
{
    if (values.empty()) {
        return 0;
    }
    std::vector<std::string> keys;
    for (const auto& kv : values) {
        keys.push_back(kv.first);
    }
    kit::KeyValPage page = ActiDePage(path, timeout);
    const int ret = page.Read(api, keys);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : values) {
        if (!page.Find(kv.first, kv.second)) {
            ACTIDELOG(LOG_LEVEL_INFO, "[%s] not found.\n", kv.first.c_str());
            kv.second.clear();
        }
    }
    return 0;
}

int ReadKey(DeviceAPI& api, const std::string& path, const std::string& key, std::string& value, int timeout)
{
    kit::KeyValPage page = ActiDePage(path, timeout);
    const int ret = page.Read(api, {key});
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_INFO, "Get single parameter [%s] failed. [%d]\n", key.c_str(), ret);
        return ret;
    }
    if (!page.Find(key, value)) {
        ACTIDELOG(LOG_LEVEL_INFO, "RET_CAMAPI_KEY_NOT_FOUND\n");
    }
    return 0;
}

int WritePairs(DeviceAPI& api, const std::string& path, const Pairs& pairs, int timeout)
{
    kit::ChangeList changes;
    for (const auto& kv : pairs) {
        if (!kv.second.empty()) {
            changes.emplace_back(kv.first, kv.second);
        }
    }
    if (changes.empty()) {
        return 0;  // a query of no values changes nothing
    }
    kit::KeyValPage page = ActiDePage(path, timeout);
    return page.Write(api, changes);
}

int ReadText(DeviceAPI& api, const std::string& target, std::string& reply, int timeout)
{
    return kit::Get(api, target, reply, kit::RequestOptions().Timeout(timeout));
}

int Command(DeviceAPI& api, const std::string& target, int timeout)
{
    return kit::Get(api, target, kit::RequestOptions().Timeout(timeout));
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
