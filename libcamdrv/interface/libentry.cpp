// The exported entry points: thin forwards to the factory and the capability model.
#include "interface/libentry.h"

#include "deviceapi/factory/deviceapifactory.h"
#include "capmodel/devicecap.h"
#include "capmodel/devicecap_functable.h"
#include "interface/devapifunctable.h"
#include "owdebuglog.h"

namespace {

void DeleteObject(DPObjectBase*& object)
{
    delete object;
    object = nullptr;
}

}  // namespace

const MemFuncTable* GetDeviceCapFuncTable() { return DeviceCapFuncTable(); }
const MemFuncTable* GetStreamCapFuncTable() { return StreamCapFuncTable(); }
const MemFuncTable* GetDeviceAPIFuncTable() { return DeviceAPIFuncTable(); }

namespace {

// No exception leaves the library: one from a factory (memory, a reader over what a device or
// a file held) gives no object and a log line.
template <typename Make>
DPObjectBase* Guarded(const char* name, Make make)
{
    try {
        return make();
    } catch (const std::exception& e) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_ERROR, "%s failed with an exception: %s\n",
              name, e.what());
    }
    return nullptr;
}

}  // namespace

DPObjectBase* DeviceCapFactory() { return new DeviceCap(); }

DPObjectBase* DeviceCapFactory(std::string vendor, std::string model, std::string unused, std::string capPath)
{
    return Guarded("DeviceCapFactory", [&] { return new DeviceCap(vendor, model, unused, capPath); });
}

DPObjectBase* DeviceCapFactory(DPObjectBase* source)
{
    DeviceCap* cap = new DeviceCap();
    if (const DeviceCap* src = dynamic_cast<const DeviceCap*>(source)) {
        *cap = *src;
    }
    return cap;
}

void DeviceCapAssign(DPObjectBase* dest, DPObjectBase* source)
{
    DeviceCap* d = dynamic_cast<DeviceCap*>(dest);
    const DeviceCap* s = dynamic_cast<const DeviceCap*>(source);
    if (!d || !s) {
        OWPrintf(OW_LOG, nullptr, nullptr, OWFileBaseName(__FILE__), __LINE__, __func__,
                 "Got a NULL pointer in assignment\n");
        return;
    }
    if (d != s) {
        *d = *s;
    }
}

void ReleaseCamCap(DPObjectBase*& object) { DeleteObject(object); }

DPObjectBase* NewDeviceAPIFactory(int devType, int ownerId, const std::string& host, int port,
                                  const std::string& user, const std::string& password, const Json::Value& options,
                                  const std::string& streamPath, const STM_PROFILE& profile,
                                  const std::string& capPath)
{
    return Guarded("NewDeviceAPIFactory", [&] {
        return NewDeviceAPI(devType, ownerId, host, port, user, password, options, streamPath, profile, capPath);
    });
}

void ReleaseDeviceAPIFactory(DPObjectBase*& object) { DeleteObject(object); }
