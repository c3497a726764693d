// NIPCA generation 3 two-way audio on cameras whose audio output goes through ONVIF
// ("AO_BY_ONVIF"): the owned ONVIF driver against the ONVIF camera model and GStreamer's
// back-channel server.
#include <gtest/gtest.h>

#include "../../../onvif/camapi-onvif/onvifaudiooutscript.h"
#include "../../../onvif/camapi-onvif/onvifrig.h"
#include "backchannelpeer.h"
#include "deviceapi/camapi/dlink/nipca3api.h"
#include "tempdir.h"

namespace {

// Pacing is real time against a real server: this case runs on the system clock.
TEST(Nipca3AudioOutOnvif, SessionThroughTheOwnedOnvifDriver)
{
    owtest::TempDir dir;
    owtest::BackChannelPeer peer("/back", dir.Path() + "/got.ulaw", owtest::AuthMode::Digest, "admin", "secret");
    if (!peer.Start()) {
        GTEST_SKIP() << peer.Error();
    }
    OnvifRig rig(OnvifMediaForms::Media1, Auth::Token);
    ScriptAudioOut(rig.cam);
    rig.cam.SetRtspPort(static_cast<uint16_t>(peer.Port()));
    rig.cam.SetDefaultMount("/back");
    std::map<std::string, std::string> cap = ModelCap(OnvifMediaForms::Media1);
    cap["auth_method_list"] = "ws_token";
    cap["audio_output_format"] = "PCMU/8000/8/1";
    cap["api_specific"] = "AO_BY_ONVIF";
    DLinkNIPCAAPI_V3 api("127.0.0.1", rig.cam.Port(), "admin", "secret", "1", DeviceCap(cap), false);
    OWClock::Install(nullptr);

    char none[1] = {0};
    int count = 0;
    EXPECT_EQ(3, api.AudioOutSendData(none, count));
    ASSERT_EQ(0, api.AudioOutConnect());
    std::string audio(1600, '\0');
    for (size_t i = 0; i < audio.size(); ++i) {
        audio[i] = static_cast<char>((i * 7 + i / 160) & 0xff);
    }
    for (size_t off = 0; off < audio.size(); off += 800) {
        std::string chunk = audio.substr(off, 800);
        int n = static_cast<int>(chunk.size());
        EXPECT_EQ(0, api.AudioOutSendData(&chunk[0], n));
    }
    EXPECT_EQ(0, api.AudioOutFinish());
    EXPECT_TRUE(peer.WaitForTeardowns(1));
    EXPECT_TRUE(peer.WaitForBytes(audio.size()));
    EXPECT_TRUE(audio == peer.Received()) << peer.Received().size() << " bytes received";
    int n = 4;
    EXPECT_EQ(3, api.AudioOutSendData(&audio[0], n));
}

}  // namespace
