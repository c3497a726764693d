// AXISAPI_V5: the camera's audio encoding and rates, and two-way audio: one long POST to the
// transmit CGI whose body carries the caller's audio bytes unchanged; the speaker's gain.
#include <json/json.h>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/longupload.h"
#include "deviceapi/kit/querybuilder.h"
#include "owclock.h"
#include "utils/dputils.h"

namespace {

const char* const kEncoding = "root.AudioSource.A0.AudioEncoding";
const char* const kSupport = "root.AudioSource.A0.AudioSupport";
const char* const kBitRate = "root.AudioSource.A0.BitRate";
const char* const kSampleRate = "root.AudioSource.A0.SampleRate";

struct AudioCodec {
    int type;
    const char* encoding;
    const char* sampleRate;
    const char* bitRate;
};
const AudioCodec kCodecs[] = {{2, "g711", "8000", "64000"}, {3, "g726", "8000", "32000"}, {4, "aac", "48000", "64000"}};

const AudioCodec* CodecOf(int type)
{
    for (const AudioCodec& c : kCodecs) {
        if (c.type == type) {
            return &c;
        }
    }
    return nullptr;
}

}  // namespace

bool AXISAPI_V5::IsFillAudioRate() const
{
    int a = 0;
    int b = 0;
    return m_DevCap.IsApiSpecified("FILL_AUDIO_RATE") || m_DevCap.GetApiSpecifiedVals("FILL_AUDIO_RATE", a, b);
}

int AXISAPI_V5::SetAudio(int setting)
{
    if (m_DevCap.IsBypassSetting() || m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    const bool fill = IsFillAudioRate();
    vapix::ParamMap params{{kEncoding, ""}, {kSupport, ""}, {kBitRate, ""}, {kSampleRate, ""}};
    std::set<std::string> listed;
    int ret = vapix::GetParams(*this, "AudioSource.A0", params, false, &listed);
    if (ret != 0) {
        return ret;
    }
    if (!fill) {
        params.erase(kBitRate);
        params.erase(kSampleRate);
    }
    bool changed = false;
    if (listed.count(kSupport)) {
        changed = params[kSupport] != "yes";
        params[kSupport] = "yes";
    } else {
        params.erase(kSupport);
    }
    const AudioCodec* codec = CodecOf(setting);
    if (codec == nullptr) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (params[kEncoding] != codec->encoding) {
        params[kEncoding] = codec->encoding;
        FillAudioParams(setting, params);
        changed = true;
    }
    if (changed) {
        // Only names the camera listed are written.
        if ((ret = vapix::SetParams(*this, vapix::ListedOnly(params, listed))) != 0) {
            return ret;
        }
    }
    const std::string enabledKey = "root.Audio.A" + ImageSource() + ".Enabled";
    std::string enabled;
    if ((ret = vapix::GetParam(*this, enabledKey, enabled, false)) != 0) {
        return ret;
    }
    return enabled == "yes" ? 0 : vapix::SetParam(*this, enabledKey, "yes");
}

void AXISAPI_V5::FillAudioParams(int audioType, std::map<std::string, std::string>& params)
{
    const AudioCodec* codec = CodecOf(audioType);
    if (audioType == 3) {
        params[kBitRate] = "32000";
    }
    if (!IsFillAudioRate() || codec == nullptr) {
        return;
    }
    Json::Value caps;
    const int ret =
        vapix::GetJsonParamsByPost(*this, "/axis-cgi/audio/streamingcapabilities.cgi?{\"apiVersion\": \"1.0\", \"method\": \"list\"}", caps);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get audio detail cap. [%d]\n", ret);
        caps = Json::Value();
    }
    std::string sampleRate = codec->sampleRate;
    std::string bitRate = codec->bitRate;
    int a = 0;
    int b = 0;
    if (m_DevCap.GetApiSpecifiedVals("FILL_AUDIO_RATE", a, b)) {
        sampleRate = std::to_string(a);
        bitRate = std::to_string(b);
    }
    if (!SetAudioValueByCap(caps, std::string(".data.encoders.") + codec->encoding, params, sampleRate, bitRate)) {
        params[kSampleRate] = codec->sampleRate;
        params[kBitRate] = codec->bitRate;
    }
}

