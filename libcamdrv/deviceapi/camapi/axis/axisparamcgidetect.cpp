// The parameter-CGI AXIS drivers: the driver's full-frame motion windows and their
// parameters, digital inputs and outputs, and the audio codec.
#include "deviceapi/camapi/axis/axisparamcgi.h"

#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/textint.h"

namespace axispc {

namespace {

const char* const kPcMotionWinName = "ow_md_win";
const int kPcMdSensitivity = 1;
const int kPcMdObjectSize = 4;
const int kPcMdHistory = 8;

// 0 the window is the driver's, 1 it is rewritten, 2 it is added.
int CheckMotionWindow(const Drv& d, int index)
{
    const std::string w = "root.Motion.M" + std::to_string(index);
    if (d.gen == kGenV3) {
        std::string name;
        if (GetParam(d, "Motion.M0.Name", name) != 0) {
            return 2;
        }
        return name == kPcMotionWinName ? 0 : 1;
    }
    std::map<std::string, std::string> window{{w + ".Name", ""}, {w + ".ImageSource", ""}};
    std::set<std::string> listed;
    // A window the listing lacks is added: an update of names the camera does not have fails.
    if (GetParams(d, "Motion", window, &listed) != 0 || !listed.count(w + ".Name")) {
        return 2;
    }
    if (window[w + ".Name"] != kPcMotionWinName || window[w + ".ImageSource"] != std::to_string(index)) {
        return 1;
    }
    return 0;
}

// One GET that adds or rewrites window `index` over the whole image of the source.
int SendMotionWindow(const Drv& d, int state, int index)
{
    const std::string w = "root.Motion.M" + std::to_string(index);
    kit::QueryBuilder q;
    q.Add("action", state == 1 ? "update" : "add")
        .Add("group", "Motion")
        .Add("template", "motion")
        .Add(w + ".Name", kPcMotionWinName)
        .Add(w + ".Top", "0")
        .Add(w + ".Left", "0")
        .Add(w + ".Bottom", "9999")
        .Add(w + ".Right", "9999")
        .Add(w + ".ImageSource", d.gen == kGenV3 ? 0 : index);
    std::string reply;
    const int ret = kit::Get(d.api, q.AppendTo("/axis-cgi/admin/param.cgi"), reply,
                             kit::RequestOptions().Timeout(10).WholeReply());
    if (ret != 0) {
        return ret;
    }
    // The camera answers "OK" ("M0 OK" for an added window) or "# Error: ..." lines.
    const std::string first = reply.substr(0, reply.find_first_of("\r\n"));
    return first.size() >= 2 && first.compare(first.size() - 2, 2, "OK") == 0 ? 0 : RET_CAMAPI_RESPONSE_ERROR;
}

// The normal states of inputs or outputs: "closed" for 0, "open" for 1, other states skipped.
int SetNormalStates(const Drv& d, const std::string& group, const std::string& letter, const std::string& suffix,
                    const std::map<int, int>& states, bool& blReadFailed)
{
    std::map<std::string, std::string> params;
    for (const auto& kv : states) {
        params["root." + group + "." + letter + std::to_string(kv.first) + suffix];
    }
    std::set<std::string> listed;
    int ret = GetParams(d, group, params, &listed);
    if (ret != 0) {
        blReadFailed = true;
        return ret;
    }
    bool changed = false;
    for (const auto& kv : states) {
        const std::string key = "root." + group + "." + letter + std::to_string(kv.first) + suffix;
        const char* wanted = kv.second == 0 ? "closed" : kv.second == 1 ? "open" : nullptr;
        if (wanted && listed.count(key) && params[key] != wanted) {
            params[key] = wanted;
            changed = true;
        }
    }
    return changed ? SetParams(d, vapix::ListedOnly(params, listed)) : 0;
}

const char* AudioEncodingOf(int codec)
{
    return codec == 2 ? "g711" : codec == 3 ? "g726" : codec == 4 ? "aac" : nullptr;
}

bool AudioChannelGate(const Drv& d)
{
    if (d.cap.GetChannelList().size() < 2) {
        return true;
    }
    for (const std::string& c : d.cap.GetMultiChannelAudioList()) {
        if (c == d.channel) {
            return true;
        }
    }
    return false;
}

}  // namespace

int SetMotion(const Drv& d)
{
    if (d.gen == kGenV3) {
        const int state = CheckMotionWindow(d, 0);
        return state == 0 ? 0 : SendMotionWindow(d, state, 0);
    }
    const size_t count = d.cap.GetChannelList().size();
    for (size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        const int state = CheckMotionWindow(d, index);
        if (state == 0) {
            continue;
        }
        const int ret = SendMotionWindow(d, state, index);
        if (ret != 0) {
            return ret;
        }
    }
    return 0;
}

int SetMDParam(const Drv& d, const std::map<int, std::string>& params)
{
    std::vector<std::pair<const char*, int>> ids = {{".Sensitivity", kPcMdSensitivity},
                                                    {".ObjectSize", kPcMdObjectSize}};
    if (d.gen == kGenV5S) {
        ids.emplace_back(".History", kPcMdHistory);
    }
    for (const auto& id : ids) {
        if (!params.count(id.second)) {
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    const std::string w = "root.Motion.M" + SourceIndex(d);
    std::map<std::string, std::string> current;
    for (const auto& id : ids) {
        current[w + id.first];
    }
    std::set<std::string> listed;
    int ret = GetParams(d, d.gen == kGenV3 ? "Motion.M0" : "Motion", current, &listed);
    if (ret != 0) {
        return ret;
    }
    bool changed = false;
    for (const auto& id : ids) {
        const int64_t value = TextToInt64(params.at(id.second));
        const std::string key = w + id.first;
        if (value >= 0 && listed.count(key) && current[key] != std::to_string(value)) {
            current[key] = std::to_string(value);
            changed = true;
        }
    }
    return changed ? SetParams(d, vapix::ListedOnly(current, listed)) : 0;
}

int GetDetPathPort(const Drv& d, std::string& path, int& port)
{
    path = "axis-cgi/motion/motiondata.cgi";
    if (d.gen != kGenV3) {
        path += "?ImageSource=" + SourceIndex(d);
    }
    port = d.port;
    return 0;
}

int TriggerDO(const Drv& d, int output, bool blOn)
{
    return d.api.SendHttpGetPassiveAuth(
        "/axis-cgi/io/output.cgi?action=" + std::to_string(output + 1) + ":" + (blOn ? "/" : "\\"), 10);
}

int GetDOCurrentState(const Drv& d, std::map<int, int>& states)
{
    if (states.empty()) {
        return 0;
    }
    std::map<std::string, std::string> outputs;
    std::string numbers;
    for (const auto& kv : states) {
        const std::string number = std::to_string(kv.first + 1);
        numbers += (numbers.empty() ? "" : ",") + number;
        outputs["output" + number];
    }
    const int ret = d.api.GetParamsByPath("/axis-cgi/io/output.cgi?check=" + numbers, outputs, false, 10, false, "\n",
                                          true, 8192);
    if (ret != 0) {
        DRVLOG_AS(d.source, LOG_LEVEL_INFO, "Get parameter error. (%d)\n", ret);
        return ret;
    }
    for (auto& kv : states) {
        const std::string& text = outputs["output" + std::to_string(kv.first + 1)];
        kv.second = text == "0" ? 0 : text == "1" ? 1 : -1;
    }
    return 0;
}

int SetDONormalState(const Drv& d, const std::map<int, int>& states)
{
    if (d.cap.IsBypassSetting()) {
        return 0;
    }
    bool readFailed = false;
    const int ret = SetNormalStates(d, "Output", "O", ".Active", states, readFailed);
    if (readFailed) {
        DRVLOG_AS(d.source, LOG_LEVEL_INFO, "Get parameter error. (%d)\n", ret);
    }
    return ret;
}

int SetDINormalState(const Drv& d, const std::map<int, int>& states)
{
    if (states.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    bool readFailed = false;
    const int ret = SetNormalStates(d, "Input", "I", ".Trig", states, readFailed);
    if (readFailed) {
        DRVLOG_AS(d.source, LOG_LEVEL_INFO, "Get parameter error. (%d)\n", ret);
    }
    return ret;
}

int SetAudio(const Drv& d, int codec)
{
    if (d.cap.GetAudioFormatCap() == 0) {
        return 0;
    }
    if (d.gen == kGenV5S && !AudioChannelGate(d)) {
        return 0;
    }
    std::string n = "0";
    std::string m = "0";
    int ret = 0;
    if (d.gen == kGenV5S) {
        n = SourceIndex(d);
        ret = GetParam(d, "root.Audio.A" + n + ".Source", m);
        if (ret == RET_CAMAPI_KEY_NOT_FOUND) {
            m = "0";
        } else if (ret != 0) {
            return ret;
        }
    }
    const std::string encodingKey = "root.AudioSource.A" + m + ".AudioEncoding";
    const std::string bitRateKey = "root.AudioSource.A" + m + ".BitRate";
    std::map<std::string, std::string> current{{encodingKey, ""}, {bitRateKey, ""}};
    std::set<std::string> listed;
    if ((ret = GetParams(d, "AudioSource.A" + m, current, &listed)) != 0) {
        return ret;
    }
    if (d.gen == kGenV5S && !listed.count(encodingKey)) {
        (void)OWPrintf(OW_LOG, nullptr, nullptr, d.source, __LINE__, __func__, "Audio is not support. (%d)\n",
                       RET_CAMAPI_KEY_NOT_FOUND);
        return 0;
    }
    const char* wanted = AudioEncodingOf(codec);
    if (wanted == nullptr) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    // Only names the camera listed are written.
    if (listed.count(encodingKey) && current[encodingKey] != wanted) {
        std::map<std::string, std::string> changes{{encodingKey, wanted}};
        if (codec == 3 && listed.count(bitRateKey)) {
            changes[bitRateKey] = "32000";
        }
        if ((ret = SetParams(d, changes)) != 0) {
            return ret;
        }
    }
    const std::string enabledKey = "root.Audio.A" + n + ".Enabled";
    std::string enabled;
    if ((ret = GetParam(d, enabledKey, enabled)) != 0) {
        return ret;
    }
    return enabled == "yes" ? 0 : SetParam(d, enabledKey, "yes");
}

}  // namespace axispc
