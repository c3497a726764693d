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
};

}  // namespace

PanaFw1API::PanaFw1API(const std::string& host, int port, const std::string& user, const std::string& password,
       const std::string& channel, const DeviceCap& cap)
    : PanaNphAPI(host, port, user, password, channel, cap, kPanaFw1APITraits)
{
}
