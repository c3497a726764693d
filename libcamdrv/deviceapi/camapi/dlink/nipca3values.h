// The NIPCA generation 3 value encodings that several jobs of the driver share: quality
// levels, bit rates and the web codec form's texts.
#pragma once

#include <string>

namespace nipca3 {

// The recorder's bit-rate control of a constant bit rate.
const int kNipca3CbrCtrl = 2;

// The recorder's quality level "1" to "5" as a number, 0 for any other text.
int Nipca3QualityLevel(const std::string& level);
// "Standard", "Good" or "Excellent"; "" outside the levels.
std::string Nipca3QualityText(const std::string& level);
// The level's value in the row of the quirk flag ("QUALITY_V2" ... "QUALITY_V6", "" the default row).
std::string Nipca3QualityValue(const std::string& row, const std::string& level);
// CBR kbps of the video page: "64K" ... "8M" ("1M" 1000 kbps); "" for an unlisted rate.
std::string Nipca3PageBitrate(int kbps);
// The web codec form: bit rate ("1M" 1024 kbps), quality mode, quality text, recorder level.
std::string GetWebBitrate(const std::string& kbps);
std::string GetWebQualMode(const std::string& mode);
std::string GetWebQuality(const std::string& quality);
std::string Nipca3WebQualityOfLevel(const std::string& level);
// The recorder's video type of a camera codec name, 0 for an unknown one.
int Nipca3CodecType(const std::string& codec);
// "16:9" or "4:3", whichever the width and height come closer to ("4:3" for a tie or no height).
std::string GetAspectRatioByReso(const std::string& reso);
// The aspect ratio of a field of view: the text before an at sign.
std::string GetFovAspectRatio(const std::string& fov);

}  // namespace nipca3
