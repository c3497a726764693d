// The calls of the media service interface that the Media and Media 2 clients answer
// differently, each side as it is meant to be, so that the driver (which tries Media 2 first
// and falls back to Media) can rely on them. Both clients against their own fake camera.
#include <gtest/gtest.h>

#include <functional>

#include "media_testrig.h"

namespace {

using Call = std::function<int(OnvifMediaServiceBase&)>;
using media1test::MediaRig;
using media2test::Media2Rig;

// One rig at a time: the test transport serves the camera of the rig made last.
template <typename Rig, typename Body>
void WithRig(Body body)
{
    Rig rig;
    body(rig);
}

}  // namespace

TEST(Media2VsMedia1, RepliesWithoutTheAskedValue)
{
    const struct {
        const char* what;
        const char* m1Op;
        const char* m2Op;
        Call call;
        int m1Ret;
        int m2Ret;
    } cases[] = {
        {"stream URI", "GetStreamUri", "GetStreamUri",
         [](OnvifMediaServiceBase& c) { OVF_MED_URI u; return c.GetStreamUri("P", 2, u); }, 0, 1},
        {"snapshot URI", "GetSnapshotUri", "GetSnapshotUri",
         [](OnvifMediaServiceBase& c) { OVF_MED_URI u; return c.GetSnapshotUri("P", u); }, 5, 1},
        {"profiles", "GetProfiles", "GetProfiles",
         [](OnvifMediaServiceBase& c) { std::list<OVF_MED_PROFILE> l; return c.GetProfiles(l); }, 0, 1},
        {"profile", "GetProfile", "GetProfiles",
         [](OnvifMediaServiceBase& c) { OVF_MED_PROFILE pr; return c.GetProfile("P", pr); }, 0, 1},
        {"video sources", "GetVideoSourceConfigurations", "GetVideoSourceConfigurations",
         [](OnvifMediaServiceBase& c) { std::list<OVF_MED_VDO_SRC_CONF> l; return c.GetVideoSourceConfigurations(l); }, 0, 1},
        {"video encoders", "GetVideoEncoderConfigurations", "GetVideoEncoderConfigurations",
         [](OnvifMediaServiceBase& c) { std::list<OVF_MED_VDO_ENC_CONF> l; return c.GetVideoEncoderConfigurations(l); }, 0, 1},
    };
    for (const auto& c : cases) {
        WithRig<MediaRig>([&](MediaRig& r) {
            r.ServeEmpty(c.m1Op);
            EXPECT_EQ(c.m1Ret, c.call(r.client)) << "Media: " << c.what;
        });
        WithRig<Media2Rig>([&](Media2Rig& r) {
            r.ServeEmpty(c.m2Op);
            EXPECT_EQ(c.m2Ret, c.call(r.client)) << "Media 2: " << c.what;
        });
    }
    // A profile the camera does not list: Media names it by the asked token, Media 2 leaves it.
    WithRig<MediaRig>([](MediaRig& r) {
        r.ServeEmpty("GetProfile");
        OVF_MED_PROFILE a;
        r.client.GetProfile("Profile_7", a);
        EXPECT_EQ("Profile_7", a.Token);
    });
    WithRig<Media2Rig>([](Media2Rig& r) {
        r.ServeEmpty("GetProfiles");
        OVF_MED_PROFILE b;
        r.client.GetProfile("Profile_7", b);
        EXPECT_EQ("", b.Token);
    });
}

TEST(Media2VsMedia1, StreamProtocolNames)
{
    const struct {
        int code;
        const char* m1;
        const char* m2;
    } cases[] = {{1, "<Protocol>UDP</Protocol>", "<Protocol>RtspUnicast</Protocol>"},
                 {3, "<Protocol/>", "<Protocol>RtspOverHttp</Protocol>"},
                 {2, "<Protocol>RTSP</Protocol>", "<Protocol>RTSP</Protocol>"},
                 {7, "<Protocol/>", "<Protocol/>"}};
    auto check = [&](auto& rig, bool media2) {
        rig.Serve("GetStreamUri");
        for (const auto& c : cases) {
            rig.cam.ClearCalls();
            OVF_MED_URI u;
            OnvifMediaServiceBase& client = rig.client;
            ASSERT_EQ(0, client.GetStreamUri("Profile_1", c.code, u));
            EXPECT_NE(std::string::npos, rig.Only("GetStreamUri").body.find(media2 ? c.m2 : c.m1)) << c.code;
        }
    };
    WithRig<MediaRig>([&](MediaRig& r) { check(r, false); });
    WithRig<Media2Rig>([&](Media2Rig& r) { check(r, true); });
}

TEST(Media2VsMedia1, CapabilitiesPtzAndRateControl)
{
    WithRig<MediaRig>([](MediaRig& r) {
        r.Serve("GetServiceCapabilities");
        OVF_MED_SERV_CAP cap;
        ASSERT_EQ(0, r.client.GetServiceCapabilites(cap));
        EXPECT_EQ("", cap.VideoSourceMode);  // Media has neither
        EXPECT_EQ("", cap.RTSPStreaming);
        // A PTZ configuration: a request of its own, the profile token first.
        r.ServeEmpty("AddPTZConfiguration");
        OnvifMediaServiceBase& m = r.client;
        ASSERT_EQ(0, m.AddPTZConfiguration("PTZToken", "Profile_1"));
        EXPECT_EQ("<AddPTZConfiguration " + media1test::kTrt +
                      "><ProfileToken>Profile_1</ProfileToken><ConfigurationToken>PTZToken</ConfigurationToken>"
                      "</AddPTZConfiguration>",
                  r.Only("AddPTZConfiguration").body);
        // ConstantBitRate is always "none".
        r.Serve("GetVideoEncoderConfigurations");
        std::list<OVF_MED_VDO_ENC_CONF> l;
        ASSERT_EQ(0, m.GetVideoEncoderConfigurations(l));
        ASSERT_FALSE(l.empty());
        EXPECT_EQ("none", l.front().ConstantBitRate);
    });
    WithRig<Media2Rig>([](Media2Rig& r) {
        r.Serve("GetServiceCapabilities");
        OVF_MED_SERV_CAP cap;
        ASSERT_EQ(0, r.client.GetServiceCapabilites(cap));
        EXPECT_EQ("true", cap.VideoSourceMode);
        EXPECT_EQ("true", cap.RTSPStreaming);
        // The generic attach, the profile token first.
        r.ServeEmpty("AddConfiguration");
        OnvifMediaServiceBase& m = r.client;
        ASSERT_EQ(0, m.AddPTZConfiguration("PTZToken", "Profile_1"));
        EXPECT_EQ("<AddConfiguration " + media2test::kTr2 +
                      "><ProfileToken>Profile_1</ProfileToken><Configuration><Type>PTZ</Type><Token>PTZToken</Token>"
                      "</Configuration></AddConfiguration>",
                  r.Only("AddConfiguration").body);
        // ConstantBitRate is the camera's attribute.
        r.Serve("GetVideoEncoderConfigurations");
        std::list<OVF_MED_VDO_ENC_CONF> l;
        ASSERT_EQ(0, m.GetVideoEncoderConfigurations(l));
        ASSERT_FALSE(l.empty());
        EXPECT_EQ("false", l.front().ConstantBitRate);
    });
}
