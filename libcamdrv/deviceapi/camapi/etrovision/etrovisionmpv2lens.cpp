// The Etrovision megapixel generation-2 lens (zoom, focus, iris), audio codec and the normal
// states of the digital inputs.
#include "etrovisionmpv2api.h"

#include <json/value.h>

#include <algorithm>

#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/jsonpage.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/textint.h"

namespace {

const char* const kEtroMpV2ZoomFocus = "/config/zoom_focus_move.cgi";

struct EtroMpV2Move {
    int cmd;
    const char* act;
    const char* dir;
    const char* stop;
};
const EtroMpV2Move kEtroMpV2Moves[] = {
    {34, "zoom_cont", "tele", "z_stop"},
    {35, "zoom_cont", "wide", "z_stop"},
    {38, "focus_cont", "near", "f_stop"},
    {39, "focus_cont", "far", "f_stop"},
};

const EtroMpV2Move* EtroMpV2FindMove(int cmd)
{
    for (const EtroMpV2Move& m : kEtroMpV2Moves) {
        if (m.cmd == cmd) {
            return &m;
        }
    }
    return nullptr;
}

struct EtroMpV2Audio {
    int type;
    const char* codec;
    const char* bitrate;
};
const EtroMpV2Audio kEtroMpV2Audio[] = {{2, "ulaw", "64"}, {3, "g726", "40"}, {4, "aac", "32"}};

}  // namespace

int ETROVISIONAPI_MP_V2::WritePage(const std::string& path, const std::map<std::string, std::string>& keys)
{
    kit::QueryBuilder query;
    for (const auto& kv : keys) {
        if (!kv.second.empty()) {
            query.Add(kv.first, kv.second);
        }
    }
    return kit::Get(*this, query.AppendTo(path), kit::RequestOptions().Timeout(10));
}

int ETROVISIONAPI_MP_V2::LensPTZStart(int cmd, int)
{
    const EtroMpV2Move* move = EtroMpV2FindMove(cmd);
    if (move == nullptr) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return WritePage(kEtroMpV2ZoomFocus, {{"act", move->act}, {"dir", move->dir}});
}

int ETROVISIONAPI_MP_V2::LensPTZStop(int cmd, int)
{
    const EtroMpV2Move* move = EtroMpV2FindMove(cmd);
    if (move == nullptr) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return WritePage(kEtroMpV2ZoomFocus, {{"act", move->stop}});
}

int ETROVISIONAPI_MP_V2::GetIrisPos(int cmd, std::string& pos)
{
    kit::JsonPage page("/config/irisStepMove.cgi?act=query", "");
    const int ret = page.Read(*this, {});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get iris param failed! [%d]\n", ret);
        return ret;
    }
    std::string text;
    page.Find("pos", text);
    int value = 0;
    if (cmd == 36) {
        value = std::min(100, TextToInt(text) + 10);
    } else if (cmd == 37) {
        value = std::max(0, TextToInt(text) - 10);
    }
    pos = std::to_string(std::max(0, std::min(100, value)));
    return 0;
}

int ETROVISIONAPI_MP_V2::LensPTZ(int cmd, int)
{
    if (cmd == 36 || cmd == 37) {
        std::string pos;
        const int ret = GetIrisPos(cmd, pos);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to get iris Pos. [%d]\n", ret);
            return ret;
        }
        return WritePage("/config/irisStepMove.cgi", {{"act", "iris_pos"}, {"pos", pos}});
    }
    if (cmd == 40) {
        return WritePage("/config/cispushfocus.cgi", {{"channel", "1"}, {"set", "1"}});
    }
    return RET_CAMAPI_INVALID_PARAM;
}

int ETROVISIONAPI_MP_V2::SetAudio(int setting)
{
    kit::JsonPage page("/config/audio.cgi", "");
    int ret = page.Read(*this, {});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get audio codec failed! [%d]\n", ret);
        return ret;
    }
    const EtroMpV2Audio* wanted = nullptr;
    for (const EtroMpV2Audio& a : kEtroMpV2Audio) {
        if (a.type == setting) {
            wanted = &a;
        }
    }
    if (wanted == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string codec;
    page.Find("codec", codec);
    if (codec == wanted->codec) {
        return 0;
    }
    ret = WritePage("/config/audio.cgi", {{"bitrate", wanted->bitrate}, {"codec", wanted->codec}});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set audio codec to camera failed! [%d]\n", ret);
    }
    return ret;
}

int ETROVISIONAPI_MP_V2::SetDINormalState(const std::map<int, int>& states)
{
    kit::JsonPage page("/config/din_set.cgi", "");
    int ret = page.Read(*this, {});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get di normal state failed! [%d]\n", ret);
        return ret;
    }
    std::map<std::string, std::string> changes;
    bool blChanged = false;
    for (const auto& kv : states) {
        const std::string key = "din" + std::to_string(kv.first + 1);
        std::string current;
        page.Find(key, current);
        blChanged |= CollectChangedParam(changes, key, current, kv.second != 0 ? "NC" : "NO");
    }
    if (!blChanged) {
        return 0;
    }
    ret = WritePage("/config/din_set.cgi", changes);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set di normal state failed! [%d]\n", ret);
    }
    return ret;
}
