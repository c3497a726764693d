// Media 2 client: video source configurations, their options and the video source modes on the
// wire, against the SOAP fake camera with both authentication forms and every reply form.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "media_testrig.h"

using namespace media2test;

namespace {

class Media2VideoSource : public CamTest<Media2Rig> {};

}  // namespace

TEST_P(Media2VideoSource, ListsAndWritesConfigurations)
{
    rig.Serve("GetVideoSourceConfigurations");
    std::list<OVF_MED_VDO_SRC_CONF> confs(1);
    ASSERT_EQ(0, rig.client.GetVideoSourceConfigurations(confs));
    EXPECT_EQ("<GetVideoSourceConfigurations " + kTr2 + "/>", rig.Only("GetVideoSourceConfigurations").body);
    ASSERT_EQ(3u, confs.size());
    confs.pop_front();
    const OVF_MED_VDO_SRC_CONF& a = confs.front();
    EXPECT_EQ("VideoSourceToken", a.Token);
    EXPECT_EQ("2", a.UseCount);
    EXPECT_EQ("VideoSource_1", a.SourceToken);
    EXPECT_EQ("3840", a.Bounds.Width);
    EXPECT_EQ("OFF", a.RotateMode);
    const OVF_MED_VDO_SRC_CONF& b = confs.back();
    EXPECT_EQ("VideoSourceToken_2", b.Token);
    EXPECT_EQ("8", b.Bounds.X);
    EXPECT_EQ("16", b.Bounds.Y);
    EXPECT_EQ("720", b.Bounds.Height);
    EXPECT_EQ("", b.RotateMode);

    rig.ServeEmpty("SetVideoSourceConfiguration");
    OVF_MED_VDO_SRC_CONF w = b;
    w.Token = "V<2>";
    ASSERT_EQ(0, rig.client.SetVideoSourceConfiguration(w));
    EXPECT_EQ("<SetVideoSourceConfiguration " + kTr2 + "><Configuration token=\"V&lt;2&gt;\"><Name " + kTt +
                  ">V&lt;2&gt;</Name><UseCount " + kTt + ">0</UseCount><SourceToken " + kTt +
                  ">VideoSource_2</SourceToken><Bounds " + kTt +
                  " x=\"8\" y=\"16\" width=\"1280\" height=\"720\"/></Configuration></SetVideoSourceConfiguration>",
              rig.Only("SetVideoSourceConfiguration").body);
    rig.cam.ClearCalls();
    w.RotateMode = "ON";
    ASSERT_EQ(0, rig.client.SetVideoSourceConfiguration(w));
    EXPECT_NE(std::string::npos,
              rig.Only("SetVideoSourceConfiguration").body.find("<Extension " + kTt + "><Rotate><Mode>ON</Mode></Rotate></Extension></Configuration>"));
}

TEST_P(Media2VideoSource, ReadsOptions)
{
    rig.Serve("GetVideoSourceConfigurationOptions");
    OVF_MED_VDO_SRC_CONF_OPT opt;
    opt.RotateModes = {"kept"};
    ASSERT_EQ(0, rig.client.GetVideoSourceConfigurationOptions("VideoSourceToken", opt));
    EXPECT_EQ("<GetVideoSourceConfigurationOptions " + kTr2 + "><ConfigurationToken " + kTr2 +
                  ">VideoSourceToken</ConfigurationToken></GetVideoSourceConfigurationOptions>",
              rig.Only("GetVideoSourceConfigurationOptions").body);
    EXPECT_EQ("0", opt.XRangeMin);
    EXPECT_EQ("8", opt.YRangeMax);
    EXPECT_EQ("1920", opt.WidthRangeMin);
    EXPECT_EQ("3840", opt.WidthRangeMax);
    EXPECT_EQ("1080", opt.HeightRangeMin);
    EXPECT_EQ("2160", opt.HeightRangeMax);
    EXPECT_EQ((std::vector<std::string>{"kept", "OFF", "ON", "AUTO"}), opt.RotateModes);
    rig.cam.ClearCalls();
    OVF_MED_VDO_SRC_CONF_OPT all;
    ASSERT_EQ(0, rig.client.GetVideoSourceConfigurationOptions("", all));
    EXPECT_EQ("<GetVideoSourceConfigurationOptions " + kTr2 + "/>", rig.Only("GetVideoSourceConfigurationOptions").body);
}

