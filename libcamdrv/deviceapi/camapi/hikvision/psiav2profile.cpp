// HIKVISIONV2API: the stream profile. Each step reads the camera's values and writes only what
// differs, then waits for the camera to apply it.
#include "commonutils.h"
#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

const char* const kPsia2StmChannels = "/Streaming/channels/";
const char* const kPsia2StmTransport = "StreamingChannel/ControlProtocolList/ControlProtocol/streamingTransport";
const char* const kPsia2StmEnabled = "StreamingChannel/Video/enabled";
const char* const kPsia2StmCodec = "StreamingChannel/Video/videoCodecType";
const char* const kPsia2StmSnapType = "StreamingChannel/Video/snapShotImageType";
const char* const kPsia2StmWidth = "StreamingChannel/Video/videoResolutionWidth";
const char* const kPsia2StmHeight = "StreamingChannel/Video/videoResolutionHeight";
const char* const kPsia2StmCtrlType = "StreamingChannel/Video/videoQualityControlType";
const char* const kPsia2StmCbr = "StreamingChannel/Video/constantBitRate";
const char* const kPsia2StmQuality = "StreamingChannel/Video/fixedQuality";
const char* const kPsia2StmMaxFps = "StreamingChannel/Video/maxFrameRate";
const char* const kPsia2StmKeyFrame = "StreamingChannel/Video/keyFrameInterval";
const int kPsia2StmWaitSec = 5;

const kit::ValueMap kPsia2StmQualityMap =
    kit::ValueMap::Texts({{"1", "1"}, {"2", "20"}, {"3", "40"}, {"4", "80"}, {"5", "100"}});
const kit::ValueMap kPsia2StmCodecMap = kit::ValueMap::Texts({{"1", "MJPEG"}, {"2", "MPEG4"}, {"3", "H.264"}});
const kit::ValueMap kPsia2MountMap = kit::ValueMap::Texts({{"0", "ceiling"}, {"1", "wall"}, {"2", "desktop"}});

// The eleven streaming-channel elements, empty.
HIKVISIONV2API::KeyMap Psia2StmKeys()
{
    HIKVISIONV2API::KeyMap keys;
    for (const char* key : {kPsia2StmTransport, kPsia2StmEnabled, kPsia2StmCodec, kPsia2StmSnapType, kPsia2StmWidth,
                            kPsia2StmHeight, kPsia2StmCtrlType, kPsia2StmCbr, kPsia2StmQuality, kPsia2StmMaxFps,
                            kPsia2StmKeyFrame}) {
        keys[key] = "";
    }
    return keys;
}

// Sets the wanted text where it differs; true when it did.
bool Psia2StmWant(HIKVISIONV2API::KeyMap& keys, const std::string& key, const std::string& wanted)
{
    if (keys[key] == wanted) {
        return false;
    }
    keys[key] = wanted;
    return true;
}

void Psia2StmWait()
{
    kit::WaitAfterChange wait(kPsia2StmWaitSec);
    wait();
}

}  // namespace

std::string HIKVISIONV2API::FpsToMaxFrameRate(const std::string& fps)
{
    return std::to_string(static_cast<int64_t>(TextToInt(fps)) * 100);
}

int HIKVISIONV2API::SetFisheyeMode(int mountType)
{
    const char* const kPath = "/System/fisheye";
    KeyMap keys{{"FishEye/type", ""}, {"FishEye/streamingMode", ""}};
    int ret = GetParams(kPath, keys);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = Psia2StmWant(keys, "FishEye/type", kPsia2MountMap.TextToCam(std::to_string(mountType)));
    bool blMode = false;
    if (keys["FishEye/streamingMode"].empty()) {
        keys.erase("FishEye/streamingMode");
    } else if (Psia2StmWant(keys, "FishEye/streamingMode", "mode1")) {
        blChanged = blMode = true;
    }
    if (!blChanged) {
        return 0;
    }
    if ((ret = SetParams(kPath, keys)) != 0) {
        return ret;
    }
    if (blMode) {
        return RestartAndWait();
    }
    Psia2StmWait();
    return 0;
}

