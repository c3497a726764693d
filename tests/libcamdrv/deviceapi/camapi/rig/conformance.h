// The conformance table of the camera drivers: what every maker's driver must do against real
// servers on loopback, written once, and one row per maker. The tests:
//   - ConnectionTestOverDigest: lighttpd with Digest serves the camera's pages as static files;
//     the connection test passes with the right password and is refused with a wrong one, on
//     each transport the row names; neither password reaches the log; the model is read;
//   - StreamPathsPlayOnTheRtspServer: the driver's camera (a model on the fake device) names
//     the RTSP server's port; the path and port of each profile are the row's and play.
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
// A row without a part (no driverAt, no camera) skips that test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "deviceapi/deviceapi.h"

namespace owtest {

// Where a row's driver of the connection test connects.
struct ConformanceConn {
    int port = 0;
    std::string user;
    std::string password;
    std::string apiSpecific;  // the capability's api_specific flags ("" for none)
};

struct ConformanceRow {
    std::string maker;  // the row's name in the test names: letters and digits

    // Connection test: the files lighttpd serves (path below its root, content), the folder it
    // protects with Digest, the transports to try (api_specific flags; "" the default one), a
    // new driver for each try and, when not empty, the model GetModel reads.
    std::vector<std::pair<std::string, std::string>> connectionFiles;
    std::string protectedFolder;
    std::vector<std::string> transports{""};
    std::function<std::unique_ptr<DeviceAPI>(const ConformanceConn&)> driverAt;
    std::string model;

    // Stream paths: the RTSP server's mounts, the driver of a camera that names `rtspPort` as
    // its RTSP port with its stream profile applied (the pointer keeps the camera alive), and
    // the path each profile plays at.
    std::vector<std::string> mounts;
    std::function<std::shared_ptr<DeviceAPI>(int rtspPort)> camera;
    std::vector<std::pair<CAM_PROFILE_TYPE, std::string>> paths;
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