TEST_P(Media2VideoSource, ListsAndSetsSourceModes)
{
    rig.Serve("GetVideoSourceModes");
    std::map<std::string, std::list<OVF_MED2_VDO_SRC_MODE_CONF>> modes;
    ASSERT_EQ(0, rig.client.GetVideoSourceModeMap({"VideoSource_1"}, modes));
    EXPECT_EQ("<GetVideoSourceModes " + kTr2 + "><VideoSourceToken>VideoSource_1</VideoSourceToken></GetVideoSourceModes>",
              rig.Only("GetVideoSourceModes").body);
    ASSERT_EQ(1u, modes.size());
    const auto& list = modes["VideoSource_1"];
    ASSERT_EQ(2u, list.size());
    const OVF_MED2_VDO_SRC_MODE_CONF& m = list.front();
    EXPECT_EQ("Mode_4K", m.Token);
    EXPECT_EQ("true", m.Enabled);
    EXPECT_EQ("25", m.MaxFramerate);
    EXPECT_EQ("3840", m.MaxResolutionWidth);
    EXPECT_EQ("2160", m.MaxResolutionHeight);
    EXPECT_EQ("H264 H265 JPEG", m.Encodings);
    EXPECT_EQ("true", m.Reboot);
    EXPECT_EQ("Mode_1080p60", list.back().Token);
    EXPECT_EQ("false", list.back().Enabled);
    EXPECT_EQ("", list.back().Reboot);  // a mode without Reboot

    rig.Serve("SetVideoSourceMode");
    std::string reboot;
    ASSERT_EQ(0, rig.client.SetVideoSourceMode("VideoSource_1", "Mode_4K", reboot));
    EXPECT_EQ("<SetVideoSourceMode " + kTr2 +
                  "><VideoSourceToken>VideoSource_1</VideoSourceToken><VideoSourceModeToken>Mode_4K"
                  "</VideoSourceModeToken></SetVideoSourceMode>",
              rig.Only("SetVideoSourceMode").body);
    EXPECT_EQ("true", reboot);
}

INSTANTIATE_TEST_SUITE_P(Cameras, Media2VideoSource, AllCams(), CamName);

TEST(Media2VideoSourceDefects, ConfigurationListsReadDefensively)
{
    Media2Rig rig;
    std::list<OVF_MED_VDO_SRC_CONF> confs;
    rig.ServeEmpty("GetVideoSourceConfigurations");
    EXPECT_EQ(1, rig.client.GetVideoSourceConfigurations(confs));
    EXPECT_TRUE(confs.empty());
    // The second lacks its Bounds height: the first stays, result 1.
    rig.ServeText("GetVideoSourceConfigurations",
                  Edit(Fixture("GetVideoSourceConfigurations"), "width=\"1280\" height=\"720\"", "width=\"1280\""));
    owtest::LogCapture log;
    EXPECT_EQ(1, rig.client.GetVideoSourceConfigurations(confs));
    ASSERT_EQ(1u, confs.size());
    EXPECT_EQ("VideoSourceToken", confs.front().Token);
    EXPECT_TRUE(log.Contains("Get height of video source failed."));
    EXPECT_TRUE(log.Contains("Parse video source configuration failed."));
}

TEST(Media2VideoSourceDefects, OptionsWithGaps)
{
    Media2Rig rig;
    // No YRange, one rotate mode: 0, the Y fields as they were.
    std::string text = Edit(Fixture("GetVideoSourceConfigurationOptions"),
                            "<tt:YRange>\n            <tt:Min>0</tt:Min>\n            <tt:Max>8</tt:Max>\n          </tt:YRange>", "");
    text = Edit(text, "<tt:Mode>ON</tt:Mode>", "");
    text = Edit(text, "<tt:Mode>AUTO</tt:Mode>", "");
    rig.ServeText("GetVideoSourceConfigurationOptions", text);
    OVF_MED_VDO_SRC_CONF_OPT opt;
    opt.YRangeMin = "old";
    owtest::LogCapture log;
    EXPECT_EQ(0, rig.client.GetVideoSourceConfigurationOptions("VideoSourceToken", opt));
    EXPECT_EQ("old", opt.YRangeMin);
    EXPECT_EQ("", opt.YRangeMax);
    EXPECT_EQ("3840", opt.WidthRangeMax);
    EXPECT_EQ((std::vector<std::string>{"OFF"}), opt.RotateModes);
    EXPECT_TRUE(log.Contains("Failed to get Min of YRange."));
    rig.ServeEmpty("GetVideoSourceConfigurationOptions");
    EXPECT_EQ(1, rig.client.GetVideoSourceConfigurationOptions("VideoSourceToken", opt));
}

