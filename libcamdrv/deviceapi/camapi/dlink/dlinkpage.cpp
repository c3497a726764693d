// The D-Link key=value pages over the kit's key=value page.
#include "deviceapi/camapi/dlink/dlinkpage.h"

#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/retcamapi.h"

namespace dlink {

namespace {

// Bytes of values the cameras take unencoded: clock and zone texts ("03:00:00", "3.2.0/2").
const char* const kDLinkKeepChars = ":/,";
const char* const kDLinkFormType = "application/x-www-form-urlencoded";

std::vector<std::string> DLinkKeyList(const Pairs& keys)
{
    std::vector<std::string> list;
    for (const auto& kv : keys) {
        list.push_back(kv.first);
    }
    return list;
}

int DLinkWriteResult(int ret, const WriteForm& form)
{
    if (ret == 0) {
        return 0;
    }
    if (form.blAnyFailIsOk || (form.blNoReplyIsOk && ret == RET_CAMAPI_RESPONSE_ERROR) ||
        (form.blNoConnIsOk && ret == RET_CAMAPI_CONNECT_FAIL)) {
        return 0;
    }
    return ret;
}

}  // namespace

int ReadKeys(DeviceAPI& api, const std::string& path, Pairs& keys, bool blMissingFails)
{
    if (keys.empty()) {
        return 0;
    }
    // Whole keys only: "time" must not take the line of "utctime" or "starttime".
    kit::KeyValPage page(path, path);
    page.ExactKeys();
    const int ret = page.Read(api, DLinkKeyList(keys));
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : keys) {
        std::string value;
        if (page.Find(kv.first, value)) {
            kv.second = value;
        } else if (blMissingFails) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        } else {
            kv.second.clear();
        }
    }
    return 0;
}

int ReadKey(DeviceAPI& api, const std::string& path, const std::string& key, std::string& value)
{
    Pairs keys{{key, ""}};
    const int ret = ReadKeys(api, path, keys, true);
    if (ret == 0) {
        value = keys[key];
    }
    return ret;
}

int WritePairs(DeviceAPI& api, const std::string& path, const Pairs& pairs, const WriteForm& form)
{
    if (form.blPost && form.blCorePost) {
        Query query;
        for (const auto& kv : pairs) {
            if (form.blSendEmpty || !kv.second.empty()) {
                query.emplace_back(kv.first, kv.second);
            }
        }
        return DLinkWriteResult(PostCommand(api, path, query), form);
    }
    kit::ChangeList changes;
    for (const auto& kv : pairs) {
        if (form.blSendEmpty || !kv.second.empty()) {
            changes.emplace_back(kv.first, kv.second);
        }
    }
    kit::KeyValPage page(path, path);
    page.KeepChars(kDLinkKeepChars).WriteByPost(form.blPost);
    return DLinkWriteResult(page.Write(api, changes), form);
}

int SendCommand(DeviceAPI& api, const std::string& path, const Query& query, bool blPost, int timeout)
{
    kit::QueryBuilder q(kDLinkKeepChars);
    for (const auto& kv : query) {
        if (kv.second.empty()) {
            q.AddName(kv.first);  // a bare command word
        } else {
            q.Add(kv.first, kv.second);
        }
    }
    const kit::RequestOptions options = kit::RequestOptions().Timeout(timeout);
    std::string reply;
    if (blPost) {
        return kit::Post(api, path, q.Str(), kDLinkFormType, reply, options);
    }
    return kit::Get(api, q.AppendTo(path), options);
}

int PostCommand(DeviceAPI& api, const std::string& path, const Query& query, int timeout)
{
    kit::QueryBuilder q(kDLinkKeepChars);
    for (const auto& kv : query) {
        if (kv.second.empty() && query.size() == 1) {
            q.AddName(kv.first);  // a bare command word ("SetHomePosition")
        } else {
            q.Add(kv.first, kv.second);
        }
    }
    return api.SendHttpPost(path + "?" + q.Str(), timeout, "?");
}

bool SetIfDiffers(Pairs& pairs, const std::string& key, const std::string& wanted)
{
    auto it = pairs.find(key);
    if (it != pairs.end() && it->second == wanted) {
        return false;
    }
    pairs[key] = wanted;
    return true;
}

}  // namespace dlink
