#include "core/shareddetregistry.h"

#include <climits>
#include <map>
#include <mutex>
#include <utility>

namespace {

// Statically initialised. Recursive: a detector served during a walk may ask the registry
// again on the same thread (HasSharedDet, IsSharedMember) without locking itself out.
std::recursive_mutex g_SharedDetMutex;

struct Registry {
    std::map<int, const DeviceDetector*> owners;                    // camera id -> owner
    std::map<std::pair<int, int>, DeviceDetector*> members;         // (camera id, type) -> detector
};

Registry& TheRegistry()
{
    static Registry s_Registry;
    return s_Registry;
}

}  // namespace

namespace SharedDetRegistry {

bool Join(int camId, int detType, DeviceDetector* det)
{
    std::lock_guard<std::recursive_mutex> lock(g_SharedDetMutex);
    Registry& r = TheRegistry();
    if (r.owners.emplace(camId, det).second) {
        return true;
    }
    r.members.emplace(std::make_pair(camId, detType), det);
    return false;
}

void Leave(int camId, int detType, const DeviceDetector* det)
{
    std::lock_guard<std::recursive_mutex> lock(g_SharedDetMutex);
    Registry& r = TheRegistry();
    const auto member = r.members.find(std::make_pair(camId, detType));
    if (member != r.members.end() && member->second == det) {
        r.members.erase(member);
        return;
    }
    const auto owner = r.owners.find(camId);
    if (owner != r.owners.end() && owner->second == det) {
        r.owners.erase(owner);
    }
}

bool HasOwner(int camId)
{
    std::lock_guard<std::recursive_mutex> lock(g_SharedDetMutex);
    return TheRegistry().owners.count(camId) != 0;
}

bool IsOwner(int camId, const DeviceDetector* det)
{
    std::lock_guard<std::recursive_mutex> lock(g_SharedDetMutex);
    const Registry& r = TheRegistry();
    const auto owner = r.owners.find(camId);
    return owner != r.owners.end() && owner->second == det;
}

bool IsRegistered(int camId, int detType, const DeviceDetector* det)
{
    std::lock_guard<std::recursive_mutex> lock(g_SharedDetMutex);
    const Registry& r = TheRegistry();
    const auto member = r.members.find(std::make_pair(camId, detType));
    return member != r.members.end() && member->second == det;
}

void ForEach(int camId, const std::function<void(DeviceDetector&)>& fn)
{
    std::lock_guard<std::recursive_mutex> lock(g_SharedDetMutex);
    const Registry& r = TheRegistry();
    for (auto it = r.members.lower_bound(std::make_pair(camId, INT_MIN));
         it != r.members.end() && it->first.first == camId; ++it) {
        fn(*it->second);
    }
}

std::size_t OwnerCount()
{
    std::lock_guard<std::recursive_mutex> lock(g_SharedDetMutex);
    return TheRegistry().owners.size();
}

std::size_t MemberCount()
{
    std::lock_guard<std::recursive_mutex> lock(g_SharedDetMutex);
    return TheRegistry().members.size();
}

}  // namespace SharedDetRegistry
