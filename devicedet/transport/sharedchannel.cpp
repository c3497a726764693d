#include "transport/sharedchannel.h"

namespace dettransport {

bool ServedByOwner(const DeviceDetector& det)
{
    if (det.GetDetType() == 0 || det.IsSharedOwner()) {
        return false;
    }
    bool served = false;
    det.ForEachSharedDet([&](DeviceDetector& member) {
        served = served || member.GetDetType() == det.GetDetType();
    });
    return served;
}

}  // namespace dettransport
