// From report to stream: a generic ONVIF camera's capability file written through the remote
// capability path, loaded again, and a driver built from it that sets the recorder's streams on
// the encoder configurations the file names without discovering the camera's services again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "capmodel/devicecap.h"
#include "deviceapi/factory/deviceapifactory.h"
#include "deviceapi/remotecap/remotecapfile.h"
#include "fakeclock.h"
#include "onvifcammodel.h"
#include "tempdir.h"

namespace {

const char* const kCatalog = "/var/packages/Ostwatch/target/device_pack/camera_support/ONVIF.conf";
const char* const kCapFile = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/onvif_remote_cap";

TEST(RemoteCapE2E, WrittenFileDrivesTheStreamsWithoutDiscovery)
{
    owtest::TempDir dir;
    owtest::FakeClock clock;
    dir.WriteFile(kCatalog, "[ONVIF*EX-2140]\n{BasicSettings}\n\tapi = onvif\n\th264 = rtsp\n");
    dir.WriteFile("/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/.keep", "");
    owtest::OnvifCameraModel cam;
    cam.SetMediaForms(owtest::OnvifMediaForms::Media1);
    cam.Serve();

    CamProfile profile;
    profile.host = "127.0.0.1";
    profile.port = cam.Port();
    profile.user = "admin";
    profile.password = "secret";
    profile.channel = "1";
    profile.vendor = "ONVIF";
    profile.model = "EX-2140";
    ASSERT_EQ(0, CreateRemoteCamCapFile(profile, kCapFile));
    const std::string text = dir.ReadFile(kCapFile);
    EXPECT_EQ(0u, text.find("[ONVIF*EX-2140]\n{BasicSettings}\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\tonvif_stream_encoders = VideoEncoder_1,VideoEncoder_2\n")) << text;
    EXPECT_NE(std::string::npos, text.find("{stream_2}")) << text;
    // The report's test profiles are gone.
    ASSERT_EQ(2u, cam.Profiles().size());

    // The file reloads with what the report found.
    Json::Value options(Json::objectValue);
    options["vendor"] = "ONVIF";
    options["model"] = "EX-2140";
    DeviceCap cap;
    ASSERT_EQ(0, cap.Load(DEVICE_TYPE_CAMERA, options, kCapFile));
    EXPECT_EQ("onvif", cap.GetAPIName());
    EXPECT_EQ("/onvif/media_service", cap.GetOnvifServiceEnt().strMedia);
    EXPECT_EQ("/onvif/device_service", cap.GetOnvifServiceEnt().strDevice);
    EXPECT_EQ((std::map<std::string, int>{{"VideoEncoder_1", 1}, {"VideoEncoder_2", 2}}), cap.GetOnvifStmEncoderMap());
    EXPECT_EQ("VideoSourceConfig_1", cap.GetOnvifVdoSrcConfToken());

    // A driver built from the file, with the tokens of an earlier stream setting in its channel.
    cam.ClearCalls();
    options["channel"] = "Profile_1,Profile_2";
    std::unique_ptr<DeviceAPI> api(
        NewSupportAPI(DEVICE_TYPE_CAMERA, 0, "127.0.0.1", cam.Port(), "admin", "secret", options, kCapFile));
    ASSERT_TRUE(api);
    EXPECT_TRUE(cam.Ops().empty()) << "building the driver sends nothing";

    STM_PROFILE stm;
    stm.VdoType = 3;  // H.264
    stm.StmType = 1;
    stm.RecStm.StmNo = 1;
    stm.RecStm.Reso = "1280x720";
    stm.RecStm.Fps = "15";
    stm.RecStm.BitrateCtrl = 1;
    stm.RecStm.Quality = "3";
    stm.LiveStm = stm.RecStm;
    stm.LiveStm.StmNo = 2;
    stm.LiveStm.Reso = "640x360";
    ASSERT_EQ(0, api->SetStmProfile(stm));
    const std::vector<std::string> ops = cam.Ops();
    for (const char* discovery : {"GetCapabilities", "GetServices"}) {
        EXPECT_EQ(ops.end(), std::find(ops.begin(), ops.end(), discovery)) << discovery;
    }
    EXPECT_EQ(1280, cam.Encoder("VideoEncoder_1").resolution.width);
    EXPECT_EQ(15, cam.Encoder("VideoEncoder_1").frameRate);
    EXPECT_EQ(640, cam.Encoder("VideoEncoder_2").resolution.width);
    EXPECT_EQ("VideoEncoder_1", cam.Profile("Profile_1").videoEncoder);
    EXPECT_EQ("VideoEncoder_2", cam.Profile("Profile_2").videoEncoder);
    EXPECT_EQ("Profile_1,Profile_2", api->GetCH());
    // Neither the report nor the multi-stream setting waits (no settle quirk in the file).
    EXPECT_EQ(0, clock.SleptUs());
}

}  // namespace
