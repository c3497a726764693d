// Digital inputs and outputs of the generation-8 cameras: normal states and output status in the
// parameter CGI, outputs switched through setdo.cgi.
#include "deviceapi/camapi/vivotek/vivotek8api.h"
#include "deviceapi/camapi/vivotek/vivotek8page.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/valuemap.h"

namespace {

const kit::ValueMap kVivo8DiStates = {{0, "high"}, {1, "low"}};
const kit::ValueMap kVivo8DoStates = {{0, "open"}, {1, "grounded"}};

std::string Vivo8DiName(int n)
{
    return "di_i" + std::to_string(n) + "_normalstate";
}

std::string Vivo8DoName(int n)
{
    return "do_i" + std::to_string(n) + "_normalstate";
}

std::string Vivo8DoStatusName(int n)
{
    return "status_do_i" + std::to_string(n);
}

}  // namespace

std::string Vivotek8API::DINormalState2Text(int state)
{
    return kVivo8DiStates.ToCam(state);
}

std::string Vivotek8API::DONormalState2Text(int state)
{
    return kVivo8DoStates.ToCam(state);
}

int Vivotek8API::Text2DINormalState(const std::string& text)
{
    return kVivo8DiStates.ToRec(text, -1);
}

int Vivotek8API::Text2DONormalState(const std::string& text)
{
    return kVivo8DoStates.ToRec(text, -1);
}

bool Vivotek8API::IsDOActive(const std::string& status, const std::string& normalState)
{
    return normalState == "open" ? status == "1" : status != "1";
}

int Vivotek8API::ReadParams(std::map<std::string, std::string>& params)
{
    if (params.empty()) {
        return 0;
    }
    std::vector<std::string> keys;
    for (const auto& kv : params) {
        keys.push_back(kv.first);
    }
    kit::KeyValPage page = vivo8::ParamPage(m_HttpParam.httpVersion);
    const int ret = page.Read(*this, keys);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        kv.second.clear();
        page.Find(kv.first, kv.second);
    }
    return 0;
}

int Vivotek8API::TriggerDO(int output, bool blOn)
{
    kit::QueryBuilder query;
    query.Add("do" + std::to_string(output), blOn ? "1" : "0");
    return SendHttpGetV2(query.AppendTo(vivopath::kSetDo));
}

int Vivotek8API::GetDINormalState(std::map<int, int>& states)
{
    std::map<std::string, std::string> params;
    for (const auto& kv : states) {
        params[Vivo8DiName(kv.first)];
    }
    const int ret = ReadParams(params);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : states) {
        kv.second = Text2DINormalState(params[Vivo8DiName(kv.first)]);
    }
    return 0;
}

int Vivotek8API::GetDONormalState(std::map<int, int>& states)
{
    std::map<int, int> wanted;
    for (int n = 0; n < m_DevCap.GetDOCnt(); ++n) {
        wanted[n] = -1;
    }
    std::map<std::string, std::string> params;
    for (const auto& kv : wanted) {
        params[Vivo8DoName(kv.first)];
    }
    const int ret = ReadParams(params);
    if (ret != 0) {
        return ret;
    }
    for (const auto& kv : wanted) {
        states[kv.first] = Text2DONormalState(params[Vivo8DoName(kv.first)]);
    }
    return 0;
}

namespace {

// One edit of the normal states: the changed names written once; a state without a camera text
// is not sent.
int Vivo8SetNormalStates(Vivotek8API& api, DPNet::HTTP_VERSION version, const std::map<int, int>& states,
                         std::string (*name)(int), std::string (*text)(int))
{
    if (states.empty()) {
        return 0;
    }
    kit::ParamEdit edit(api, vivo8::ParamPage(version));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    for (const auto& kv : states) {
        const std::string value = text(kv.second);
        if (!value.empty()) {
            edit.Want(name(kv.first), value);
        }
    }
    return edit.Commit();
}

}  // namespace

int Vivotek8API::SetDINormalState(const std::map<int, int>& states)
{
    return Vivo8SetNormalStates(*this, m_HttpParam.httpVersion, states, Vivo8DiName, DINormalState2Text);
}

int Vivotek8API::SetDONormalState(const std::map<int, int>& states)
{
    return Vivo8SetNormalStates(*this, m_HttpParam.httpVersion, states, Vivo8DoName, DONormalState2Text);
}

int Vivotek8API::GetDOCurrentState(std::map<int, int>& states)
{
    std::map<std::string, std::string> params;
    for (const auto& kv : states) {
        params[Vivo8DoStatusName(kv.first)];
        params[Vivo8DoName(kv.first)];
    }
    const int ret = ReadParams(params);
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Get parameter error. (%d)\n", ret);
        return ret;
    }
    for (auto& kv : states) {
        kv.second = IsDOActive(params[Vivo8DoStatusName(kv.first)], params[Vivo8DoName(kv.first)]) ? 1 : 0;
    }
    return 0;
}

int Vivotek8API::IsDOTriggered(std::map<int, bool>& triggered)
{
    std::map<std::string, std::string> params;
    for (const auto& kv : triggered) {
        params[Vivo8DoStatusName(kv.first)];
    }
    const int ret = ReadParams(params);
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Get parameter error. (%d)\n", ret);
        return ret;
    }
    for (auto& kv : triggered) {
        kv.second = params[Vivo8DoStatusName(kv.first)] == "1";
    }
    return 0;
}
