// The shared-detector registry: per camera, the detector that owns the camera's event channel
// and the detectors registered under their detection types, which the owner serves. Keyed by
// camera id, so the detectors of two cameras in one process never meet. One process-wide
// mutex guards it; every read, lookup and change holds it, and nothing else runs under it: it
// is the last lock any path takes (a detector's own m_Mutex comes before it, never after).
#pragma once

#include <cstddef>
#include <functional>

class DeviceDetector;

namespace SharedDetRegistry {

// Makes `det` the owner of the camera's channel when it has none (true), else registers it
// under the type unless the type already has a detector (false).
bool Join(int camId, int detType, DeviceDetector* det);
// Removes what `det` holds: its own registration, or its ownership. Nothing else. A registered
// detector that a walk is serving is removed at once and the call returns once that walk has
// finished with it; a detector must therefore not leave from inside a walk.
void Leave(int camId, int detType, const DeviceDetector* det);
bool HasOwner(int camId);
bool IsOwner(int camId, const DeviceDetector* det);
bool IsRegistered(int camId, int detType, const DeviceDetector* det);
// Visits the detectors registered on one camera when the walk begins, in type order, skipping
// any that left since. `fn` runs without the registry's lock, so it may take the visited
// detector's m_Mutex and read the registry again; it must not make or destroy detectors.
void ForEach(int camId, const std::function<void(DeviceDetector&)>& fn);
// Totals over every camera (tests check the registry is left empty).
std::size_t OwnerCount();
std::size_t MemberCount();

}  // namespace SharedDetRegistry
