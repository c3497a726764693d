// The factory's probes: "general" (seven candidates at once, then ONVIF) and "dlinkgeneric"
// (four candidates one after the other). Candidates are taken from the registry by name; a
// name without a row is skipped.
#include <exception>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "deviceapi/factory/deviceapifactory.h"
#include "capmodel/devicecap.h"
#include "owclock.h"
#include "owdebuglog.h"

namespace {

using CapList = std::list<std::map<std::string, std::string>>;

// One task of the general probe. It owns copies of everything it reads, so that a task the
// probe stopped waiting for can finish on its own and delete its driver.
struct ProbeTask {
    ProbeTask(const std::string& n, DriverMaker m, const DriverArgs& a, const ApiNameRegistry& r)
        : name(n), make(m), args(a), cap(*a.cap), registry(r.Rows())
    {
        args.cap = &cap;
    }

    void Run()
    {
        DeviceAPI* api = nullptr;
        std::exception_ptr err;
        try {
            api = TryAPIWithCap(name.c_str(), make, args, registry);
        } catch (...) {
            err = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(mutex);
        if (abandoned) {
            delete api;
            return;
        }
        result = api;
        error = err;
        done = true;
    }

    std::string name;
    DriverMaker make;
    DriverArgs args;
    DeviceCap cap;
    ApiNameRegistry registry;
    std::thread thread;
    std::mutex mutex;
    bool done = false;
    bool abandoned = false;
    DeviceAPI* result = nullptr;
    std::exception_ptr error;
};

bool IsDone(ProbeTask& task)
{
    std::lock_guard<std::mutex> lock(task.mutex);
    return task.done;
}

// Waits for the task until the deadline; false when it did not end in time.
bool WaitTask(ProbeTask& task, int64_t deadlineMs)
{
    while (!IsDone(task)) {
        if (OWClock::MonotonicMs() >= deadlineMs) {
            return false;
        }
        OWClock::SleepMs(5);
    }
    return true;
}

// Joins an ended task; a task that has not ended is left to delete its own driver.
void Finish(std::shared_ptr<ProbeTask>& task)
{
    if (!task->thread.joinable()) {
        return;
    }
    bool blEnded = false;
    {
        std::lock_guard<std::mutex> lock(task->mutex);
        blEnded = task->done;
        if (!blEnded) {
            task->abandoned = true;
        }
    }
    if (blEnded) {
        task->thread.join();
    } else {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_NOTICE, "Stop waiting for %s API.\n", task->name.c_str());
        task->thread.detach();
    }
}

}  // namespace

DeviceAPI* TryAPI(const char* name, DriverMaker make, const DriverArgs& args, const ApiNameRegistry& registry)
{
    OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "Try %s API.\n", name);
    std::unique_ptr<DeviceAPI> api(make(args, registry));
    if (!api) {
        return nullptr;
    }
    const int ret = api->TestConn();
    if (ret != RET_CAMAPI_SUCCESS && ret != RET_CAMAPI_UNAUTHORIZED) {
        return nullptr;
    }
    return api.release();
}

DeviceAPI* TryAPIWithCap(const char* name, DriverMaker make, const DriverArgs& args, const ApiNameRegistry& registry)
{
    int capRet = RET_CAMAPI_FAIL;
    {
        std::unique_ptr<DeviceAPI> probe(TryAPI(name, make, args, registry));
        if (!probe) {
            return nullptr;
        }
        CapList sections;
        capRet = probe->GetCapability(sections);
    }
    // The driver handed on is never the one that ran the probe requests.
    return capRet == RET_CAMAPI_SUCCESS ? make(args, registry) : nullptr;
}

const std::vector<std::string>& GeneralProbeCandidates()
{
    static const std::vector<std::string> s_Names = {"dahua", "hikvisionv3", "axisv5", "bosch",
                                                     "dlinknipcav3", "sunell", "hunt"};
    return s_Names;
}

const std::vector<std::string>& DLinkGenericProbeCandidates()
{
    static const std::vector<std::string> s_Names = {"dlinknipcav3", "sunell", "hunt", "onvif"};
    return s_Names;
}

OW_DRIVER_ROW(dlinkgeneric, "dlinkgeneric", &RunDLinkGenericProbe);
OW_DRIVER_ROW(general, "general", &RunGeneralProbe);

DeviceAPI* RunDLinkGenericProbe(const DriverArgs& args, const ApiNameRegistry& registry)
{
    for (const std::string& name : DLinkGenericProbeCandidates()) {
        const DriverMaker make = registry.Find(name);
        if (!make) {
            continue;
        }
        if (DeviceAPI* api = TryAPI(name.c_str(), make, args, registry)) {
            return api;
        }
    }
    return nullptr;
}

DeviceAPI* RunGeneralProbe(const DriverArgs& args, const ApiNameRegistry& registry)
{
    std::vector<std::shared_ptr<ProbeTask>> tasks;
    std::exception_ptr startError;
    for (const std::string& name : GeneralProbeCandidates()) {
        const DriverMaker make = registry.Find(name);
        if (!make) {
            continue;
        }
        auto task = std::make_shared<ProbeTask>(name, make, args, registry);
        try {
            task->thread = std::thread([task] { task->Run(); });
        } catch (...) {
            startError = std::current_exception();
            break;
        }
        tasks.push_back(task);
    }

    const int64_t deadlineMs = OWClock::MonotonicMs() + kGeneralProbeBudgetMs;
    DeviceAPI* winner = nullptr;
    std::exception_ptr error = startError;
    for (auto& task : tasks) {
        if (!WaitTask(*task, deadlineMs)) {
            continue;  // left to end on its own
        }
        std::lock_guard<std::mutex> lock(task->mutex);
        if (!winner && !error && task->error) {
            error = task->error;
        }
        if (task->result && !winner && !error) {
            winner = task->result;
        } else {
            delete task->result;
        }
        task->result = nullptr;
    }
    for (auto& task : tasks) {
        Finish(task);
    }
    if (error) {
        delete winner;
        std::rethrow_exception(error);
    }
    if (winner) {
        return winner;
    }

    const DriverMaker onvif = registry.Find("onvif");
    if (!onvif) {
        return nullptr;
    }
    return TryAPIWithCap("onvif", onvif, args, registry);
}
