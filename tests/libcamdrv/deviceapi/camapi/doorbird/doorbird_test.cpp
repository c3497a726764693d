// The DoorBird driver at the station's "/bha-api/" interface (owtest::DoorBirdStation) on the
// port of its ONVIF part: the audio upload after an HTTP/1.0 head, the door opener and relay,
// the restart and the audio location.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "deviceapi/camapi/doorbird/doorbirdapi.h"
#include "doorbirdstation.h"
#include "fakeclock.h"
#include "lighttpdpeer.h"
#include "logcapture.h"
#include "onvifcammodel.h"

namespace doorbirdtest {

using Lines = std::vector<std::string>;

DeviceCap StationCap()
{
    return DeviceCap(std::map<std::string, std::string>{{"api", "doorbird"},
                      {"device_entry", owtest::OnvifCameraModel::kDevicePath},
                      {"media_entry", owtest::OnvifCameraModel::kMediaPath},
                      {"auth_method_list", "digest"}});
}

struct StationRig {
    explicit StationRig(const std::string& password = "secret")
    {
        cam.SetMediaForms(owtest::OnvifMediaForms::Media1);
        cam.Soap().AcceptToken(false);
        cam.Soap().AcceptDigest(true);
        cam.Serve();
        api.reset(new DoorBirdAPI("127.0.0.1", cam.Port(), "admin", password, "1", StationCap()));
    }
    owtest::FakeDevice& Dev() { return cam.Soap().Device(); }
    // The station's own requests it answered (challenges left out).
    Lines Bha()
    {
        Lines out;
        for (const auto& r : Dev().Requests()) {
            if (r.path.compare(0, 9, "/bha-api/") == 0 && r.replyStatus != 401) {
                out.push_back(r.method + " " + r.target);
            }
        }
        return out;
    }
    std::vector<owtest::FakeRequest> Uploads()
    {
        std::vector<owtest::FakeRequest> out;
        for (const auto& r : Dev().Requests()) {
            if (r.path == "/bha-api/audio-transmit.cgi") {
                out.push_back(r);
            }
        }
        return out;
    }