int HIKVISIONV2API::SetPowerLineFrequency(int tvStandard)
{
    const char* const kPath = "/Image/channels/1/powerLineFrequency";
    const char* const kKey = "powerLineFrequency/powerLineFrequencyMode";
    KeyMap keys{{kKey, ""}};
    int ret = GetParams(kPath, keys);
    if (ret != 0) {
        return ret;
    }
    if (!Psia2StmWant(keys, kKey, tvStandard == 1 ? "60hz" : "50hz")) {
        return 0;
    }
    if ((ret = SetParams(kPath, keys)) != 0) {
        return ret;
    }
    return RestartAndWait();
}

int HIKVISIONV2API::AdjustStreamsForQuirks(const STM_PROFILE& profile)
{
    if (profile.RecStm.StmNo != profile.LiveStm.StmNo) {
        return 0;
    }
    KeyMap keys = Psia2StmKeys();
    int ret = 0;
    if (m_DevCap.IsApiSpecified("MODIFY_STM1_RESO_FOR_FPS_LIMIT")) {
        const std::string path = std::string(kPsia2StmChannels) + "1";
        if ((ret = GetParams(path, keys)) != 0) {
            return ret;
        }
        if (TextToInt(keys[kPsia2StmWidth]) >= 1600) {
            keys[kPsia2StmWidth] = "1280";
            keys[kPsia2StmHeight] = "720";
            if ((ret = SetParams(path, keys)) != 0) {
                return ret;
            }
            Psia2StmWait();
        }
    }
    if (m_DevCap.IsApiSpecified("STM2_RESO_LOWER_THAN_STM1")) {
        const std::string other = profile.RecStm.StmNo == 1 ? "2" : "1";
        const std::string path = kPsia2StmChannels + other;
        if ((ret = GetParams(path, keys)) != 0) {
            return ret;
        }
        const std::string& width = keys[kPsia2StmWidth];
        const bool blRaise = other == "1" && width == "640";
        const bool blLower = other == "2" && width == "704";
        if (blRaise || blLower) {
            keys[kPsia2StmWidth] = blRaise ? "1280" : "320";
            keys[kPsia2StmHeight] = blRaise ? "720" : "240";
            if ((ret = SetParams(path, keys)) != 0) {
                return ret;
            }
            Psia2StmWait();
        }
    }
    return 0;
}

int HIKVISIONV2API::AlignMainStreamCodec(int vdoType)
{
    const std::string path =
        kPsia2StmChannels + (m_DevCap.GetCamType() == 2 ? GetStreamingChannelId(1) : std::string("1"));
    std::string codec;
    int ret = GetParam(path, kPsia2StmCodec, codec);
    if (ret != 0) {
        return ret;
    }
    if (vdoType != VDO_TYPE_MPEG4 && vdoType != VDO_TYPE_H264) {
        return 0;
    }
    const std::string wanted = kPsia2StmCodecMap.TextToCam(std::to_string(vdoType));
    if (codec != wanted) {
        if ((ret = SetParam(path, kPsia2StmCodec, wanted)) != 0) {
            return ret;
        }
        Psia2StmWait();
    }
    return 0;
}

