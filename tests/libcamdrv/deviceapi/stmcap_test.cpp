// The stream-profile helpers against a fixture capability with stream sections: defaults of a
// stream element, largest and smallest resolution, constant-bit-rate lists and quality to bit
// rate, and the stream fall-backs of the preset and PTZ limits.
#include <gtest/gtest.h>

#include "deviceapi/deviceapi.h"
#include "logcapture.h"
#include "tempdir.h"

namespace {

const char* const kCapFile =
    "[Korv*S1]\n"
    "\th264 = rtsp\n"
    "\tmjpeg = http\n"
    "{stream_1}\n"
    "\tresolutions_h264 = 640x480,1280x720,1920x1080\n"
    "\tdefault_resolution_h264 = 1280x720\n"
    "\tfps_h264_1280x720 = 1-30\n"
    "\tdefault_fps_h264_[1280x720] = 15\n"
    "\tbitrate_control_h264 = vbr,cbr\n"
    "\tdefault_bitrate_control_h264 = cbr\n"
    "\tdefault_cbr_h264_1280x720 = 2048\n"
    "\tcbr_list_h264_reso[1280x720]_fps[1-15] = 512,1024,2048,4096\n"
    "\tcbr_list_h264_reso[1280x720]_fps[16-30] = 1000,2000,3000\n"
    "\tcbr_list_h264_reso[640x480] = 256,512\n"
    "\tpreset = 5\n"
    "\tptz_speed_max = 7\n"
    "\tzoom_speed_range = 1,8\n"
    "{stream_2}\n"
    "\tresolutions_h264 = 320x240,640x480\n"
    "\tcbr_range_h264 = 1000-3000\n"
    "\tcbr_range_h264_reso[320x240] = 512-4096\n";  // after the rule for every resolution: never used

class StreamDriver : public DeviceAPI {
public:
    explicit StreamDriver(const std::string& capPath) : DeviceAPI("cam", 80, "u", "p", "1", true, false)
    {
        Json::Value options;
        options["vendor"] = "Korv";
        options["model"] = "S1";
        EXPECT_EQ(0, m_DevCap.Load(1, options, capPath));
        EXPECT_EQ(3u, m_DevCap.GetStmCapList().size());  // the device section and two streams
        STM_PROFILE profile;
        profile.VdoType = 3;
        profile.RecStm.StmNo = 1;
        profile.LiveStm.StmNo = 1;
        profile.MobileStm.StmNo = 2;
        SaveStmProfileParams(profile);
    }
    StreamCap* Stm(int no) { return m_DevCap.GetStmCap(0, "", no, "", 0, ""); }
    DeviceCap& Cap() { return m_DevCap; }
};

class StmCapTest : public ::testing::Test {
protected:
    StmCapTest()
    {
        m_Dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Korv.conf", kCapFile);
    }
    // The model comes from the catalog of the pack.
    std::string Path() const { return ""; }
    owtest::TempDir m_Dir;
};

}  // namespace

TEST_F(StmCapTest, ElementDefaultsAndResolutionBounds)
{
    StreamDriver drv(Path());
    ASSERT_NE(nullptr, drv.Stm(1));
    STM_PROFILE profile;
    profile.VdoType = 3;
    STM_ELEMENT e(0, profile);
    e.SmartBitrateCtrl = 9;
    drv.FillDefStmEle(drv.Stm(1), e);
    EXPECT_EQ(1, e.StmNo);
    EXPECT_EQ("1280x720", e.Reso);
    EXPECT_EQ("15", e.Fps);
    EXPECT_EQ(2048, e.Cbr);
    EXPECT_EQ(2, e.BitrateCtrl);
    EXPECT_EQ(9, e.SmartBitrateCtrl);
    EXPECT_EQ("1920x1080", drv.GetStmMaxReso(1));
    EXPECT_EQ("640x480", drv.GetStmMinReso(1));
    EXPECT_EQ("320x240", drv.GetStmMinReso(2));
    EXPECT_EQ("", drv.GetStmMaxReso(3));
}

