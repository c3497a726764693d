// The PSIA-era drivers' main calls on a camera that takes Basic credentials: every request the
// camera accepts carries them, none is refused for a wrong password, and the two-way-audio
// upload sends its password only in answer to the camera's challenge.
#include "deviceapi/camapi/hikvision/psiagen1api.h"
#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "psiarig.h"

namespace {

// Whether every request was accepted with Basic credentials, a missing-credentials challenge
// aside; `accepted` counts the accepted ones.
bool PsiaAllBasic(const owtest::FakeDevice& dev, size_t& accepted, std::string& why)
{
    accepted = 0;
    for (const owtest::FakeRequest& r : dev.Requests()) {
        if (r.auth == owtest::AuthOutcome::Missing && !r.HasHeader("Authorization")) {
            continue;
        }
        if (r.auth != owtest::AuthOutcome::Accepted || r.Header("Authorization").find("Basic ") != 0) {
            why = r.method + " " + r.target;
            return false;
        }
        ++accepted;
    }
    return true;
}

TEST(PsiaBasic, MainCallsOfBothGenerations)
{
    struct Case {
        const char* name;
        const char* fixture;
        std::map<std::string, std::string> cap;
        std::function<int(DeviceAPI&)> call;
        size_t accepted;
    } cases[] = {
        {"gen1 TestConn", "gen1.isapi", {}, [](DeviceAPI& a) { return a.TestConn(); }, 1},
        {"gen1 GetModel", "gen1.isapi", {}, [](DeviceAPI& a) { std::string m; return a.GetModel(m); }, 1},
        {"gen2 TestConn", "gen2cam.isapi", {}, [](DeviceAPI& a) { return a.TestConn(); }, 1},
        {"gen2 GetModel", "gen2cam.isapi", {}, [](DeviceAPI& a) { std::string m; return a.GetModel(m); }, 1},
        {"gen2 path", "gen2cam.isapi", {},
         [](DeviceAPI& a) {
             STM_PROFILE p;
             p.VdoType = VDO_TYPE_H264;
             p.RecStm.StmNo = 1;
             a.SaveStmProfileParams(p);
             std::string path;
             int port = 0;
             const int ret = a.GetPathPort(path, port);
             return ret != 0 ? ret : (path == "/h264/ch1/main/av_stream" && port == 554 ? 0 : -1);
         },
         1},
        {"gen2 output states", "gen2cam.isapi", {},
         [](DeviceAPI& a) {
             std::map<int, int> s{{0, 9}, {1, 9}};
             const int ret = a.GetDONormalState(s);
             return ret != 0 ? ret : (s == std::map<int, int>{{0, 1}, {1, 0}} ? 0 : -1);
         },
         2},
        {"gen2 audio", "two_way_audio.isapi", {{"api_specific", "TWO_WAY_AUDIO"}},
         [](DeviceAPI& a) {
             STM_PROFILE p;
             p.VdoType = VDO_TYPE_H264;
             p.RecStm.StmNo = 1;
             p.LiveStm.StmNo = 1;
             a.SaveStmProfileParams(p);
             return a.SetAudio(3);
         },
         6},  // each write reads its document again
    };
    for (const Case& c : cases) {
        const bool blGen1 = std::string(c.fixture) == "gen1.isapi";
        std::unique_ptr<psiatest::PsiaRig<HIKVISIONAPI>> g1;
        std::unique_ptr<psiatest::PsiaRig<HIKVISIONV2API>> g2;
        owtest::FakeDevice* dev = nullptr;
        DeviceAPI* api = nullptr;
        if (blGen1) {
            g1 = std::make_unique<psiatest::PsiaRig<HIKVISIONAPI>>(c.fixture, c.cap);
            dev = &g1->rig.dev;
            api = &g1->rig.api;
        } else {
            g2 = std::make_unique<psiatest::PsiaRig<HIKVISIONV2API>>(c.fixture, c.cap);
            dev = &g2->rig.dev;
            api = &g2->rig.api;
        }
        dev->SetAuth(owtest::FakeAuth::Basic("admin", "pass"));
        EXPECT_EQ(0, c.call(*api)) << c.name;
        size_t accepted = 0;
        std::string why;
        EXPECT_TRUE(PsiaAllBasic(*dev, accepted, why)) << c.name << ": " << why;
        EXPECT_EQ(c.accepted, accepted) << c.name;
    }
}

TEST(PsiaBasic, TwoWayAudioAnswersTheBasicChallenge)
{
    using Rig = owtest::DriverRig<HIKVISIONV2API>;
    const char* const data = "/PSIA/Custom/SelfExt/TwoWayAudio/channels/1/audioData";
    Rig rig([](const owtest::RigConn& c) {
        return std::make_unique<Rig::Api>(c.host, c.port, c.user, c.password, "1", DeviceCap());
    });
    rig.dev.On("PUT", data)
        .Auth(owtest::FakeAuth::Basic("admin", "pass"))
        .Reply(owtest::FakeReply::Ok())
        .TakeOver(owtest::FakeSession::Drain);
    owtest::IsapiModel cam(rig.dev, "psia/two_way_audio.isapi");
    rig.dev.SetAuth(owtest::FakeAuth::Basic("admin", "pass"));
    ASSERT_EQ(0, rig.api.AudioOutConnect());
    std::string bytes("\x00\x01\r\n\xff\x7f", 6);
    int length = static_cast<int>(bytes.size());
    ASSERT_EQ(0, rig.api.AudioOutSendData(&bytes[0], length));
    EXPECT_EQ(6, length);
    // The open command (challenged, then accepted), the upload's challenge and the upload.
    ASSERT_TRUE(rig.dev.WaitForRequests(4));
    std::vector<owtest::FakeRequest> all = rig.dev.Requests();
    size_t up = all.size();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].path == data && all[i].auth == owtest::AuthOutcome::Accepted) {
            up = i;
        }
    }
    ASSERT_LT(up, all.size());
    ASSERT_TRUE(rig.dev.WaitForBody(up, bytes.size()));
    EXPECT_EQ(0, rig.api.AudioOutFinish());
    all = rig.dev.Requests();
    EXPECT_EQ(data, all[up - 1].path);
    EXPECT_FALSE(all[up - 1].HasHeader("Authorization"));  // no password before the challenge
    EXPECT_EQ(401, all[up - 1].replyStatus);
    EXPECT_EQ(0u, all[up].Header("Authorization").find("Basic "));
    EXPECT_TRUE(bytes == all[up].body) << "body differs";
    size_t accepted = 0;
    std::string why;
    EXPECT_TRUE(PsiaAllBasic(rig.dev, accepted, why)) << why;
}

}  // namespace
