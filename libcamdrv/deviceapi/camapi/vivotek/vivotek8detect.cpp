// The camera's own detectors (motion, tampering, audio level, PIR) and the helpers of its event
// rules.
#include "deviceapi/camapi/vivotek/vivotek8api.h"
#include "deviceapi/camapi/vivotek/vivotek8page.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/retcamapi.h"
#include "utils/textint.h"

namespace {

// The motion window the recorder installs: window 0 under this name.
const char kVivo8MdWinName[] = "AvltNas9";

}  // namespace

bool Vivotek8API::ChkMotionWin()
{
    const std::string p = GetParamPrefix("motion", 0, true);
    std::string value;
    int ret = ReadChannelParamByName(p + "_enable", value);
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Get parameter error. (%d)\n", ret);
        return false;
    }
    if (value == "0") {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        ret = ReadChannelParamByName(p + "_win_i" + std::to_string(i) + "_enable", value);
        if (ret != 0 && ret != RET_CAMAPI_KEY_NOT_FOUND) {
            DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to get param. (%d)\n", ret);
            return false;
        }
        if (ret == 0 && value == "1") {
            return true;
        }
    }
    return false;
}

int Vivotek8API::SetMotion(int)
{
    if (ChkMotionWin()) {
        return 0;
    }
    const std::string w = GetParamPrefix("motion", 0, true) + "_win_i0";
    std::map<std::string, std::string> set{{GetParamPrefix("motion", 0, true) + "_enable", "1"},
                                           {w + "_enable", "1"},
                                           {w + "_name", kVivo8MdWinName},
                                           {w + "_sensitivity", "90"},
                                           {w + "_objsize", "10"}};
    if (!m_DevCap.IsApiSpecified("NO_SET_MD_UPDATE")) {
        set["motion_update"] = "1";
    }
    auto rectangle = [&set, &w](const char* width, const char* height) {
        set[w + "_left"] = "0";
        set[w + "_top"] = "0";
        set[w + "_width"] = width;
        set[w + "_height"] = height;
    };
    if (m_DevCap.IsApiSpecified("MD_WIN_POLYGON")) {
        set[w + "_polygon"] = "0,0,320,0,320,240,0,240";
    } else if (m_DevCap.IsApiSpecified("MD_WIN_POLYGON_V2")) {
        set[w + "_polygonstd"] = "9999,9999,0,9999,0,0,9999,0";
    } else if (m_DevCap.IsApiSpecified("MD_WIN_V2")) {
        rectangle("480", "180");
    } else if (m_DevCap.IsApiSpecified("MD_WIN_RECTANGLE")) {
        set[w + "_rectanglestd"] = "0,0,9999,9999";
    } else {
        rectangle("320", "240");
    }
    const int ret = vivo8::WriteAll(*this, m_HttpParam.httpVersion, set);
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to set MD params. (%d)\n", ret);
    }
    return ret;
}

int Vivotek8API::SetMDParam(const std::map<int, std::string>& params)
{
    // Both values are needed: a map without them changes nothing.
    const auto sens = params.find(1);
    const auto size = params.find(2);
    if (sens == params.end() || size == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int32_t sensitivity = TextToInt(sens->second);
    const int32_t objSize = TextToInt(size->second);
    if (m_DevCap.IsApiSpecified("SET_MD_WIN_BEFORE_SET_MD_PAR")) {
        SetMotion(0);
    }
    const std::string w = GetParamPrefix("motion", 0, true) + "_win_i0";
    std::map<std::string, std::string> current{{w + "_objsize", ""}, {w + "_sensitivity", ""}};
    int ret = ReadParams(current);
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to get MD params. (%d)\n", ret);
        return ret;
    }
    std::map<std::string, std::string> set;
    const std::pair<std::string, int32_t> wanted[] = {{w + "_sensitivity", sensitivity}, {w + "_objsize", objSize}};
    for (const auto& want : wanted) {
        if (want.second >= 0 && std::to_string(want.second) != current[want.first]) {
            set[want.first] = std::to_string(want.second);
        }
    }
    if (set.empty()) {
        return 0;
    }
    set["motion_update"] = "1";
    ret = vivo8::WriteAll(*this, m_HttpParam.httpVersion, set);
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to set MD params. (%d)\n", ret);
    }
    return ret;
}

namespace {

// One switch turned on when it is not: the read's and the write's failures logged with their texts.
int Vivo8SwitchOn(DeviceAPI& api, DPNet::HTTP_VERSION version, const std::string& name, const char* readFailed,
                  const char* writeFailed)
{
    kit::ParamEdit edit(api, vivo8::ParamPage(version));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    edit.Want(name, "1");
    const int ret = edit.Commit();
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, edit.Written().empty() ? readFailed : writeFailed, ret);
    }
    return ret;
}

}  // namespace

