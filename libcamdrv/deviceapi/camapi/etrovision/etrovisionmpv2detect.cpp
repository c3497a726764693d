// The Etrovision megapixel generation-2 motion window 1 and audio detection.
#include "etrovisionmpv2api.h"

#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/jsonpage.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"

namespace {

const char* const kEtroMpV2MdRead = "/config/md_config.cgi?windowid=1";
const char* const kEtroMpV2AdPage = "/config/audio_detect.cgi";
// The detection grid: every cell of window 1 on.
const size_t kEtroMpV2AreaCells = 4800;

// A member of a page read, as text ("" when missing).
std::string EtroMpV2Text(kit::JsonPage& page, const std::string& key)
{
    std::string value;
    page.Find(key, value);
    return value;
}

// The motion page takes its settings from the query of a POST whose body is "?".
int EtroMpV2WriteMotion(DeviceAPI& api, std::map<std::string, std::string> changes)
{
    changes["windowid"] = "1";
    kit::QueryBuilder query;
    for (const auto& kv : changes) {
        if (!kv.second.empty()) {
            query.Add(kv.first, kv.second);
        }
    }
    std::string reply;
    return kit::Post(api, query.AppendTo("/config/md_config.cgi"), "?", "application/xml; charset=UTF-8", reply,
                     kit::RequestOptions().Timeout(10));
}

}  // namespace

int ETROVISIONAPI_MP_V2::SetMotion(int)
{
    kit::JsonPage page(kEtroMpV2MdRead, "");
    int ret = page.Read(*this, {});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get md params failed! [%d]\n", ret);
        return ret;
    }
    std::map<std::string, std::string> changes;
    const bool blChanged = CollectChangedParam(changes, "enable", EtroMpV2Text(page, "enable"), "1");
    if (EtroMpV2Text(page, "detect_area").find('1') == std::string::npos) {
        changes["detect_area"] = std::string(kEtroMpV2AreaCells, '1');
    } else if (!blChanged) {
        return 0;
    }
    ret = EtroMpV2WriteMotion(*this, changes);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set motion enable failed! [%d]\n", ret);
    }
    return ret;
}

int ETROVISIONAPI_MP_V2::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sensitivity = params.find(1);
    const auto objsize = params.find(4);
    if (sensitivity == params.end() && objsize == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    kit::JsonPage page(kEtroMpV2MdRead, "");
    int ret = page.Read(*this, {});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get md params failed! [%d]\n", ret);
        return ret;
    }
    std::map<std::string, std::string> changes;
    bool blChanged = false;
    if (sensitivity != params.end()) {
        blChanged |= CollectChangedParam(changes, "sensitivity", EtroMpV2Text(page, "sensitivity"), sensitivity->second);
    }
    if (objsize != params.end()) {
        blChanged |= CollectChangedParam(changes, "objsize", EtroMpV2Text(page, "objsize"), objsize->second);
    }
    if (!blChanged) {
        return 0;
    }
    ret = EtroMpV2WriteMotion(*this, changes);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set motion params failed! [%d]\n", ret);
    }
    return ret;
}

int ETROVISIONAPI_MP_V2::SetAudioDet()
{
    kit::JsonPage page(kEtroMpV2AdPage, "");
    int ret = page.Read(*this, {});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get ad params failed! [%d]\n", ret);
        return ret;
    }
    std::map<std::string, std::string> changes;
    if (!CollectChangedParam(changes, "detect_onset", EtroMpV2Text(page, "detect_onset"), "1")) {
        return 0;
    }
    ret = WritePage(kEtroMpV2AdPage, changes);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set ad enable failed! [%d]\n", ret);
    }
    return ret;
}

int ETROVISIONAPI_MP_V2::SetADParam(const std::map<int, std::string>& params)
{
    const auto level = params.find(5);
    if (level == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    kit::JsonPage page(kEtroMpV2AdPage, "");
    int ret = page.Read(*this, {});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get ad params failed! [%d]\n", ret);
        return ret;
    }
    std::map<std::string, std::string> changes;
    if (!CollectChangedParam(changes, "thrshd_onset", EtroMpV2Text(page, "thrshd_onset"), level->second)) {
        return 0;
    }
    ret = WritePage(kEtroMpV2AdPage, changes);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set ad params failed! [%d]\n", ret);
    }
    return ret;
}