int HIKVISIONV2API::SetStreamingChannel(const STM_ELEMENT& stm, int number)
{
    const std::string path =
        kPsia2StmChannels + (m_DevCap.GetCamType() == 2 ? GetStreamingChannelId(number) : std::to_string(number));
    std::string width = DPCommonUtils::GetResoWidthStr(stm.Reso);
    std::string height = DPCommonUtils::GetResoHeightStr(stm.Reso);
    if (height == "1088") {
        height = "1080";
    }
    KeyMap keys = Psia2StmKeys();
    int ret = 0;
    if (number == 2 && (stm.VdoType == VDO_TYPE_MPEG4 || stm.VdoType == VDO_TYPE_H264) &&
        (ret = AlignMainStreamCodec(stm.VdoType)) != 0) {
        return ret;
    }
    if ((ret = GetParams(path, keys)) != 0) {
        return ret;
    }
    const std::string codec = kPsia2StmCodecMap.TextToCam(std::to_string(stm.VdoType));
    if (codec.empty()) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    bool blChanged = Psia2StmWant(keys, kPsia2StmCodec, codec);
    blChanged |= Psia2StmWant(keys, kPsia2StmTransport, "RTSP");
    blChanged |= Psia2StmWant(keys, kPsia2StmEnabled, "true");
    blChanged |= Psia2StmWant(keys, kPsia2StmSnapType, "JPEG");
    // An empty recorder text keeps the camera's value.
    if (!width.empty() && !height.empty()) {
        blChanged |= Psia2StmWant(keys, kPsia2StmWidth, width);
        blChanged |= Psia2StmWant(keys, kPsia2StmHeight, height);
    }
    if (!stm.Fps.empty()) {
        blChanged |= Psia2StmWant(keys, kPsia2StmMaxFps, FpsToMaxFrameRate(stm.Fps));
    }
    const int fps = TextToInt(stm.Fps);
    if (m_DevCap.IsApiSpecified("IFRAME_ATLEAST_TWO") && !stm.Fps.empty() && fps == 1) {
        blChanged |= Psia2StmWant(keys, kPsia2StmKeyFrame, "2");
    } else if (m_KeyFrameInterval >= 0 || !stm.Fps.empty()) {
        blChanged |= Psia2StmWant(keys, kPsia2StmKeyFrame, std::to_string(m_KeyFrameInterval >= 0 ? m_KeyFrameInterval : fps));
    }
    if (stm.BitrateCtrl == 2) {
        blChanged |= Psia2StmWant(keys, kPsia2StmCtrlType, "CBR");
        blChanged |= Psia2StmWant(keys, kPsia2StmCbr, std::to_string(stm.Cbr));
    } else {
        blChanged |= Psia2StmWant(keys, kPsia2StmCtrlType, "VBR");
        if (!stm.Quality.empty()) {
            blChanged |= Psia2StmWant(keys, kPsia2StmQuality, kPsia2StmQualityMap.TextToCam(stm.Quality));
        }
    }
    if (!blChanged) {
        return 0;
    }
    if ((ret = SetParams(path, keys)) != 0) {
        return ret;
    }
    Psia2StmWait();
    return 0;
}

int HIKVISIONV2API::SetStmProfile(STM_PROFILE& profile)
{
    const bool blViews = m_DevCap.GetNativeDewarpType() == 2;
    // Values outside the tables are refused before anything is read or written.
    if (kPsia2StmCodecMap.TextToCam(std::to_string(profile.VdoType)).empty()) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    for (const STM_SETTING* s : {&profile.RecStm, &profile.LiveStm, &profile.MobileStm}) {
        if (!s->Quality.empty() && kPsia2StmQualityMap.TextToCam(s->Quality).empty()) {
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    if (blViews && kPsia2MountMap.TextToCam(std::to_string(profile.MountType)).empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const STM_ELEMENT rec(0, profile);
    const STM_ELEMENT live(1, profile);
    const STM_ELEMENT mobile(2, profile);
    int ret = 0;
    int recNo = 0;
    int liveNo = 0;
    int mobileNo = 0;
    if (blViews) {
        if ((ret = SetFisheyeMode(profile.MountType)) != 0) {
            return ret;
        }
        recNo = liveNo = mobileNo = GetChannelIdByView(m_Channel, true);
    } else {
        recNo = rec.StmNo > 0 ? rec.StmNo : GetCamStreamIndex(profile.VdoType, rec.Reso);
        liveNo = live.StmNo > 0 ? live.StmNo : GetCamStreamIndex(profile.VdoType, live.Reso);
        mobileNo = mobile.StmNo > 0 ? mobile.StmNo : GetCamStreamIndex(profile.VdoType, mobile.Reso);
    }
    if (profile.TvStandard != 0 && (ret = SetPowerLineFrequency(profile.TvStandard)) != 0) {
        return ret;
    }
    if ((ret = AdjustStreamsForQuirks(profile)) != 0) {
        return ret;
    }
    if ((ret = SetStreamingChannel(rec, recNo)) != 0) {
        return ret;
    }
    if (liveNo != recNo && (ret = SetStreamingChannel(live, liveNo)) != 0) {
        return ret;
    }
    if (NeedSetMobileStm(profile) && (ret = SetStreamingChannel(mobile, mobileNo)) != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}
