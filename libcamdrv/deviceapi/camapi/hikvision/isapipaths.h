// The document paths and element key paths that several jobs of the ISAPI driver read and write.
#pragma once

#include <string>

namespace isapipath {

// Followed by the streaming-channel id (and a sub-document such as "/capabilities").
inline constexpr char kStreamingChannels[] = "/ISAPI/Streaming/channels/";

// The device's capability document and its clock settings.
inline constexpr char kSystemCapabilities[] = "/ISAPI/System/capabilities";
inline constexpr char kSystemTime[] = "/ISAPI/System/time";

inline std::string StreamingChannel(int id)
{
    return kStreamingChannels + std::to_string(id);
}

// The elements of a streaming-channel document.

inline constexpr char kStmEnabled[] = "StreamingChannel/Video/enabled";
inline constexpr char kStmCodec[] = "StreamingChannel/Video/videoCodecType";
inline constexpr char kStmSnapType[] = "StreamingChannel/Video/snapShotImageType";
inline constexpr char kStmWidth[] = "StreamingChannel/Video/videoResolutionWidth";
inline constexpr char kStmHeight[] = "StreamingChannel/Video/videoResolutionHeight";
inline constexpr char kStmCtrlType[] = "StreamingChannel/Video/videoQualityControlType";
inline constexpr char kStmCbr[] = "StreamingChannel/Video/constantBitRate";
inline constexpr char kStmQuality[] = "StreamingChannel/Video/fixedQuality";
inline constexpr char kStmMaxFps[] = "StreamingChannel/Video/maxFrameRate";
inline constexpr char kStmKeyFrame[] = "StreamingChannel/Video/keyFrameInterval";
inline constexpr char kStmGov[] = "StreamingChannel/Video/GovLength";
inline constexpr char kStmSelfExtGov[] = "StreamingChannel/Video/Extensions/selfExt/GovLength";
inline constexpr char kStmVbrUpper[] = "StreamingChannel/Video/vbrUpperCap";
inline constexpr char kStmVbrAverage[] = "StreamingChannel/Video/vbrAverageCap";
inline constexpr char kStmLbr[] = "StreamingChannel/Video/LBREnabled";
inline constexpr char kStmSmartCodec[] = "StreamingChannel/Video/SmartCodec/enabled";

}  // namespace isapipath
