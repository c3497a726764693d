#include "detkit/lentdriver.h"

#include <map>

#include "deviceapi/deviceapi.h"
#include "dphandlerbase.h"

namespace detkit {

namespace {

// Driver -> its lock, held weakly: the lock lives while a LentDriver of the driver does.
std::mutex g_LocksMutex;

std::map<const DeviceAPI*, std::weak_ptr<std::mutex>>& Locks()
{
    static std::map<const DeviceAPI*, std::weak_ptr<std::mutex>> s_Locks;
    return s_Locks;
}

}  // namespace

LentDriver::LentDriver(DeviceAPI* driver) : m_Driver(driver)
{
    if (driver == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> lock(g_LocksMutex);
    std::weak_ptr<std::mutex>& slot = Locks()[driver];
    m_Lock = slot.lock();
    if (!m_Lock) {
        m_Lock = std::make_shared<std::mutex>();
        slot = m_Lock;
    }
}

LentDriver::~LentDriver()
{
    if (m_Driver == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> lock(g_LocksMutex);
    m_Lock.reset();
    const auto it = Locks().find(m_Driver);
    if (it != Locks().end() && it->second.expired()) {
        Locks().erase(it);
    }
}

int LentDriver::DetPathPort(int vdoType, int stmType, std::string& path, int& port)
{
    return Call([&](DeviceAPI& d) {
        d.SetDetVdoStmType(vdoType, stmType);
        return d.GetDetPathPort(path, port);
    });
}

int LentDriver::StreamPathPort(CamMediatorHandler& mediator, std::string& path, int& port)
{
    return DetPathPort(mediator.GetDetVdoType(), mediator.GetDetStmType(), path, port);
}

std::size_t LentDriver::LockCount()
{
    std::lock_guard<std::mutex> lock(g_LocksMutex);
    return Locks().size();
}

}  // namespace detkit
