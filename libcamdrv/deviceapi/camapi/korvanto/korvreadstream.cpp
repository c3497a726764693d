// Settings read-back of the streaming and fisheye resources: audio, the video streams, smart
// codec, the mount and the view modes.
#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "capmodel/devicecap.h"
#include "deviceapi/camapi/korvanto/korvreadback.h"
#include "deviceapi/camapi/korvanto/korvvalues.h"
#include "utils/dputils.h"

namespace korv {

namespace {

// The recorder's quality level of a camera quality 0 .. 10: the highest qualities of levels
// "1" to "4" by video type; anything above is "5".
struct QualityRow {
    int vdoType;
    int upTo[4];
};
const QualityRow kQualityLevels[] = {
    {3, {2, 4, 6, 8}},  // H.264
    {6, {2, 4, 5, 7}},  // H.265
};
const char* const kOtherTypeQuality = "4";

std::string QualityLevel(int vdoType, int quality)
{
    const int q = std::min(std::max(quality, 0), 10);
    for (const QualityRow& row : kQualityLevels) {
        if (row.vdoType != vdoType) {
            continue;
        }
        for (int level = 0; level < 4; ++level) {
            if (q <= row.upTo[level]) {
                return std::to_string(level + 1);
            }
        }
        return "5";
    }
    return kOtherTypeQuality;
}

Json::Value StreamSettings(const Json::Value& video)
{
    Json::Value out(Json::objectValue);
    const int type = kCodec.ToRec(TextOf(Member(video, "codec")), 0);
    out["video_stream_video_type"] = type;
    out["video_stream_resolution"] = TextOf(Member(video, "resolution"));
    out["video_stream_fps"] = IntOf(Member(video, "fps"));
    out["video_stream_bitrate_control"] = kBitrateMode.ToRec(TextOf(Member(video, "bitrate_mode")), 0);
    out["video_stream_bitrate"] = IntOf(Member(video, "bitrate"));
    out["video_stream_quality"] = QualityLevel(type, IntOf(Member(video, "quality")));
    return out;
}

}  // namespace

void RetrieveStreamingSettings(Json::Value& streaming, const std::string& f, const DeviceCap& cap, Json::Value& s)
{
    const Json::Value& audio = Member(streaming, "audio");
    if (IsRetrieveRequested(f, "ado_type")) {
        s["ado_type"] = BoolOf(Member(audio, "mute")) ? 0 : kAudioCodec.ToRec(TextOf(Member(audio, "codec")), 0);
    }
    SetIfParamFound(f, s, "ado_denoise_enabled", BoolOf(Member(audio, "denoise_enabled")), audio, {"denoise_enabled"});
    SetIfParamFound(f, s, "ado_denoise_level", IntOf(Member(audio, "denoise_level")), audio, {"denoise_level"});
    SetIfParamFound(f, s, "ado_volume", IntOf(Member(audio, "volume")), audio, {"volume"});
    if (!IsRetrieveRequested(f, "video_stream_settings")) {
        return;
    }
    const Json::Value& video = Member(streaming, "video");
    Json::Value streams(Json::objectValue);
    for (int n = 1; n <= cap.GetMultiStmCnt(); ++n) {
        const std::string index = std::to_string(n - 1);
        streams[std::to_string(n)] =
            HasMember(video, index.c_str()) ? StreamSettings(video[index]) : Json::Value(Json::objectValue);
    }
    s["video_stream_settings"] = streams;
    if (HasMember(streaming, "smart_codec")) {
        s["smart_codec_level"] = TextOf(Member(streaming["smart_codec"], "level"));
    }
}

void RetrieveFisheyeSettings(Json::Value& fisheye, const std::string& f, const DeviceCap& cap, Json::Value& s)
{
    if (!IsRetrieveRequested(f, "video_stream_settings") || !HasMember(fisheye, "mount")) {
        return;
    }
    const int mount = kMount.ToRec(TextOf(fisheye["mount"]), 0);
    s["video_mount_type"] = mount;
    std::vector<std::string> views;
    for (int n = 0; n < cap.GetMultiStmCnt(); ++n) {
        const std::string index = std::to_string(n);
        if (!HasMember(fisheye, index.c_str())) {
            continue;
        }
        std::string view = TextOf(Member(fisheye[index], "ViewMode"));
        if (mount == 1 && view == "1P180") {
            view = "1P180Wall";
        }
        views.push_back(view);
    }
    if (static_cast<int>(views.size()) == cap.GetMultiStmCnt()) {
        s["video_fov"] = Iter2String(views.begin(), views.end(), "+");
    }
}

}  // namespace korv
