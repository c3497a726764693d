// The lent driver as detectors use it: the detectors of a camera run on their own threads and
// share one driver object, which takes no lock of its own. Every call a detector makes into it
// goes through its LentDriver, which holds the one lock of that driver object (process-wide,
// one per driver, gone when the last detector using the driver is gone).
//
//   detkit::LentDriver m_Driver{pDeviceAPI};
//   std::string path; int port = 0;
//   if (m_Driver.DetPathPort(vdoType, stmType, path, port) != 0) ...
//   m_Driver.Call([&](DeviceAPI& d) { return d.GetPathPort(path, port); });
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

class CamMediatorHandler;
class DeviceAPI;

namespace detkit {

class LentDriver {
public:
    explicit LentDriver(DeviceAPI* driver);
    ~LentDriver();
    LentDriver(const LentDriver&) = delete;
    LentDriver& operator=(const LentDriver&) = delete;

    bool IsValid() const { return m_Driver != nullptr; }

    // SetDetVdoStmType and GetDetPathPort as one step: no other detector of the driver sets
    // its own stream type in between. The driver's result (-1 without a driver).
    int DetPathPort(int vdoType, int stmType, std::string& path, int& port);
    // DetPathPort for the camera's detection stream: the video and stream type the camera
    // mediator gives (ids 10 and 11).
    int StreamPathPort(CamMediatorHandler& mediator, std::string& path, int& port);

    // Runs fn(driver) under the driver's lock; `none` when there is no driver.
    template <class Fn, class R>
    R Call(Fn fn, R none)
    {
        if (m_Driver == nullptr) {
            return none;
        }
        std::lock_guard<std::mutex> lock(*m_Lock);
        return fn(*m_Driver);
    }
    template <class Fn>
    int Call(Fn fn)
    {
        return Call(fn, -1);
    }

    // Drivers that have a lock now (tests check none is left).
    static std::size_t LockCount();

private:
    DeviceAPI* m_Driver;
    std::shared_ptr<std::mutex> m_Lock;
};

}  // namespace detkit