TEST(Media2VideoSourceDefects, ModeMapAcrossSources)
{
    Media2Rig rig;
    rig.TokenOnly();
    std::map<std::string, std::list<OVF_MED2_VDO_SRC_MODE_CONF>> modes;
    // No token at all: nothing asked, 0.
    EXPECT_EQ(0, rig.client.GetVideoSourceModeMap({}, modes));
    EXPECT_TRUE(rig.cam.Calls().empty());
    // Every request fails: the last failure's code.
    rig.cam.Answer("GetVideoSourceModes", "fault-ActionNotSupported.xml", 500);
    EXPECT_EQ(4, rig.client.GetVideoSourceModeMap({"VideoSource_1", "VideoSource_2"}, modes));
    EXPECT_TRUE(modes.empty());
    // A reply without modes stores nothing and is no failure of its own.
    rig.ServeEmpty("GetVideoSourceModes");
    EXPECT_EQ(0, rig.client.GetVideoSourceModeMap({"VideoSource_1"}, modes));
    EXPECT_TRUE(modes.empty());
    // Modes already in the map count: a failing request then still answers 0.
    modes["VideoSource_0"] = {OVF_MED2_VDO_SRC_MODE_CONF()};
    rig.cam.Answer("GetVideoSourceModes", "fault-ActionNotSupported.xml", 500);
    EXPECT_EQ(0, rig.client.GetVideoSourceModeMap({"VideoSource_1"}, modes));
    EXPECT_EQ(1u, modes.size());
}

TEST(Media2VideoSourceDefects, SourceModesReadDefensively)
{
    Media2Rig rig;
    const std::string full = Fixture("GetVideoSourceModes");
    std::list<OVF_MED2_VDO_SRC_MODE_CONF> list;
    const std::string body = "<GetVideoSourceModes " + kTr2 + "><VideoSourceToken>VideoSource_1</VideoSourceToken></GetVideoSourceModes>";
    // The second mode lacks its Enabled attribute: the first stays, result 0.
    rig.ServeText("GetVideoSourceModes", Edit(full, " Enabled=\"false\"", ""));
    EXPECT_EQ(0, rig.client.GetVideoSourceModeTokenList(body, list));
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ("Mode_4K", list.front().Token);
    // A MaxResolution without children fails the mode.
    list.clear();
    owtest::LogCapture log;
    rig.ServeText("GetVideoSourceModes",
                  Edit(full, "<tt:Width>3840</tt:Width>\n          <tt:Height>2160</tt:Height>", ""));
    EXPECT_EQ(0, rig.client.GetVideoSourceModeTokenList(body, list));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(log.Contains("Get Width failed."));
    OVF_MED2_VDO_SRC_MODE_CONF m;
    EXPECT_EQ(1, rig.client.ParseVideoSourceModeConf(nullptr, m));

    // A camera that answers the mode switch without Reboot: 0, nothing to wait for.
    rig.ServeEmpty("SetVideoSourceMode");
    std::string reboot;
    EXPECT_EQ(0, rig.client.SetVideoSourceMode("VideoSource_1", "Mode_4K", reboot));
    EXPECT_EQ("", reboot);
    // A switch answered with a fault is not sent a second time.
    rig.cam.ClearCalls();
    rig.cam.Answer("SetVideoSourceMode", "fault-InvalidArgVal.xml", 400);
    EXPECT_EQ(4, rig.client.SetVideoSourceMode("VideoSource_1", "Mode_4K", reboot));
    EXPECT_EQ(1u, rig.cam.Answered("SetVideoSourceMode").size());
}
