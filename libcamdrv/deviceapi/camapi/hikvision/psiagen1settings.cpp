// HIKVISIONAPI: the stream profile of one streaming channel, the fixed motion region and
// trigger, the motion sensitivity and the audio input.
#include <libxml/tree.h>

#include "deviceapi/camapi/hikvision/psiagen1api.h"
#include "deviceapi/camapi/hikvision/psialog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"
#include "utils/textint.h"

namespace {

const char* const kPsia1Channels = "/Streaming/channels/";
const char* const kPsia1Motion = "/MotionDetection/1";
const char* const kPsia1Ns = "http://www.hikvision.com/ver10/XMLSchema";

// Resolution names: width and height texts.
const kit::ValueMap kPsia1WidthMap = kit::ValueMap::Texts({{"QCIF", "176"}, {"CIF", "352"}, {"2CIF", "704"},
    {"DCIF", "528"}, {"4CIF", "704"}, {"VGA", "640"}, {"SVGA", "800"}, {"HD720P", "1280"}, {"HD900P", "1600"},
    {"UXGA", "1600"}});
const kit::ValueMap kPsia1HeightMap = kit::ValueMap::Texts({{"QCIF", "144"}, {"CIF", "288"}, {"2CIF", "288"},
    {"DCIF", "384"}, {"4CIF", "576"}, {"VGA", "480"}, {"SVGA", "600"}, {"HD720P", "720"}, {"HD900P", "912"},
    {"UXGA", "1200"}});
const kit::ValueMap kPsia1QualityMap =
    kit::ValueMap::Texts({{"1", "1"}, {"2", "20"}, {"3", "40"}, {"4", "60"}, {"5", "80"}});
// Codec: streaming channel and the camera's codec name.
const kit::ValueMap kPsia1CodecMap = kit::ValueMap::Texts({{"2", "MPEG4"}, {"3", "H.264"}, {"1", "MJPEG"}});

const char* const kPsia1Enabled = "StreamingChannel/enabled";
const char* const kPsia1Transport = "StreamingChannel/ControlProtocolList/ControlProtocol/streamingTransport";
const char* const kPsia1VideoEnabled = "StreamingChannel/Video/enabled";
const char* const kPsia1Codec = "StreamingChannel/Video/videoCodecType";
const char* const kPsia1SnapType = "StreamingChannel/Video/snapShotImageType";
const char* const kPsia1Width = "StreamingChannel/Video/videoResolutionWidth";
const char* const kPsia1Height = "StreamingChannel/Video/videoResolutionHeight";
const char* const kPsia1CtrlType = "StreamingChannel/Video/videoQualityControlType";
const char* const kPsia1Quality = "StreamingChannel/Video/fixedQuality";
const char* const kPsia1MaxFps = "StreamingChannel/Video/maxFrameRate";

// Sets the wanted text where it differs; true when it did.
bool Psia1Want(HIKVISIONAPI::KeyMap& keys, const std::string& key, const std::string& wanted)
{
    if (keys[key] == wanted) {
        return false;
    }
    keys[key] = wanted;
    return true;
}

// The fixed motion document: region 1 over the whole 22x18 grid, sensitivity 4.
std::shared_ptr<xmlDoc> Psia1MotionDoc()
{
    std::shared_ptr<xmlDoc> doc = kit::XmlNewDoc("MotionDetection", kPsia1Ns, "1.0");
    if (!doc) {
        return nullptr;
    }
    xmlNode* root = xmlDocGetRootElement(doc.get());
    kit::XmlAppendChild(root, "id", "1");
    xmlNode* list = kit::XmlAppendChild(root, "MotionDetectionRegionList");
    xmlNode* region = list ? kit::XmlAppendChild(list, "sensitivityLevel", "4") : nullptr;
    region = region ? kit::XmlAppendChild(list, "MotionDetectionRegion") : nullptr;
    xmlNode* coords = nullptr;
    if (region && kit::XmlAppendChild(region, "id", "1") && kit::XmlAppendChild(region, "enabled", "true") &&
        kit::XmlAppendChild(region, "maskEnabled", "false")) {
        coords = kit::XmlAppendChild(region, "RegionCoordinatesList");
    }
    if (!coords) {
        return nullptr;
    }
    const char* const points[][2] = {{"1", "1"}, {"21", "1"}, {"1", "17"}, {"21", "17"}};
    for (const auto& p : points) {
        xmlNode* c = kit::XmlAppendChild(coords, "RegionCoordinates");
        if (!c || !kit::XmlAppendChild(c, "positionX", p[0]) || !kit::XmlAppendChild(c, "positionY", p[1])) {
            return nullptr;
        }
    }
    return doc;
}

// The fixed motion trigger: motion events notified through alarm output 1.
std::shared_ptr<xmlDoc> Psia1TriggerDoc()
{
    std::shared_ptr<xmlDoc> doc = kit::XmlNewDoc("EventTrigger");
    if (!doc) {
        return nullptr;
    }
    xmlNode* root = xmlDocGetRootElement(doc.get());
    xmlNode* list = nullptr;
    if (kit::XmlAppendChild(root, "id", "2") && kit::XmlAppendChild(root, "eventType", "VMD") &&
        kit::XmlAppendChild(root, "eventDescription", "VMD Event is detected.")) {
        list = kit::XmlAppendChild(root, "EventTriggerNotificationList");
    }
    xmlNode* n = list ? kit::XmlAppendChild(list, "EventTriggerNotification") : nullptr;
    if (!n || !kit::XmlAppendChild(n, "id", "1") || !kit::XmlAppendChild(n, "notificationMethod", "IO") ||
        !kit::XmlAppendChild(n, "notificationRecurrence", "beginning") ||
        !kit::XmlAppendChild(n, "outputIOPortID", "1")) {
        return nullptr;
    }
    return doc;
}

}  // namespace

