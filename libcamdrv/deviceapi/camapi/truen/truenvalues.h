// Truen camera codes of the recorder's values, and the per-stream key names.
#pragma once

#include <string>

namespace kit {
class ValueMap;
}

namespace truen {

extern const kit::ValueMap kCodec;
extern const kit::ValueMap kBitrateMode;
extern const kit::ValueMap kAudioCodec;
extern const kit::ValueMap kTvStandard;
// Recorder texts to camera codes (empty for a text the table lacks).
std::string QualityCode(const std::string& quality);
std::string ResolutionCode(const std::string& reso);
std::string FrameRateCode(const std::string& fps);
std::string InputFormatCode(const std::string& fov);
// The key of base name `base` for stream `stmNo` (1 to 4; "" otherwise).
std::string StreamKey(const std::string& base, int stmNo);
// The enable key of stream 2 to 4 ("" otherwise).
std::string StreamEnableKey(int stmNo);

}  // namespace truen
