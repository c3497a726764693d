// The ACTi URL-command exchange over the kit's key=value page.
#include "deviceapi/camapi/acti/actiexchange.h"

#include <algorithm>

#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"

namespace acti {

namespace {

// Characters the cameras need as they are in values: comma lists ("1,0", "TELE,0x5").
const char* const kActiKeep = ",";

kit::KeyValPage ActiPage(const Target& target)
{
    kit::KeyValPage page(target.path, target.path);
    const kit::RequestOptions options = kit::RequestOptions().Timeout(target.timeout).CredFirst(true);
    page.AppendKeys().KeepChars(kActiKeep).Options(options);
    // A set's reply is not read: the camera's answer to a write decides nothing here.
    page.WriteBy([options](DeviceAPI& a, const std::string& query, std::string& reply) {
        reply.clear();
        return kit::Get(a, query, options);
    });
    return page;
}

int ActiWrite(DeviceAPI& api, const Target& target, const kit::ChangeList& changes)
{
    kit::KeyValPage page = ActiPage(target);
    return page.Write(api, changes);
}

}  // namespace

std::string ChannelPath(const char* group, int channel)
{
    return std::string(group) + "?CHANNEL=" + std::to_string(channel);
}

int ReadKey(DeviceAPI& api, const Target& target, const std::string& key, std::string& value)
{
    kit::KeyValPage page = ActiPage(target);
    const int ret = page.Read(api, {key});
    if (ret != 0) {
        return ret;
    }
    if (!page.Find(key, value)) {
        DRVLOG(LOG_LEVEL_INFO, "RET_CAMAPI_KEY_NOT_FOUND\n");
    }
    return 0;
}

int ReadKeys(DeviceAPI& api, const Target& target, KeyValues& keys)
{
    std::vector<std::string> names;
    for (const auto& kv : keys) {
        names.push_back(kv.first);
    }
    kit::KeyValPage page = ActiPage(target);
    const int ret = page.Read(api, names);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : keys) {
        // The line of another key asked for is that key's answer (CUR_IMAGE_ROTATION is no
        // IMAGE_ROTATION): such a key is found by its own line first.
        bool blOwnLine = false;
        for (const std::string& other : names) {
            blOwnLine = blOwnLine || (other.size() > kv.first.size() &&
                                      other.compare(other.size() - kv.first.size(), kv.first.size(), kv.first) == 0);
        }
        page.ExactKeys(blOwnLine);
        const bool blFound = page.Find(kv.first, kv.second);
        page.ExactKeys(false);
        if (!blFound) {
            kv.second.clear();
            DRVLOG(LOG_LEVEL_INFO, "[%s] not found.\n", kv.first.c_str());
        }
    }
    return 0;
}

int ReadText(DeviceAPI& api, const std::string& query, std::string& reply)
{
    reply.clear();
    return kit::Get(api, query, reply, kit::RequestOptions().Timeout(10).CredFirst(true));
}

bool FindValue(const std::string& reply, const std::string& key, std::string& value)
{
    return FindKeyVal(reply, key, value, "=", "\n", false) == 0;
}

int Command(DeviceAPI& api, const std::string& query, int timeout)
{
    return kit::Get(api, query, kit::RequestOptions().Timeout(timeout).CredFirst(true));
}

int SetKey(DeviceAPI& api, const Target& target, const std::string& key, const std::string& value)
{
    return ActiWrite(api, target, kit::ChangeList{{key, value}});
}

int SetKeys(DeviceAPI& api, const Target& target, const KeyValues& keys)
{
    kit::ChangeList changes;
    for (const auto& kv : keys) {
        if (!kv.second.empty()) {
            changes.emplace_back(kv.first, kv.second);
        }
    }
    return ActiWrite(api, target, changes);
}

int SetKeysInOrder(DeviceAPI& api, const Target& target, const KeyPairs& pairs)
{
    kit::ChangeList changes;
    for (const auto& kv : pairs) {
        if (!kv.second.empty()) {
            changes.emplace_back(kv.first, kv.second);
        }
    }
    const int ret = ActiWrite(api, target, changes);
    DRVLOG(LOG_LEVEL_INFO, "Ordered set of %zu key(s) on [%s]. [%d]\n", changes.size(), target.path.c_str(), ret);
    return ret;
}

int EditKeys(DeviceAPI& api, const Target& target, const KeyPairs& wants, bool& changed, bool blInOrder)
{
    changed = false;
    KeyPairs ordered;
    for (const auto& kv : wants) {
        if (!kv.second.empty()) {
            ordered.push_back(kv);
        }
    }
    if (!blInOrder) {
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const KeyPairs::value_type& a, const KeyPairs::value_type& b) { return a.first < b.first; });
    }
    if (ordered.empty()) {
        return 0;
    }
    kit::ParamEdit edit(api, ActiPage(target));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    for (const auto& kv : ordered) {
        edit.Want(kv.first, kv.second);
    }
    const int ret = edit.Commit();
    changed = !edit.Written().empty();
    return ret;
}

}  // namespace acti
