// The conformance table of the camera drivers: what every maker's driver must do against real
// servers on loopback, written once, and one row per maker. The tests:
//   - ConnectionTestOverDigest: lighttpd with Digest serves the camera's pages as static files;
//     the connection test passes with the right password and is refused with a wrong one, on
//     each transport the row names; neither password reaches the log; the model is read;
//   - StreamPathsPlayOnTheRtspServer: the driver's camera (a model on the fake device) names
//     the RTSP server's port; the path and port of each profile are the row's and play;
//   - RemoteCapabilityReportReloads: for each fixture of the row, the capability file the
//     factory writes from the camera model's report names the row's driver and flags when read
//     back, and a new driver from the file does what the row checks.
// A maker's test program registers its row once, in one of its files:
//
//   owtest::ConformanceRow AcmeRow()
//   {
//       owtest::ConformanceRow row;
//       row.maker = "Acme";
//       row.connectionFiles = {{"cgi-bin/info.cgi", "model=X1\n"}};
//       row.protectedFolder = "/cgi-bin/";
//       row.driverAt = [](const owtest::ConformanceConn& c) { return std::make_unique<AcmeAPI>(...); };
//       row.mounts = {"/live1.sdp", "/live2.sdp"};
//       row.camera = [](int rtspPort) { ...; return std::shared_ptr<DeviceAPI>(rig, &rig->api); };
//       row.paths = {{CAM_PROFILE_REC, "/live1.sdp"}, {CAM_PROFILE_LIVE, "/live2.sdp"}};
//       return row;
//   }
//   OW_CONFORMANCE_ROW(Acme, AcmeRow());
//
// A row without a part (no driverAt, no camera, no reports) skips that test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "deviceapi/deviceapi.h"
#include "tempdir.h"

namespace owtest {

// Where a row's driver of the connection test connects.
struct ConformanceConn {
    int port = 0;
    std::string user;
    std::string password;
    std::string apiSpecific;  // the capability's api_specific flags ("" for none)
};

// One fixture of the capability report test.
struct ConformanceReport {
    std::string fixture;  // the trace of the case
    // The pack's catalogs written into `dir` and the camera model serving the fixture; the
    // model's device port in `port` (the pointer keeps the model alive).
    std::function<std::shared_ptr<void>(TempDir& dir, int& port)> camera;
    std::string vendor;
    std::string model;
    std::string channel = "1";
    std::string api;                 // the API name the file gives
    std::vector<std::string> flags;  // api_specific flags of the file: "NAME" or "NAME:value"
    // A new driver from the file's capability at the camera, checked (null: no more checks).
    std::function<void(const ConformanceConn& conn, const std::string& channel, const DeviceCap& cap)> check;
};

struct ConformanceRow {
    std::string maker;  // the row's name in the test names: letters and digits

    // Connection test: the files lighttpd serves (path below its root, content), the folder it
    // protects with Digest, the transports to try (api_specific flags; "" the default one), a
    // new driver for each try and, when not empty, the model GetModel reads then.
    std::vector<std::pair<std::string, std::string>> connectionFiles;
    std::string protectedFolder;
    // More lighttpd configuration lines (e.g. the index file of a camera tested at "/").
    std::string serverConfig;
    std::vector<std::string> transports{""};
    std::function<std::unique_ptr<DeviceAPI>(const ConformanceConn&)> driverAt;
    std::string model;
    // The pack's files the driver reads (catalogs), written into the test's folder; may be null.
    std::function<void(TempDir& dir)> packFiles;

    // Stream paths: the RTSP server's mounts, the driver of a camera that names `rtspPort` as
    // its RTSP port with its stream profile applied (the pointer keeps the camera alive), and
    // the path each profile plays at.
    std::vector<std::string> mounts;
    std::function<std::shared_ptr<DeviceAPI>(int rtspPort)> camera;
    std::vector<std::pair<CAM_PROFILE_TYPE, std::string>> paths;

    // Remote capability report: one case per fixture (account "admin"/"pass").
    std::vector<ConformanceReport> reports;
};

// The row as the table takes it (and the link to the table's tests).
ConformanceRow ConformanceRowOf(ConformanceRow row);
// The test name part of a row: its maker.
std::string ConformanceRowName(const ::testing::TestParamInfo<ConformanceRow>& info);

inline void PrintTo(const ConformanceRow& row, std::ostream* out) { *out << row.maker; }

}  // namespace owtest

class CameraConformance : public ::testing::TestWithParam<owtest::ConformanceRow> {};

// Registers a maker's row: once per test program.
#define OW_CONFORMANCE_ROW(Maker, row)                                                                 \
    INSTANTIATE_TEST_SUITE_P(Maker, CameraConformance, ::testing::Values(::owtest::ConformanceRowOf(row)), \
                             ::owtest::ConformanceRowName)