std::string HIKVISIONAPI::ResoToWidth(const std::string& reso)
{
    const size_t x = reso.find('x');
    return x != std::string::npos ? reso.substr(0, x) : kPsia1WidthMap.TextToCam(reso);
}

std::string HIKVISIONAPI::ResoToHeight(const std::string& reso)
{
    const size_t x = reso.find('x');
    return x != std::string::npos ? reso.substr(x + 1) : kPsia1HeightMap.TextToCam(reso);
}

std::string HIKVISIONAPI::QualityToFixedQuality(const std::string& quality)
{
    return kPsia1QualityMap.TextToCam(quality);
}

std::string HIKVISIONAPI::FpsToMaxFrameRate(const std::string& fps)
{
    const int32_t value = TextToInt(fps);
    if (value <= 0 || value > 1000 || std::to_string(value) != fps) {
        return "";
    }
    return std::to_string(value * 100);
}

int HIKVISIONAPI::SetStmProfile(STM_PROFILE& profile)
{
    const std::string codec = kPsia1CodecMap.TextToCam(std::to_string(profile.VdoType));
    if (codec.empty()) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    // An empty recorder text keeps the camera's value; a text outside the tables is refused.
    const STM_SETTING& rec = profile.RecStm;
    const std::string width = rec.Reso.empty() ? "" : ResoToWidth(rec.Reso);
    const std::string height = rec.Reso.empty() ? "" : ResoToHeight(rec.Reso);
    const std::string maxFps = rec.Fps.empty() ? "" : FpsToMaxFrameRate(rec.Fps);
    const std::string quality = rec.Quality.empty() ? "" : QualityToFixedQuality(rec.Quality);
    if ((!rec.Reso.empty() && (width.empty() || height.empty())) || (!rec.Fps.empty() && maxFps.empty()) ||
        (!rec.Quality.empty() && quality.empty())) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string channel = profile.VdoType == VDO_TYPE_MJPEG ? "2" : "1";
    const std::string path = kPsia1Channels + channel;
    KeyMap keys;
    for (const char* key : {kPsia1Enabled, kPsia1Transport, kPsia1VideoEnabled, kPsia1Codec, kPsia1SnapType,
                            kPsia1Width, kPsia1Height, kPsia1CtrlType, kPsia1Quality, kPsia1MaxFps}) {
        keys[key] = "";
    }
    int ret = GetParams(path, keys);
    if (ret != 0) {
        PSIA1LOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    const bool blCodec = Psia1Want(keys, kPsia1Codec, codec);
    bool blChanged = blCodec;
    blChanged |= Psia1Want(keys, kPsia1Enabled, "true");
    blChanged |= Psia1Want(keys, kPsia1Transport, "RTSP");
    blChanged |= Psia1Want(keys, kPsia1VideoEnabled, "true");
    blChanged |= Psia1Want(keys, kPsia1SnapType, "JPEG");
    if (!width.empty() && (keys[kPsia1Width] != width || keys[kPsia1Height] != height)) {
        keys[kPsia1Width] = width;
        keys[kPsia1Height] = height;
        blChanged = true;
    }
    if (!maxFps.empty()) {
        blChanged |= Psia1Want(keys, kPsia1MaxFps, maxFps);
    }
    blChanged |= Psia1Want(keys, kPsia1CtrlType, "VBR");
    if (!quality.empty()) {
        blChanged |= Psia1Want(keys, kPsia1Quality, quality);
    }
    if (blChanged) {
        if ((ret = SetParams(path, keys)) != 0) {
            PSIA1LOG(LOG_LEVEL_INFO, "Set parameter faild %d\n", ret);
            return ret;
        }
        kit::WaitAfterChange(2)();
    }
    if (blCodec) {
        ret = kit::RestartAndWait(
            [this] {
                std::shared_ptr<xmlDoc> reboot = kit::XmlNewDoc("Reboot");
                return reboot ? kit::PutXmlDoc(*this, "/System/reboot", reboot.get(), 10) : RET_CAMAPI_RESPONSE_ERROR;
            },
            kit::WaitAfterChange(50));
        if (ret != 0) {
            PSIA1LOG(LOG_LEVEL_INFO, "Reboot faild!\n");
            return ret;
        }
    }
    // The stream, snapshot and audio paths follow the streaming channel of the saved profile.
    m_Channel = channel;
    m_VdoType = profile.VdoType;
    m_StmType = profile.StmType;
    for (auto* pair : {&m_RecStm, &m_LiveStm}) {
        const STM_SETTING& from = pair == &m_RecStm ? profile.RecStm : profile.LiveStm;
        if (!from.Reso.empty()) {
            pair->Reso = from.Reso;
        }
        if (!from.Fps.empty()) {
            pair->Fps = from.Fps;
        }
        if (!from.Quality.empty()) {
            pair->Quality = from.Quality;
        }
    }
    return 0;
}

int HIKVISIONAPI::SetMotion(int /*unused*/)
{
    std::string enabled;
    int ret = GetParam(kPsia1Motion, "MotionDetection/enabled", enabled);
    if (ret != 0) {
        PSIA1LOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    const std::pair<const char*, std::shared_ptr<xmlDoc>> writes[] = {{kPsia1Motion, Psia1MotionDoc()},
                                                                      {"/Event/triggers/2", Psia1TriggerDoc()}};
    for (const auto& w : writes) {
        if (!w.second) {
            PSIA1LOG(LOG_LEVEL_INFO, "XML doc generate error!\n");
            return RET_CAMAPI_RESPONSE_ERROR;
        }
        if ((ret = kit::PutXmlDoc(*this, w.first, w.second.get(), 10)) != 0) {
            PSIA1LOG(LOG_LEVEL_INFO, "Set parameter faild %d\n", ret);
            return ret;
        }
    }
    return 0;
}

int HIKVISIONAPI::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sens = params.find(1);
    if (sens == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int32_t s = TextToInt(sens->second);
    const char* const key = "MotionDetection/MotionDetectionRegionList/sensitivityLevel";
    std::string current;
    const int ret = GetParam(kPsia1Motion, key, current);
    if (ret != 0 || s < 0) {
        return ret;
    }
    const std::string level = std::to_string(s >= 80 ? 5 : s / 20 + 1);
    return level == current ? 0 : SetParam(kPsia1Motion, key, level);
}

int HIKVISIONAPI::SetAudio(int codec)
{
    const std::string path = kPsia1Channels + m_Channel;
    const char* const kEnabled = "StreamingChannel/Audio/enabled";
    const char* const kCompression = "StreamingChannel/Audio/audioCompressionType";
    KeyMap stream{{kEnabled, ""}, {kCompression, ""}};
    int ret = GetParams(path, stream);
    if (ret != 0) {
        PSIA1LOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    if (codec != 2) {
        PSIA1LOG(LOG_LEVEL_INFO, "Incorrect audio codec. (%d)\n", codec);
        return RET_CAMAPI_INVALID_PARAM;
    }
    bool blChanged = Psia1Want(stream, kCompression, "G.711ulaw");
    blChanged |= Psia1Want(stream, kEnabled, "true");
    if (blChanged) {
        if ((ret = SetParams(path, stream)) != 0) {
            PSIA1LOG(LOG_LEVEL_INFO, "Set parameter faild %d\n", ret);
            return ret;
        }
        kit::WaitAfterChange(2)();
    }
    std::string input;
    if ((ret = GetParam(path, "StreamingChannel/Audio/audioInputChannelID", input)) != 0) {
        PSIA1LOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    const std::string audioPath = "/Audio/channels/" + input;
    KeyMap audio{{"AudioChannel/enabled", ""}, {"AudioChannel/audioMode", ""}, {"AudioChannel/microphoneEnabled", ""}};
    if ((ret = GetParams(audioPath, audio)) != 0) {
        PSIA1LOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    blChanged = Psia1Want(audio, "AudioChannel/enabled", "true");
    blChanged |= Psia1Want(audio, "AudioChannel/microphoneEnabled", "true");
    if (!blChanged) {
        return 0;
    }
    if ((ret = SetParams(audioPath, audio)) != 0) {
        PSIA1LOG(LOG_LEVEL_INFO, "Set parameter faild %d\n", ret);
        return ret;
    }
    kit::WaitAfterChange(2)();
    return 0;
}
