// The own camera's vocabularies as value maps of the recorder's codes and the camera's texts,
// each one table for the setters and the settings read-back alike.
#pragma once

#include "deviceapi/kit/valuemap.h"

namespace korv {

extern const kit::ValueMap kWhiteBalance;
extern const kit::ValueMap kExposure;  // "auto" and the rest read back as 6
extern const kit::ValueMap kDayNight;
extern const kit::ValueMap kNightType;
extern const kit::ValueMap kHybridEvents;  // bits of the hybrid night mode's events
extern const kit::ValueMap kDateFormat;
extern const kit::ValueMap kTimeFormat;  // the camera's number of hours as text
extern const kit::ValueMap kColor;
extern const kit::ValueMap kOsdPosition;
extern const kit::ValueMap kRotation;  // the camera's degrees as text
extern const kit::ValueMap kAudioCodec;
extern const kit::ValueMap kCodec;
extern const kit::ValueMap kBitrateMode;
extern const kit::ValueMap kMount;
extern const kit::ValueMap kEdgeEvents;  // edge-recording mode bits (bit 0 is continuous)

}  // namespace korv