TEST_F(StmCapTest, ConstantBitRateListsFollowResolutionAndFrameRate)
{
    StreamDriver drv(Path());
    EXPECT_TRUE(IsCBRListFormat(drv.Cap(), 0, "", 1, 3, "", 0, ""));
    EXPECT_FALSE(IsCBRListFormat(drv.Cap(), 0, "", 2, 3, "", 0, ""));
    using L = std::list<std::string>;
    EXPECT_EQ((L{"512", "1024", "2048", "4096"}), drv.GetCbrList(0, "", 1, 3, "1280x720", "15", 0, ""));
    EXPECT_EQ((L{"1000", "2000", "3000"}), drv.GetCbrList(0, "", 1, 3, "1280x720", "25", 0, ""));
    EXPECT_EQ((L{"256", "512"}), drv.GetCbrList(0, "", 1, 3, "640x480", "30", 0, ""));
    EXPECT_EQ(L{}, drv.GetCbrList(0, "", 1, 3, "1920x1080", "30", 0, ""));
}

TEST_F(StmCapTest, QualityLevelsPickBitRates)
{
    StreamDriver drv(Path());
    struct Row { int stm; const char* reso; const char* fps; const char* quality; const char* rate; };
    const Row rows[] = {
        {1, "1280x720", "10", "1", "512"},  {1, "1280x720", "10", "2", "1024"}, {1, "1280x720", "10", "3", "2048"},
        {1, "1280x720", "10", "4", "2048"}, {1, "1280x720", "10", "5", "4096"}, {1, "1280x720", "20", "1", "1000"},
        {1, "1280x720", "20", "2", "2000"}, {1, "1280x720", "20", "3", "2000"}, {1, "1280x720", "20", "5", "3000"},
        {1, "640x480", "20", "2", "256"},   {1, "640x480", "20", "3", "512"},   {2, "320x240", "20", "1", "1000"},
        {2, "320x240", "20", "3", "2000"},  {2, "640x480", "20", "1", "1000"},  {2, "640x480", "20", "2", "1500"},
        {2, "640x480", "20", "4", "2500"},  {2, "640x480", "20", "5", "3000"},  {3, "640x480", "20", "3", "1024"},
        {1, "1280x720", "10", "0", "512"},  {1, "1280x720", "10", "9", "4096"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.rate, drv.GetBitRateByQual(0, r.stm, 3, r.reso, r.fps, r.quality, "", 0, ""))
            << r.stm << " " << r.reso << "@" << r.fps << " q" << r.quality;
    }
    STM_PROFILE profile;
    profile.VdoType = 3;
    profile.RecStm.StmNo = 2;
    profile.RecStm.Reso = "640x480";
    profile.RecStm.Fps = "20";
    profile.RecStm.Quality = "3";
    EXPECT_EQ("2000", drv.GetBitRateByQual(STM_ELEMENT(0, profile)));
}

TEST_F(StmCapTest, PresetAndPtzLimitsFallBackToTheLiveStream)
{
    StreamDriver drv(Path());
    EXPECT_EQ(5, drv.GetPresetCnt());
    EXPECT_EQ(7, drv.GetPTZSpeedMax());
    EXPECT_EQ(7, drv.GetPTZSpeedMaxByStmNo(-1));
    EXPECT_EQ(0, drv.GetPTZSpeedMaxByStmNo(2));  // stream 2 has none, the device neither
    EXPECT_EQ(std::make_pair(1, 8), drv.GetZoomSpeedRange());
    EXPECT_EQ(std::make_pair(1, 8), drv.GetZoomSpeedRangeByStmNo(1));
    EXPECT_EQ(std::make_pair(0, 0), drv.GetZoomSpeedRangeByStmNo(2));
    EXPECT_EQ(0, drv.IsPresetIdValid(4));
    EXPECT_EQ(3, drv.IsPresetIdValid(5));
}
