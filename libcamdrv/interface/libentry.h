// The functions libcamdrv exports for the recorder, the event plug-in and the device tool:
// factories and release functions of drivers and capability objects, and the getters of the
// three function tables. Every object crosses the library boundary as a DPObjectBase pointer.
#pragma once

#include <json/json.h>

#include <string>

#include "deviceapi/stmprofile.h"
#include "interface/dpobjectbase.h"
#include "interface/memfunc.h"
#include "owexport.h"

OW_EXPORT const MemFuncTable* GetDeviceCapFuncTable();
OW_EXPORT const MemFuncTable* GetStreamCapFuncTable();
OW_EXPORT const MemFuncTable* GetDeviceAPIFuncTable();

// An empty capability; one loaded for a model (the third text is not used); a copy of a
// DeviceCap (empty for anything else).
OW_EXPORT DPObjectBase* DeviceCapFactory();
OW_EXPORT DPObjectBase* DeviceCapFactory(std::string vendor, std::string model, std::string unused,
                                         std::string capPath);
OW_EXPORT DPObjectBase* DeviceCapFactory(DPObjectBase* source);
// Copies one DeviceCap into another; anything else is only logged.
OW_EXPORT void DeviceCapAssign(DPObjectBase* dest, DPObjectBase* source);
// Deletes any object handed out here and sets the pointer to null.
OW_EXPORT void ReleaseCamCap(DPObjectBase*& object);

// The driver of a device (never null): see NewDeviceAPI.
OW_EXPORT DPObjectBase* NewDeviceAPIFactory(int devType, int ownerId, const std::string& host, int port,
                                            const std::string& user, const std::string& password,
                                            const Json::Value& options, const std::string& streamPath,
                                            const STM_PROFILE& profile, const std::string& capPath);
OW_EXPORT void ReleaseDeviceAPIFactory(DPObjectBase*& object);
