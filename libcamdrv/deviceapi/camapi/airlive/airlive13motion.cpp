// The AirLive generation-1 and generation-3 motion window, motion parameters, audio and lens
// steps.
#include "deviceapi/camapi/airlive/airlive13.h"
#include "deviceapi/camapi/airlive/airliveparam.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace airlive13 {

namespace {

const char kAirlive13WindowCgi[] = "/param.cgi";
const kit::LensRow kAirlive13LensRows[] = {
    {1, "move=right&speed=50", nullptr, nullptr}, {9, "move=up&speed=50", nullptr, nullptr},
    {17, "move=left&speed=50", nullptr, nullptr}, {25, "move=down&speed=50", nullptr, nullptr},
    {33, "move=home&speed=50", nullptr, nullptr}, {34, "rzoom=50", nullptr, nullptr},
    {35, "rzoom=-50", nullptr, nullptr},
};
const kit::LensTable kAirlive13Lens(kAirlive13LensRows);
const int kAirlive13G726 = 3;
const kit::ValueMap kAirlive13AudioCodecs{{2, "g711"}, {kAirlive13G726, "g726"}, {4, "aac"}};

}  // namespace

int SetMotion(DeviceAPI& api, Gen gen)
{
    kit::ParamEdit window(api, airlive::GroupPage("Motion.M0"));
    std::string current;
    int ret = 0;
    for (const char* key : {"Motion.M0.Name", "Motion.M0.Sensitivity", "Motion.M0.ObjectSize"}) {
        if ((ret = window.Current(key, current)) != 0) {
            break;
        }
    }
    if (ret != RET_CAMAPI_KEY_NOT_FOUND) {
        return ret;  // 0: the window exists, whatever its name and values
    }
    if (gen == Gen::V3) {
        ret = kit::Get(api, std::string(kAirlive13WindowCgi) + "?action=add&group=Motion&template=Motion");
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_ERROR, "Add motion win failed! (%d)\n", ret);
            return ret;
        }
    }
    kit::QueryBuilder query;
    query.Add("action", "update")
        .Add("Motion.M0.Name", "Ostwatch")
        .Add("Motion.M0.Top", "0")
        .Add("Motion.M0.Left", "0")
        .Add("Motion.M0.Bottom", "9999")
        .Add("Motion.M0.Right", "9999")
        .Add("Motion.M0.WindowType", "include")
        .Add("Motion.M0.Sensitivity", gen == Gen::V3 ? "90" : "1")
        .Add("Motion.M0.ObjectSize", gen == Gen::V3 ? "10" : "1");
    return kit::Get(api, query.AppendTo(kAirlive13WindowCgi));
}

int SetMDParam(DeviceAPI& api, const std::map<int, std::string>& params)
{
    const auto sens = params.find(1);
    const auto size = params.find(4);
    if (sens == params.end() || size == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;  // both values are needed; nothing is sent
    }
    const int sensitivity = TextToInt(sens->second);
    const int objectSize = TextToInt(size->second);
    kit::ParamEdit edit(api, airlive::GroupPage("Motion.M0"));
    std::string current;
    for (const char* key : {"Motion.M0.Sensitivity", "Motion.M0.ObjectSize"}) {
        const int ret = edit.Current(key, current);
        if (ret != 0) {
            return ret;
        }
    }
    if (sensitivity >= 0) {
        edit.Want("Motion.M0.Sensitivity", std::to_string(sensitivity));
    }
    if (objectSize >= 0) {
        edit.Want("Motion.M0.ObjectSize", std::to_string(objectSize));
    }
    return edit.Commit();
}

int SetAudio(DeviceAPI& api, const DeviceCap& cap, int type)
{
    if (cap.GetAudioFormatCap() == 0) {
        return 0;
    }
    kit::ParamEdit source(api, airlive::GroupPage("AudioSource"));
    std::string current;
    int ret = source.Current("AudioSource.A0.AudioEncoding", current);
    if (ret != 0) {
        return ret;
    }
    if (!kAirlive13AudioCodecs.HasCode(type)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string codec = kAirlive13AudioCodecs.ToCam(type);
    if (current != codec) {
        source.Want("AudioSource.A0.AudioEncoding", codec);
        if (type == kAirlive13G726) {
            source.Want("AudioSource.A0.BitRate", "32000");
        }
        if ((ret = source.Commit(kit::WaitAfterChange(3))) != 0) {
            return ret;
        }
    }
    kit::ParamEdit audio(api, airlive::GroupPage("Audio.A0.Enabled"));
    return audio.Want("Audio.A0.Enabled", "yes").Commit(kit::WaitAfterChange(5));
}

int LensPTZ(DeviceAPI& api, int cmd)
{
    std::string text;
    const int ret = kAirlive13Lens.StepText(api, cmd, -1, text);
    return ret != 0 ? ret : kit::Get(api, "/cgi-bin/com/ptz.cgi?" + text);
}

}  // namespace airlive13
