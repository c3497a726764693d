#include "core/shareddetregistry.h"

#include <climits>
#include <condition_variable>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Guards the maps and the use counts, and nothing else: it is the innermost lock of the
// detectors. No detector code runs under it, so a detector that holds its own m_Mutex may ask
// the registry while an owner's walk serves that detector (which then takes the detector's
// m_Mutex): one order, m_Mutex before this lock, on every path. Statically initialised.
std::mutex g_SharedDetMutex;
// Signalled when a walk puts down a detector it was serving.
std::condition_variable g_SharedDetUseDone;

struct Registry {
    std::map<int, const DeviceDetector*> owners;                    // camera id -> owner
    std::map<std::pair<int, int>, DeviceDetector*> members;         // (camera id, type) -> detector
    std::map<const DeviceDetector*, int> inUse;                     // detector -> walks serving it now
};

Registry& TheRegistry()
{
    static Registry s_Registry;
    return s_Registry;
}

bool IsStillMember(const Registry& r, int camId, int detType, const DeviceDetector* det)
{
    const auto member = r.members.find(std::make_pair(camId, detType));
    return member != r.members.end() && member->second == det;
}

}  // namespace

namespace SharedDetRegistry {

bool Join(int camId, int detType, DeviceDetector* det)
{
    std::lock_guard<std::mutex> lock(g_SharedDetMutex);
    Registry& r = TheRegistry();
    if (r.owners.emplace(camId, det).second) {
        return true;
    }
    r.members.emplace(std::make_pair(camId, detType), det);
    return false;
}

void Leave(int camId, int detType, const DeviceDetector* det)
{
    std::unique_lock<std::mutex> lock(g_SharedDetMutex);
    Registry& r = TheRegistry();
    const auto member = r.members.find(std::make_pair(camId, detType));
    if (member != r.members.end() && member->second == det) {
        r.members.erase(member);
        // A walk that is serving the detector finishes with it first; later walks skip it.
        g_SharedDetUseDone.wait(lock, [&r, det] { return r.inUse.count(det) == 0; });
        return;
    }
    const auto owner = r.owners.find(camId);
    if (owner != r.owners.end() && owner->second == det) {
        r.owners.erase(owner);
    }
}

bool HasOwner(int camId)
{
    std::lock_guard<std::mutex> lock(g_SharedDetMutex);
    return TheRegistry().owners.count(camId) != 0;
}

bool IsOwner(int camId, const DeviceDetector* det)
{
    std::lock_guard<std::mutex> lock(g_SharedDetMutex);
    const Registry& r = TheRegistry();
    const auto owner = r.owners.find(camId);
    return owner != r.owners.end() && owner->second == det;
}

bool IsRegistered(int camId, int detType, const DeviceDetector* det)
{
    std::lock_guard<std::mutex> lock(g_SharedDetMutex);
    return IsStillMember(TheRegistry(), camId, detType, det);
}

void ForEach(int camId, const std::function<void(DeviceDetector&)>& fn)
{
    std::vector<std::pair<int, DeviceDetector*>> members;
    {
        std::lock_guard<std::mutex> lock(g_SharedDetMutex);
        const Registry& r = TheRegistry();
        for (auto it = r.members.lower_bound(std::make_pair(camId, INT_MIN));
             it != r.members.end() && it->first.first == camId; ++it) {
            members.emplace_back(it->first.second, it->second);
        }
    }
    for (const auto& member : members) {
        DeviceDetector* const det = member.second;
        {
            std::lock_guard<std::mutex> lock(g_SharedDetMutex);
            Registry& r = TheRegistry();
            if (!IsStillMember(r, camId, member.first, det)) {
                continue;  // left since the walk began
            }
            ++r.inUse[det];
        }
        // Released also when `fn` throws.
        struct PutDown {
            DeviceDetector* det;
            ~PutDown()
            {
                std::lock_guard<std::mutex> lock(g_SharedDetMutex);
                Registry& r = TheRegistry();
                const auto use = r.inUse.find(det);
                if (use != r.inUse.end() && --use->second == 0) {
                    r.inUse.erase(use);
                }
                g_SharedDetUseDone.notify_all();
            }
        } putDown{det};
        fn(*det);
    }
}

std::size_t OwnerCount()
{
    std::lock_guard<std::mutex> lock(g_SharedDetMutex);
    return TheRegistry().owners.size();
}

std::size_t MemberCount()
{
    std::lock_guard<std::mutex> lock(g_SharedDetMutex);
    return TheRegistry().members.size();
}

}  // namespace SharedDetRegistry
