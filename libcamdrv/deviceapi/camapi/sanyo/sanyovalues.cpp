#include "deviceapi/camapi/sanyo/sanyovalues.h"

#include "deviceapi/kit/valuemap.h"

namespace sanyo {

const kit::ValueMap kQuality = kit::ValueMap::Texts({{"1", "0"}, {"2", "1"}, {"3", "2"}, {"4", "3"}, {"5", "4"}});
const kit::ValueMap kMjpegReso =
    kit::ValueMap::Texts({{"640x360", "0"}, {"1024x576", "1"}, {"1280x720", "2"}, {"1920x1080", "3"}});
const kit::ValueMap kH264Reso =
    kit::ValueMap::Texts({{"320x180", "0"}, {"640x360", "1"}, {"1280x720", "2"}, {"1920x1080", "3"}});
const kit::ValueMap kH264Fps = kit::ValueMap::Texts({{"5", "0"}, {"10", "1"}, {"15", "2"}, {"30", "3"}});
const kit::ValueMap kMjpegFps =
    kit::ValueMap::Texts({{"1", "3"}, {"3", "4"}, {"5", "5"}, {"10", "6"}, {"15", "7"}, {"30", "8"}});

}  // namespace sanyo