bool AXISAPI_V5::SetAudioValueByCap(const Json::Value& caps, const std::string& path,
                                    std::map<std::string, std::string>& params, const std::string& sampleRate,
                                    const std::string& bitRate)
{
    bool missing = false;
    Json::Value copy = caps;
    const Json::Value& value = GetJsonValueByPath(copy, path, missing, false);
    if (missing) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to GetJsonValueByPath\n");
        return false;
    }
    const Json::Value entries = ArrayFormatData(value);
    if (entries.empty()) {
        AXISLOG(LOG_LEVEL_INFO, "No values\n");
        return false;
    }
    Json::Value chosen = entries[entries.size() - 1];
    for (const Json::Value& e : entries) {
        if (e.isObject() && e["sample_rate"].isInt() && std::to_string(e["sample_rate"].asInt()) == sampleRate) {
            chosen = e;
            break;
        }
    }
    const Json::Value rates = chosen.isObject() && chosen.isMember("bit_rates") ? ArrayFormatData(chosen["bit_rates"])
                                                                                : Json::Value(Json::arrayValue);
    const int rate = chosen.isObject() && chosen["sample_rate"].isInt() ? chosen["sample_rate"].asInt() : 0;
    if (rate > 0) {
        params[kSampleRate] = std::to_string(rate);
    }
    if (rates.empty()) {
        AXISLOG(LOG_LEVEL_INFO, "No bitrate value from camera in current sample rate[%d]\n", rate);
        return false;
    }
    const Json::Value& last = rates[rates.size() - 1];
    if (last.isInt() && last.asInt() > 0) {
        params[kBitRate] = std::to_string(last.asInt());
    }
    for (const Json::Value& r : rates) {
        if (r.isInt() && std::to_string(r.asInt()) == bitRate) {
            params[kBitRate] = bitRate;
        }
    }
    return true;
}

int AXISAPI_V5::AudioOutConnect()
{
    AudioOutFinish();
    m_AudioOut.reset(new kit::LongUpload);
    kit::LongUpload::Options o;
    o.contentType = "audio/axis-mulaw-128";
    o.contentLength = 99959999;  // announced, never reached: the camera plays what arrives
    std::string viewer;
    o.blBasicFirst = vapix::GetParam(*this, "root.System.BoaProtViewer", viewer, true) == 0 && viewer == "anonymous";
    const int ret = m_AudioOut->Open({m_Host, m_Port, m_User, m_Password, m_blHttps}, "/axis-cgi/audio/transmit.cgi", o);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Build post connection failed[%d].\n", ret);
    }
    OWClock::SleepMs(50);
    return ret == 0 ? 0 : RET_CAMAPI_CONNECT_FAIL;
}

int AXISAPI_V5::AudioOutSendData(char* data, int& length)
{
    if (!m_AudioOut || data == nullptr || length <= 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    length = m_AudioOut->Write(data, length);
    AXISLOG(LOG_LEVEL_INFO, "WriteCount = %d\n\n", length);
    return 0;
}

int AXISAPI_V5::AudioOutFinish()
{
    m_AudioOut.reset();
    return 0;
}

int AXISAPI_V5::SetAudioOutputGain(const std::string& gain)
{
    kit::QueryBuilder q;
    std::string path;
    if (m_DevCap.IsApiSpecified("SET_AO_PARAM_V2")) {
        q.Add("action", "update").Add("AudioSource.A0.OutputGain", gain);
        path = q.AppendTo("/axis-cgi/admin/param.cgi");
    } else {
        q.Add("root_AudioSource_A0_OutputGain", gain).Add("action", "modify");
        path = q.AppendTo("/sm/sm.srv");
    }
    const int ret = SendHttpPostPassiveAuth(path);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Set audio output gain failed. errno = %d\n", ret);
    }
    return ret;
}
