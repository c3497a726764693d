// The nph driver of one Panasonic firmware generation: its row and its differences.
#include "deviceapi/camapi/panasonic/panasonicfw4api.h"

#include "deviceapi/factory/driverregistry.h"

OW_DRIVER(panasonicfw4, PanaFw4API, NewCommonForm);

namespace {

const PanaNphTraits kPanaFw4APITraits = {
    "PresetNamePos",  // preset name group
    false,  // connection test by a still under TEST_CONN_BY_GETTING_SNAPSHOT
    true,  // connection test needs the "Format" line
    true,  // a missing key reads as ""
    true,  // group writes by POST
    true,  // motion levels held to 20
    true,  // the MJPEG path names the frame rate
    true,  // MPEG-4 over RTSP
    false,  // H.264 over RTSP
    false,  // SNAPSHOT_LOW_RESO rule
    2,  // stream settings written (0 none, 1 per stream, 2 profile with limits, 3 profile with codec)
    "BL-C210",  // privacy mode released first on this model
};

}  // namespace

PanaFw4API::PanaFw4API(const std::string& host, int port, const std::string& user, const std::string& password,
       const std::string& channel, const DeviceCap& cap)
    : PanaNphAPI(host, port, user, password, channel, cap, kPanaFw4APITraits)
{
}
