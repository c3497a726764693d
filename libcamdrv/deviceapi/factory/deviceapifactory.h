// The driver factory: turns the API name of a device's capability into a driver object.
//
// Every API name lives in one sorted registry (deviceapifactory_table.cpp). A row names the
// driver class through the maker of its constructor shape:
//   NewCommonForm<T>  (host, port, user, password, channel, DeviceCap)
//   NewTlsForm<T>     the common list, then the TLS flag ("over_ssl")
//   NewOnvifForm<T>   the common list, then "blInitProfToken", then the TLS flag
// or a probe ("general", "dlinkgeneric") that tries candidate drivers, which it takes from the
// same registry by name. A name without a row gives no driver (the user-defined fallback).
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"
#include "owexport.h"

class DeviceCap;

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
};

class ApiNameRegistry;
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

struct ApiNameRow {
    const char* name;
    DriverMaker make;
};

// Rows sorted by name (byte order), each name once; looked up by whole, exact name.
class OW_EXPORT ApiNameRegistry {
public:
    explicit ApiNameRegistry(std::vector<ApiNameRow> rows);
    // Null when the name has no row.
    DriverMaker Find(const std::string& name) const;
    const std::vector<ApiNameRow>& Rows() const { return m_Rows; }
    // Whether the rows were given sorted and without repeats.
    bool IsSortedUnique() const { return m_blSortedUnique; }

private:
    std::vector<ApiNameRow> m_Rows;
    bool m_blSortedUnique;
};

// The pack's registry (the rows of deviceapifactory_table.cpp).
OW_EXPORT const ApiNameRegistry& BuiltinApiNameRegistry();
// The registry in force: the built-in one unless a test installed another. Install returns
// the previous one (null: the built-in one).
OW_EXPORT const ApiNameRegistry& ActiveApiNameRegistry();
OW_EXPORT const ApiNameRegistry* InstallApiNameRegistry(const ApiNameRegistry* registry);

// The fallback of a speaker (device type 512) that no driver fits; null until the speaker
// driver exists, then the plain user-defined driver is used.
using SpeakerFallbackMaker = DeviceAPI* (*)(const std::string& host, int port, const std::string& user,
                                            const std::string& password, const std::string& channel);
OW_EXPORT SpeakerFallbackMaker UserDefinedSpeakerMaker();

// Probe candidates, in their order.
OW_EXPORT const std::vector<std::string>& GeneralProbeCandidates();
OW_EXPORT const std::vector<std::string>& DLinkGenericProbeCandidates();
// The probes (rows "general" and "dlinkgeneric").
DeviceAPI* RunGeneralProbe(const DriverArgs& args, const ApiNameRegistry& registry);
DeviceAPI* RunDLinkGenericProbe(const DriverArgs& args, const ApiNameRegistry& registry);
// Longest time the general probe waits for its candidates (each candidate's own requests are
// bounded by their client time-outs; this bounds a candidate that does not end).
constexpr int64_t kGeneralProbeBudgetMs = 120000;

// One candidate: construct it, test the connection; 0 or 5 (unauthorised) keeps it.
OW_EXPORT DeviceAPI* TryAPI(const char* name, DriverMaker make, const DriverArgs& args,
                            const ApiNameRegistry& registry);
// TryAPI, then a capability report on the candidate, which is deleted; a fresh instance of
// the same class when the report gave 0.
OW_EXPORT DeviceAPI* TryAPIWithCap(const char* name, DriverMaker make, const DriverArgs& args,
                                   const ApiNameRegistry& registry);

// Whether a capability file can serve the vendor and model (an "ONVIF" file must name the
// model between '*' and ']' on its first line).
OW_EXPORT bool IsCapFileUsable(const std::string& path, const std::string& vendor, const std::string& model);

// The driver of the capability's API name, or null.
OW_EXPORT DeviceAPI* NewSupportAPI(int devType, int ownerId, const std::string& host, int port,
                                   const std::string& user, const std::string& password,
                                   const Json::Value& options, const std::string& capPath);
// NewSupportAPI or the user-defined fallback, with the stream profile saved into it.
OW_EXPORT DeviceAPI* NewDeviceAPI(int devType, int ownerId, const std::string& host, int port,
                                  const std::string& user, const std::string& password,
                                  const Json::Value& options, const std::string& streamPath,
                                  const STM_PROFILE& profile, const std::string& capPath);