int Vivotek8API::SetTamperingDet()
{
    return Vivo8SwitchOn(*this, m_HttpParam.httpVersion, GetParamPrefix("tampering", 0, true) + "_enable",
                         "Failed to get params. (%d)\n", "Enable Tampering Detetion error. (%d)\n");
}

int Vivotek8API::SetAudioDet()
{
    const std::string p = m_DevCap.IsApiSpecified("MULTI_CH_V2") ? "audioin_c0" : GetParamPrefix("audioin", 0, true);
    return Vivo8SwitchOn(*this, m_HttpParam.httpVersion, p + "_alarm_enable", "Failed to get AD param. (%d)\n",
                         "Failed to set AD param. (%d)\n");
}

int Vivotek8API::SetPirDet()
{
    if (!m_DevCap.IsApiSpecified("NEED_TO_ENABLE_PIR")) {
        return 0;
    }
    std::string value;
    int ret = ReadChannelParamByName("pir_enable", value);
    if (ret == RET_CAMAPI_KEY_NOT_FOUND || (ret == 0 && value.empty())) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Get PIR Param failed. (%d)\n", RET_CAMAPI_INVALID_PARAM);
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Get PIR Param error. (%d)\n", ret);
        return ret;
    }
    if (value == "1") {
        return 0;
    }
    ret = vivo8::WriteAll(*this, m_HttpParam.httpVersion, {{"pir_enable", "1"}});
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Set PIR Detetion error. (%d)\n", ret);
    }
    return ret;
}

namespace {

// One detection parameter of the recorder's map (by its id) written when it differs.
int Vivo8SetDetValue(DeviceAPI& api, DPNet::HTTP_VERSION version, const std::map<int, std::string>& params, int id,
                     const std::string& name)
{
    const auto it = params.find(id);
    if (it == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    kit::ParamEdit edit(api, vivo8::ParamPage(version));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    edit.Want(name, it->second);
    return edit.Commit();
}

}  // namespace

int Vivotek8API::SetADParam(const std::map<int, std::string>& params)
{
    const std::string p = m_DevCap.IsApiSpecified("MULTI_CH_V2") ? "audioin_c0" : GetParamPrefix("audioin", 0, true);
    return Vivo8SetDetValue(*this, m_HttpParam.httpVersion, params, 5, p + "_alarm_level");
}

int Vivotek8API::SetTDParam(const std::map<int, std::string>& params)
{
    return Vivo8SetDetValue(*this, m_HttpParam.httpVersion, params, 6,
                            GetParamPrefix("tampering", 0, true) + "_duration");
}

int Vivotek8API::SendSetParams(const std::map<std::string, std::string>& params)
{
    // Every pair, empty values too ("name="), each value encoded once.
    kit::QueryBuilder query;
    query.AddAll(params);
    std::string reply;
    return kit::Get(*this, query.AppendTo(vivopath::kSetParam), reply,
                    kit::RequestOptions().HttpVersion(m_HttpParam.httpVersion));
}

int Vivotek8API::FillFoundKeyVal(std::map<std::string, std::string>& params, const std::string& path)
{
    if (params.empty()) {
        return 0;
    }
    std::vector<std::string> keys;
    for (const auto& kv : params) {
        keys.push_back(kv.first);
    }
    kit::KeyValPage page = kit::KeyValPage(path.empty() ? vivopath::kGetParam : path, vivopath::kSetParam)
                               .AppendKeys()
                               .CaseFreeEnds()
                               .Options(kit::RequestOptions().HttpVersion(m_HttpParam.httpVersion));
    const int ret = page.Read(*this, keys);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        if (!page.Find(kv.first, kv.second)) {
            DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "[%s] not found.\n", kv.first.c_str());
        }
    }
    return 0;
}

std::string Vivotek8API::GetPreEventText(int seconds)
{
    return seconds < 10 ? std::to_string(seconds) : "9";
}

std::string Vivotek8API::GetWeekdayMaskText(int days)
{
    int mask = 0;
    for (int i = 0; i < 7; ++i) {
        if ((days & (1 << i)) != 0) {
            mask |= 1 << (6 - i);
        }
    }
    return std::to_string(mask);
}

std::string Vivotek8API::GetAllDIMaskText() const
{
    const int count = m_DevCap.GetDICnt();
    return std::to_string(count <= 0 ? 0 : count >= 31 ? INT32_MAX : (1 << count) - 1);
}
