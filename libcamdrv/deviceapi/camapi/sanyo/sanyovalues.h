// Sanyo HD camera codes of the recorder's texts, shared by the HD drivers.
#pragma once

namespace kit {
class ValueMap;
}

namespace sanyo {

extern const kit::ValueMap kQuality;
extern const kit::ValueMap kMjpegReso;
extern const kit::ValueMap kH264Reso;
extern const kit::ValueMap kH264Fps;
extern const kit::ValueMap kMjpegFps;

}  // namespace sanyo
