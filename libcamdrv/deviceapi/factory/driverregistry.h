// The factory row of a driver, declared by the driver's own source file next to its class:
//
//   OW_DRIVER(modeled, ModeledAPI, NewCommonForm);
//   OW_DRIVER_NAMED(hikvision_onvif, "hikvision-onvif", HIKVISIONONVIFAPI, NewCommonForm);
//
// The first defines the row kDriverRow_modeled for the API name "modeled"; the second is for an
// API name that is not an identifier. The form names the constructor the class takes:
//   NewCommonForm<T>      (host, port, user, password, channel, DeviceCap)
//   NewTlsForm<T>         the common list, then the TLS flag ("over_ssl")
//   NewOnvifForm<T>       the common list, then "blInitProfToken", then the TLS flag
//   NewStreamPathForm<T>  (host, port, user, password, channel, stream path): the fallback
// The central table (deviceapifactory_table.cpp) names the row with OW_DRIVER_OF(id) on the
// line under its API name; that reference also keeps the driver's object in a static link.
// This header stays light: the driver's file already knows its class and DeviceAPI.
#pragma once

#include <string>

class DeviceAPI;
class DeviceCap;
class ApiNameRegistry;

// What a maker hands a driver constructor.
struct DriverArgs {
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
    std::string channel;
    DeviceCap* cap = nullptr;  // never null when a maker runs
    bool blTls = false;
    bool blInitProfToken = true;
    std::string streamPath;  // the user-defined fallback only
};

// Builds a driver for the arguments (null: none). A probe row reads the registry for its
// candidates.
using DriverMaker = DeviceAPI* (*)(const DriverArgs& args, const ApiNameRegistry& registry);

template <typename T>
DeviceAPI* NewCommonForm(const DriverArgs& a, const ApiNameRegistry&)
{
    return new T(a.host, a.port, a.user, a.password, a.channel, *a.cap);
}
template <typename T>
DeviceAPI* NewTlsForm(const DriverArgs& a, const ApiNameRegistry&)
{
    return new T(a.host, a.port, a.user, a.password, a.channel, *a.cap, a.blTls);
}
template <typename T>
DeviceAPI* NewOnvifForm(const DriverArgs& a, const ApiNameRegistry&)
{
    return new T(a.host, a.port, a.user, a.password, a.channel, *a.cap, a.blInitProfToken, a.blTls);
}
template <typename T>
DeviceAPI* NewStreamPathForm(const DriverArgs& a, const ApiNameRegistry&)
{
    return new T(a.host, a.port, a.user, a.password, a.channel, a.streamPath);
}

// One name and its maker; a null maker is a name whose driver is not built yet.
struct ApiNameRow {
    const char* name;
    DriverMaker make;
};

// The row of a driver (or probe) under the API name `name`, with its maker.
#define OW_DRIVER_ROW(id, name, maker)          \
    extern const ApiNameRow kDriverRow_##id;    \
    const ApiNameRow kDriverRow_##id = {name, maker}

#define OW_DRIVER_NAMED(id, name, Class, Form) OW_DRIVER_ROW(id, name, &Form<Class>)
#define OW_DRIVER(id, Class, Form) OW_DRIVER_NAMED(id, #id, Class, Form)
