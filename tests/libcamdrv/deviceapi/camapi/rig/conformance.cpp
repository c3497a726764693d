// The conformance table's tests, run once for each maker's row.
#include "conformance.h"

#include "deviceapi/remotecap/remotecapfile.h"
#include "deviceapi/retcamapi.h"
#include "lighttpdpeer.h"
#include "logcapture.h"
#include "rtsppeer.h"

namespace owtest {

ConformanceRow ConformanceRowOf(ConformanceRow row)
{
    return row;
}

std::string ConformanceRowName(const ::testing::TestParamInfo<ConformanceRow>& info)
{
    return info.param.maker;
}

}  // namespace owtest

namespace {

const char kCapOut[] = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/remote_cap";
const char kRightPassword[] = "Secret-4711";
const char kWrongPassword[] = "Wrong-0815";

}  // namespace

TEST_P(CameraConformance, ConnectionTestOverDigest)
{
    const owtest::ConformanceRow& row = GetParam();
    if (!row.driverAt) {
        GTEST_SKIP() << row.maker << " has no connection row";
    }
    owtest::TempDir dir;
    if (row.packFiles) {
        row.packFiles(dir);
    }
    owtest::LogCapture logs;
    owtest::LighttpdPeer http;
    for (const auto& file : row.connectionFiles) {
        http.AddFile(file.first, file.second);
    }
    http.AddUser("admin", kRightPassword);
    http.Protect(row.protectedFolder, "digest");
    if (!row.serverConfig.empty()) {
        http.AddConfig(row.serverConfig);
    }
    // Refused credentials are answered at once, not after lighttpd's default pause.
    http.AddConfig("server.feature-flags += ( \"auth.delay-invalid-creds\" => \"disable\" )");
    ASSERT_TRUE(http.Start()) << http.ErrorLog();
    for (const std::string& transport : row.transports) {
        SCOPED_TRACE(transport);
        const auto right = row.driverAt({http.Port(), "admin", kRightPassword, transport});
        EXPECT_EQ(0, right->TestConn());
        const auto wrong = row.driverAt({http.Port(), "admin", kWrongPassword, transport});
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, wrong->TestConn());
        if (!row.model.empty()) {
            std::string model;
            EXPECT_EQ(0, right->GetModel(model));
            EXPECT_EQ(row.model, model);
        }
    }
    EXPECT_FALSE(logs.Contains(kRightPassword));
    EXPECT_FALSE(logs.Contains(kWrongPassword));
}

TEST_P(CameraConformance, StreamPathsPlayOnTheRtspServer)
{
    const owtest::ConformanceRow& row = GetParam();
    if (!row.camera) {
        GTEST_SKIP() << row.maker << " has no stream path row";
    }
    owtest::RtspPeer peer(row.mounts);
    if (!peer.Start()) {
        GTEST_SKIP() << peer.Error();
    }
    const std::shared_ptr<DeviceAPI> api = row.camera(peer.Port());
    ASSERT_TRUE(api);
    for (const auto& want : row.paths) {
        SCOPED_TRACE(want.second);
        std::string path;
        int port = 0;
        ASSERT_EQ(0, api->GetPathPortByProfile(want.first, path, port));
        EXPECT_EQ(want.second, path);
        EXPECT_EQ(peer.Port(), port);
        EXPECT_EQ("mjpeg", owtest::FfprobeOpens("rtsp://127.0.0.1:" + std::to_string(port) + path)) << path;
    }
}

TEST_P(CameraConformance, RemoteCapabilityReportReloads)
{
    const owtest::ConformanceRow& row = GetParam();
    if (row.reports.empty()) {
        GTEST_SKIP() << row.maker << " writes no capability report";
    }
    for (const owtest::ConformanceReport& r : row.reports) {
        SCOPED_TRACE(r.fixture);
        owtest::TempDir dir;
        dir.WriteFile(std::string(kCapOut) + ".keep", "");
        int port = 0;
        const std::shared_ptr<void> camera = r.camera(dir, port);
        CamProfile profile;
        profile.host = "127.0.0.1";
        profile.port = port;
        profile.user = "admin";
        profile.password = "pass";
        profile.channel = r.channel;
        profile.vendor = r.vendor;
        profile.model = r.model;
        ASSERT_EQ(0, CreateRemoteCamCapFile(profile, kCapOut));
        const std::string text = dir.ReadFile(kCapOut);
        const DeviceCap cap(r.vendor, r.model, "", kCapOut);
        EXPECT_EQ(r.api, cap.GetAPIName()) << text;
        for (const std::string& flag : r.flags) {
            const size_t colon = flag.find(':');
            int value = 0;
            EXPECT_TRUE(colon == std::string::npos ? cap.IsApiSpecified(flag)
                                                   : cap.GetApiSpecifiedVal(flag.substr(0, colon), value) &&
                                                         std::to_string(value) == flag.substr(colon + 1))
                << flag << "\n" << text;
        }
        if (r.check) {
            r.check({port, "admin", "pass", ""}, r.channel, cap);
        }
    }
}
