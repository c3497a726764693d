// The shared-detector registry: per camera, the detector that owns the camera's event channel
// and the detectors registered under their detection types, which the owner serves. Keyed by
// camera id, so the detectors of two cameras in one process never meet. One process-wide
// mutex guards it; every read, lookup and walk holds it.
#pragma once

#include <cstddef>
#include <functional>

class DeviceDetector;

namespace SharedDetRegistry {

// Makes `det` the owner of the camera's channel when it has none (true), else registers it
// under the type unless the type already has a detector (false).
bool Join(int camId, int detType, DeviceDetector* det);
// Removes what `det` holds: its own registration, or its ownership. Nothing else.
void Leave(int camId, int detType, const DeviceDetector* det);
bool HasOwner(int camId);
bool IsOwner(int camId, const DeviceDetector* det);
bool IsRegistered(int camId, int detType, const DeviceDetector* det);
// Visits the detectors registered on one camera, in type order, with the lock held. `fn` may
// read the registry again; it must not make or destroy detectors.
void ForEach(int camId, const std::function<void(DeviceDetector&)>& fn);
// Totals over every camera (tests check the registry is left empty).
std::size_t OwnerCount();
std::size_t MemberCount();

}  // namespace SharedDetRegistry