    owtest::FakeClock clock;
    owtest::OnvifCameraModel cam;
    owtest::DoorBirdStation station{cam.Soap().Device(), "admin", "secret"};
    std::unique_ptr<DoorBirdAPI> api;
};

TEST(DoorBird, AudioArrivesUnchangedAfterAnHttp10Head)
{
    StationRig rig;
    EXPECT_EQ(0, rig.api->AudioOutConnect());
    EXPECT_EQ(std::vector<int64_t>{50000}, rig.clock.Sleeps());
    std::string first("\xff\x7f\x00\r\n\x80", 6);
    std::string second(160, '\x55');
    int size = static_cast<int>(first.size());
    EXPECT_EQ(0, rig.api->AudioOutSendData(&first[0], size));
    EXPECT_EQ(6, size);
    size = static_cast<int>(second.size());
    EXPECT_EQ(0, rig.api->AudioOutSendData(&second[0], size));
    EXPECT_EQ(160, size);
    ASSERT_TRUE(rig.station.WaitForAudio(166));
    EXPECT_EQ(0, rig.api->AudioOutFinish());
    EXPECT_EQ(0, rig.api->AudioOutFinish());
    ASSERT_EQ(1u, rig.station.Uploads().size());
    EXPECT_TRUE(first + second == rig.station.Uploads()[0]);

    // The challenge is answered first; the head that opens the body is HTTP/1.0 with Basic.
    const auto heads = rig.Uploads();
    ASSERT_EQ(2u, heads.size());
    EXPECT_EQ(401, heads[0].replyStatus);
    EXPECT_FALSE(heads[0].HasHeader("Authorization"));
    const owtest::FakeRequest& h = heads[1];
    EXPECT_EQ("POST /bha-api/audio-transmit.cgi HTTP/1.0", h.requestLine);
    EXPECT_FALSE(h.HasHeader("Host"));
    EXPECT_EQ("Korvanto Ostwatch Suite", h.Header("User-Agent"));
    EXPECT_EQ("Keep-Alive", h.Header("Connection"));
    EXPECT_EQ("no-cache", h.Header("Cache-Control"));
    EXPECT_EQ("audio/basic", h.Header("Content-Type"));
    EXPECT_EQ("9999999", h.Header("Content-Length"));
    EXPECT_EQ("Basic YWRtaW46c2VjcmV0", h.Header("Authorization"));
}

TEST(DoorBird, UploadsOneAtATime)
{
    StationRig rig;
    ASSERT_EQ(0, rig.api->AudioOutConnect());
    char a[] = "abc";
    int size = 3;
    EXPECT_EQ(0, rig.api->AudioOutSendData(a, size));
    ASSERT_TRUE(rig.station.WaitForAudio(3));
    // A second connect ends the first upload before its head goes out.
    ASSERT_EQ(0, rig.api->AudioOutConnect());
    size = 3;
    EXPECT_EQ(0, rig.api->AudioOutSendData(a, size));
    ASSERT_TRUE(rig.station.WaitForAudio(6));
    EXPECT_EQ(1, rig.station.ClosedUploads());
    EXPECT_EQ((std::vector<std::string>{"abc", "abc"}), rig.station.Uploads());
    // Destroying the driver ends the open one.
    rig.api.reset();
    for (int i = 0; i < 500 && rig.station.ClosedUploads() < 2; ++i) {
        rig.station.WaitForAudio(1000000, 10);
    }
    EXPECT_EQ(2, rig.station.ClosedUploads());
}

TEST(DoorBird, AudioWithoutAnUpload)
{
    StationRig rig;
    owtest::LogCapture log;
    char data[] = "x";
    struct Row {
        char* data;
        int size;
    } rows[] = {{data, 1}, {nullptr, 1}, {data, 0}, {data, -4}};
    for (const Row& r : rows) {
        int size = r.size;
        EXPECT_EQ(3, rig.api->AudioOutSendData(r.data, size));
        EXPECT_EQ(r.size, size);
    }
    EXPECT_TRUE(log.Contains("Size = 0"));
    EXPECT_TRUE(rig.Uploads().empty());

    // A station that is gone: 4 after the wait; a write then reports -1 and still succeeds.
    owtest::FakeClock clock;
    owtest::FakeDevice down;
    DoorBirdAPI gone("127.0.0.1", down.Port(), "admin", "secret", "a,b", StationCap());
    down.Stop();
    EXPECT_EQ(4, gone.AudioOutConnect());
    EXPECT_EQ(std::vector<int64_t>{50000}, clock.Sleeps());
    int size = 1;
    EXPECT_EQ(0, gone.AudioOutSendData(data, size));
    EXPECT_EQ(-1, size);
    // Wrong credentials: the station refuses the head, which the driver does not wait for; no
    // audio reaches the speaker.
    StationRig wrong("guess");
    EXPECT_EQ(0, wrong.api->AudioOutConnect());
    size = 1;
    wrong.api->AudioOutSendData(data, size);
    ASSERT_TRUE(wrong.Dev().WaitForRequests(2));
    for (const auto& r : wrong.Uploads()) {
        EXPECT_EQ(401, r.replyStatus);
    }
    EXPECT_TRUE(wrong.station.Uploads().empty());
}

TEST(DoorBird, DoorRelayAndRestart)
{
    StationRig rig;
    rig.Dev().ClearRequests();
    struct Row {
        int door;
        int action;
        int result;
        bool blOpens;
    } rows[] = {{5, 2, 0, true}, {1, 0, 2, false}, {1, 1, 2, false}, {1, -1, 0, false}, {1, 3, 0, false}};
    for (const Row& r : rows) {
        rig.Dev().ClearRequests();
        EXPECT_EQ(r.result, rig.api->ControlDoor(r.door, r.action, 9)) << r.action;
        EXPECT_EQ(r.blOpens ? Lines{"GET /bha-api/open-door.cgi"} : Lines{}, rig.Bha()) << r.action;
    }
    rig.Dev().ClearRequests();
    EXPECT_EQ(0, rig.api->TriggerDO(1, true));
    EXPECT_EQ(0, rig.api->TriggerDO(0, true));
    // Switching off opens nothing.
    EXPECT_EQ(0, rig.api->TriggerDO(1, false));
    EXPECT_EQ(0, rig.api->RestartCam());
    EXPECT_EQ((Lines{"GET /bha-api/open-door.cgi?r=2", "GET /bha-api/open-door.cgi?r=1", "GET /bha-api/restart.cgi"}),
              rig.Bha());
    EXPECT_EQ((std::vector<int>{1, 2, 1}), rig.station.Openings());
    EXPECT_EQ(1, rig.station.Restarts());

    StationRig wrong("guess");
    EXPECT_EQ(5, wrong.api->ControlDoor(1, 2, 0));
    EXPECT_EQ(5, wrong.api->TriggerDO(0, true));
    EXPECT_EQ(5, wrong.api->RestartCam());
    EXPECT_TRUE(wrong.station.Openings().empty());
}

TEST(DoorBird, AudioLocationAndSettingsWithoutRequests)
{
    StationRig rig;
    rig.Dev().ClearRequests();
    std::string path;
    int port = 0;
    EXPECT_EQ(0, rig.api->GetAdoPathPort(path, port));
    EXPECT_EQ("/bha-api/audio-receive.cgi", path);
    EXPECT_EQ(rig.cam.Port(), port);
    EXPECT_EQ(8, rig.api->GetAdoStreamFormat());
    EXPECT_EQ(0, rig.api->SetAudio(2));
    EXPECT_EQ(0, rig.api->SetAudioOutputGain("100"));
    EXPECT_EQ(0u, rig.Dev().RequestCount());
}

// The door opener against a real web server that protects "/bha-api/" with Digest: credentials
// only in answer to its challenge.
TEST(DoorBird, DoorOpensOnARealServerOverDigest)
{
    owtest::LighttpdPeer web;
    web.AddFile("bha-api/open-door.cgi", "{\"BHA\": {\"RETURNCODE\": \"1\"}}\n");
    web.AddFile("bha-api/restart.cgi", "\n");
    web.AddUser("admin", "s3cret-db");
    web.Protect("/bha-api/", "digest");
    // Refused credentials are answered at once.
    web.AddConfig("server.feature-flags += ( \"auth.delay-invalid-creds\" => \"disable\" )");
    if (!web.Start()) {
        GTEST_SKIP() << web.ErrorLog();
    }
    owtest::LogCapture log;
    DoorBirdAPI right("127.0.0.1", web.Port(), "admin", "s3cret-db", "a,b", StationCap());
    DoorBirdAPI wrong("127.0.0.1", web.Port(), "admin", "guess-db", "a,b", StationCap());
    EXPECT_EQ(0, right.ControlDoor(1, 2, 0));
    EXPECT_EQ(0, right.RestartCam());
    EXPECT_EQ(5, wrong.ControlDoor(1, 2, 0));
    EXPECT_EQ(5, wrong.RestartCam());
    EXPECT_FALSE(log.Contains("s3cret-db"));
    EXPECT_FALSE(log.Contains("guess-db"));
}

}  // namespace doorbirdtest
