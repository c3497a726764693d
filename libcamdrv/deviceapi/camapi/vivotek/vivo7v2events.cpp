// The generation-7 v2 Vivotek driver: motion window, audio codec and digital inputs and outputs.

#include "deviceapi/camapi/vivotek/vivocgi.h"
#include "deviceapi/camapi/vivotek/vivotek7v2api.h"
#include "deviceapi/camapi/vivotek/vivotekpaths.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kVivo7v2Audio{{4, "aac4"}, {5, "gamr"}};
const kit::ValueMap kVivo7v2DiStates{{0, "high"}, {1, "low"}};
const kit::ValueMap kVivo7v2DoStates{{0, "open"}, {1, "grounded"}};

}  // namespace

bool Vivotek7v2API::IsMotionWindowEnabled()
{
    std::map<std::string, std::string> on{{"motion_c0_enable", ""}};
    if (vivocgi::ReadParams(*this, on) != 0 || on.begin()->second == "0") {
        return false;
    }
    for (int win = 0; win < 3; ++win) {
        std::map<std::string, std::string> enabled{{"motion_c0_win_i" + std::to_string(win) + "_enable", ""}};
        if (vivocgi::ReadParams(*this, enabled) != 0) {
            return false;
        }
        if (enabled.begin()->second == "1") {
            return true;
        }
    }
    return false;
}

int Vivotek7v2API::SetMotion(int)
{
    if (IsMotionWindowEnabled()) {
        return 0;
    }
    kit::ParamEdit edit(*this, vivocgi::ParamPage());
    edit.OnMissing(kit::MissingKey::Write);
    vivocgi::WantAll(edit,
                     {{"motion_c0_enable", "1"},
                      {"motion_c0_win_i0_enable", "1"},
                      {"motion_c0_win_i0_height", "240"},
                      {"motion_c0_win_i0_left", "0"},
                      {"motion_c0_win_i0_name", "AvltNas9"},
                      {"motion_c0_win_i0_objsize", "10"},
                      {"motion_c0_win_i0_sensitivity", "90"},
                      {"motion_c0_win_i0_top", "0"},
                      {"motion_c0_win_i0_width", "320"},
                      {"motion_update", "1"}},
                     true);
    return edit.Commit();
}

int Vivotek7v2API::SetPirDet()
{
    return 0;
}

int Vivotek7v2API::SetMDParam(const std::map<int, std::string>& params)
{
    // Sensitivity (1) and object size (2) are set together; without both nothing is sent.
    const auto sens = params.find(1);
    const auto size = params.find(2);
    if (sens == params.end() || size == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int s = TextToInt(sens->second);
    const int o = TextToInt(size->second);
    if (s < 0 && o < 0) {
        std::map<std::string, std::string> current{{"motion_c0_win_i0_objsize", ""},
                                                   {"motion_c0_win_i0_sensitivity", ""}};
        return vivocgi::ReadParams(*this, current);
    }
    kit::ParamEdit edit(*this, vivocgi::ParamPage());
    edit.OnMissing(kit::MissingKey::AsEmpty);
    if (o >= 0) {
        edit.Want("motion_c0_win_i0_objsize", std::to_string(o));
    }
    if (s >= 0) {
        edit.Want("motion_c0_win_i0_sensitivity", std::to_string(s));
    }
    int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    bool blChanged = false;
    for (const auto& kv : std::map<std::string, int>{{"motion_c0_win_i0_objsize", o}, {"motion_c0_win_i0_sensitivity", s}}) {
        std::string current;
        edit.Current(kv.first, current);
        blChanged = blChanged || (kv.second >= 0 && current != std::to_string(kv.second));
    }
    if (!blChanged) {
        return 0;
    }
    edit.Want("motion_update", "1");
    return edit.Commit();
}

int Vivotek7v2API::SetAudio(int setting)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    std::map<std::string, std::string> codec{{"audioin_c0_s0_codectype", ""}};
    int ret = vivocgi::ReadParams(*this, codec);
    if (ret != 0) {
        return ret;
    }
    if (!kVivo7v2Audio.HasCode(setting)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string wanted = kVivo7v2Audio.ToCam(setting);
    if (codec.begin()->second == wanted) {
        return 0;
    }
    ret = vivocgi::WriteParam(*this, "audioin_c0_s0_codectype", wanted, false);
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange(2)();
    return 0;
}

int Vivotek7v2API::ReadStates(const std::map<int, int>& numbers, const std::string& head, const std::string& tail,
                              std::map<int, std::string>& values)
{
    std::map<std::string, std::string> keys;
    for (const auto& kv : numbers) {
        keys[head + std::to_string(kv.first) + tail] = "";
    }
    const int ret = vivocgi::ReadParams(*this, keys);
    if (ret != 0) {
        return ret;
    }
    for (const auto& kv : numbers) {
        values[kv.first] = keys[head + std::to_string(kv.first) + tail];
    }
    return 0;
}

int Vivotek7v2API::GetDINormalState(std::map<int, int>& states)
{
    std::map<int, std::string> values;
    const int ret = ReadStates(states, "di_i", "_normalstate", values);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : states) {
        kv.second = kVivo7v2DiStates.ToRec(values[kv.first], -1);
    }
    return 0;
}

