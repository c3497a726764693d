// The simulated camera's one quirk: its encoders take up to 30 frames a second, but the
// camera settles on at most 25, as a sensor limited to 25 would.
#pragma once

#include "onvifcammodel.h"

namespace owsim {

const int kOfferedFps = 30;
const int kKeptFps = 25;

// Lets every encoder accept the offered rate.
inline void OfferFrameRates(owtest::OnvifCameraModel& cam)
{
    std::vector<owtest::OnvifModelEncoder> encs = cam.Encoders();
    for (owtest::OnvifModelEncoder& e : encs) {
        for (owtest::OnvifModelCodecOptions& o : e.options) {
            o.frameRateMax = std::max(o.frameRateMax, kOfferedFps);
        }
    }
    cam.SetEncoders(encs);
}

// The camera settling: encoders set above the kept rate drop to it. True when one changed.
inline bool SettleFrameRates(owtest::OnvifCameraModel& cam)
{
    std::vector<owtest::OnvifModelEncoder> encs = cam.Encoders();
    bool changed = false;
    for (owtest::OnvifModelEncoder& e : encs) {
        if (e.frameRate > kKeptFps) {
            e.frameRate = kKeptFps;
            changed = true;
        }
    }
    if (changed) {
        cam.SetEncoders(encs);
    }
    return changed;
}

}  // namespace owsim
