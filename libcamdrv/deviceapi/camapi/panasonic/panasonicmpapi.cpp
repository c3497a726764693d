// The nph driver of one Panasonic firmware generation: its row and its differences.
#include "deviceapi/camapi/panasonic/panasonicmpapi.h"

#include "deviceapi/factory/driverregistry.h"

OW_DRIVER(panasonicmp, PanaMPAPI, NewCommonForm);

namespace {

const PanaNphTraits kPanaMPAPITraits = {
    "PresetNamePos",  // preset name group
    false,  // connection test by a still under TEST_CONN_BY_GETTING_SNAPSHOT
    false,  // connection test needs the "Format" line
    true,  // a missing key reads as ""
    true,  // group writes by POST
    true,  // motion levels held to 20
    true,  // the MJPEG path names the frame rate
    true,  // MPEG-4 over RTSP
    true,  // H.264 over RTSP
    true,  // SNAPSHOT_LOW_RESO rule
    3,  // stream settings written (0 none, 1 per stream, 2 profile with limits, 3 profile with codec)
    "",  // privacy mode released first on this model
};

}  // namespace

PanaMPAPI::PanaMPAPI(const std::string& host, int port, const std::string& user, const std::string& password,
       const std::string& channel, const DeviceCap& cap)
    : PanaNphAPI(host, port, user, password, channel, cap, kPanaMPAPITraits)
{
}