int Vivotek7v2API::GetDONormalState(std::map<int, int>& states)
{
    std::map<int, std::string> values;
    const int ret = ReadStates(states, "do_i", "_normalstate", values);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : states) {
        kv.second = kVivo7v2DoStates.ToRec(values[kv.first], -1);
    }
    return 0;
}

int Vivotek7v2API::GetDOCurrentState(std::map<int, int>& states)
{
    std::map<std::string, std::string> keys;
    for (const auto& kv : states) {
        keys["status_do_i" + std::to_string(kv.first)] = "";
        keys["do_i" + std::to_string(kv.first) + "_normalstate"] = "";
    }
    const int ret = vivocgi::ReadParams(*this, keys);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : states) {
        const bool blOn = keys["status_do_i" + std::to_string(kv.first)] == "1";
        const bool blOpen = keys["do_i" + std::to_string(kv.first) + "_normalstate"] == "open";
        kv.second = blOpen == blOn ? 1 : 0;
    }
    return 0;
}

int Vivotek7v2API::IsDOTriggered(std::map<int, bool>& triggered)
{
    std::map<int, int> numbers;
    for (const auto& kv : triggered) {
        numbers[kv.first] = 0;
    }
    std::map<int, std::string> values;
    const int ret = ReadStates(numbers, "status_do_i", "", values);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : triggered) {
        kv.second = values[kv.first] == "1";
    }
    return 0;
}

int Vivotek7v2API::WriteNormalStates(const std::map<int, int>& states, const std::string& head, const char* zero,
                                     const char* one)
{
    const kit::ValueMap texts{{0, zero}, {1, one}};
    std::map<std::string, std::string> wants;
    for (const auto& kv : states) {
        wants[head + std::to_string(kv.first) + "_normalstate"] = texts.ToCam(kv.second);
    }
    // A state outside the table is never sent: the camera keeps that input's state.
    kit::ParamEdit edit(*this, vivocgi::ParamPage());
    edit.OnMissing(kit::MissingKey::AsEmpty);
    vivocgi::WantAll(edit, wants, true);
    return edit.Commit();
}

int Vivotek7v2API::SetDINormalState(const std::map<int, int>& states)
{
    return WriteNormalStates(states, "di_i", "high", "low");
}

int Vivotek7v2API::SetDONormalState(const std::map<int, int>& states)
{
    return WriteNormalStates(states, "do_i", "open", "grounded");
}

int Vivotek7v2API::TriggerDO(int output, bool blOn)
{
    return vivocgi::GetPage(*this, std::string(vivopath::kSetDo) + "?do" + std::to_string(output) + "=" + (blOn ? "1" : "0"));
}
