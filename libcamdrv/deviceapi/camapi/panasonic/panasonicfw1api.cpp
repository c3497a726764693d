// The nph driver of one Panasonic firmware generation: its row and its differences.
#include "deviceapi/camapi/panasonic/panasonicfw1api.h"

#include "deviceapi/factory/driverregistry.h"

OW_DRIVER(panasonicfw1, PanaFw1API, NewCommonForm);

namespace {

const PanaNphTraits kPanaFw1APITraits = {
    "PresetName",  // preset name group
    true,  // connection test by a still under TEST_CONN_BY_GETTING_SNAPSHOT
    false,  // connection test needs the "Format" line
    false,  // a missing key reads as ""
    false,  // group writes by POST
    false,  // motion levels held to 20
    false,  // the MJPEG path names the frame rate
    false,  // MPEG-4 over RTSP
    false,  // H.264 over RTSP
    false,  // SNAPSHOT_LOW_RESO rule
    0,  // stream settings written (0 none, 1 per stream, 2 profile with limits, 3 profile with codec)
    "",  // privacy mode released first on this model
};

}  // namespace

PanaFw1API::PanaFw1API(const std::string& host, int port, const std::string& user, const std::string& password,
       const std::string& channel, const DeviceCap& cap)
    : PanaNphAPI(host, port, user, password, channel, cap, kPanaFw1APITraits)
{
}
