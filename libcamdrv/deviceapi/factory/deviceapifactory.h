// The driver factory: turns the API name of a device's capability into a driver object.
//
// Every API name has one row in one sorted registry (the table of deviceapifactory_table.cpp).
// A driver's row is declared in the driver's own file (driverregistry.h) and names the class
// through the maker of its constructor form; the rows "general" and "dlinkgeneric" are probes
// that try candidate drivers, which they take from the same registry by name. A name whose
// driver is not built yet keeps its row with an empty maker; like a name without a row, it
// gives no driver (the user-defined fallback).
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"
#include "deviceapi/factory/driverregistry.h"
#include "owexport.h"

// Rows sorted by name (byte order), each name once; looked up by whole, exact name.
class OW_EXPORT ApiNameRegistry {
public:
    explicit ApiNameRegistry(std::vector<ApiNameRow> rows);
    // Null when the name has no row or no driver yet.
    DriverMaker Find(const std::string& name) const;
    const std::vector<ApiNameRow>& Rows() const { return m_Rows; }
    // Whether the rows were given sorted and without repeats.
    bool IsSortedUnique() const { return m_blSortedUnique; }

private:
    std::vector<ApiNameRow> m_Rows;
    bool m_blSortedUnique;
};

// The pack's registry: every API name, with the drivers built so far.
OW_EXPORT const ApiNameRegistry& BuiltinApiNameRegistry();
// The registry in force: the built-in one unless a test installed another. Install returns
// the previous one (null: the built-in one).
OW_EXPORT const ApiNameRegistry& ActiveApiNameRegistry();
OW_EXPORT const ApiNameRegistry* InstallApiNameRegistry(const ApiNameRegistry* registry);

// The fallback of every other device that no API name fits: the user-defined driver's row
// (NewStreamPathForm; the arguments' channel and stream path).
const ApiNameRow& UserDefinedFallbackRow();

// The fallback of a speaker (device type 512) that no driver fits: the user-defined speaker
// driver (speakerapi/speakerapi-user.cpp); with a null maker the plain user-defined driver.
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
