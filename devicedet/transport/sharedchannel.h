// What the transport bases share: their log lines, and the camera's shared event channel as a
// transport sees it (the registry itself is core/shareddetregistry.h).
#pragma once

#include <pthread.h>

#include "core/devicedetector.h"
#include "core/mutexlock.h"
#include "owdebuglog.h"

// Detector messages: the device-detector category; the text begins with "Cam[%d]".
#define TRLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_DETECTOR, level, __VA_ARGS__)
// Set-up failures written to the general log without category or level (never filtered).
#define TRLOG_ALWAYS(...) \
    ((void)OWPrintf(OW_LOG, nullptr, nullptr, OWFileBaseName(__FILE__), __LINE__, __func__, __VA_ARGS__))

namespace dettransport {

// Whether the owner of the camera's event channel serves this detector's type: its detection
// loop then returns at once. The owner itself always reads the channel.
bool ServedByOwner(const DeviceDetector& det);

// The owner hands one message to every detector registered on its camera that is of the
// transport class T: `fn(T&)` for each, holding the owner's mutex and then the registry's.
// A detector that does not own the channel serves nobody.
template <class T, class Fn>
void ServeRegistered(DeviceDetector& owner, pthread_mutex_t& ownerMutex, Fn&& fn)
{
    if (!owner.IsSharedOwner()) {
        return;
    }
    MutexLock lock(ownerMutex);
    owner.ForEachSharedDet([&](DeviceDetector& det) {
        if (T* member = dynamic_cast<T*>(&det)) {
            fn(*member);
        }
    });
}

}  // namespace dettransport
