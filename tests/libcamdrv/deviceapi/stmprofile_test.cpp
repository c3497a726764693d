// Saving the recorder's stream profile and the questions on a profile.
#include <gtest/gtest.h>

#include "deviceapi/deviceapi.h"
#include "logcapture.h"

namespace {

class ProfileDriver : public DeviceAPI {
public:
    ProfileDriver() : DeviceAPI("cam", 80, "u", "p", "1", true, false) {}
    const STM_SETTING& Rec() const { return m_RecStm; }
    const STM_SETTING& Live() const { return m_LiveStm; }
    const STM_SETTING& Mobile() const { return m_MobileStm; }
    const std::string& Fov() const { return m_Fov; }
    const std::string& VideoMode() const { return m_VideoMode; }
    int Edge() const { return m_EdgeStmIdx; }
    int Ptz() const { return m_PtzStmIdx; }
    int Rtsp() const { return m_RtspProtocol; }
    int Mount() const { return m_MountType; }
    int Tv() const { return m_TvStandard; }
};

STM_SETTING Setting(int no, const char* reso, const char* fps, const char* quality, int cbr = 0)
{
    STM_SETTING s;
    s.StmNo = no;
    s.Reso = reso;
    s.Fps = fps;
    s.Quality = quality;
    s.BitrateCtrl = 2;
    s.SmartBitrateCtrl = 1;
    s.Cbr = cbr;
    s.AvgBitrate = cbr / 2;
    return s;
}

STM_PROFILE Profile(int rec, int live, int mobile)
{
    STM_PROFILE p;
    p.VdoType = 3;
    p.StmType = 1;
    p.VideoMode = "16:9";
    p.TvStandard = 1;
    p.MountType = 2;
    p.Fov = "90";
    p.ExtraText = "extra";
    p.RtspProtocol = 3;
    p.RecStm = Setting(rec, "1920x1080", "30", "5", 4096);
    p.LiveStm = Setting(live, "1280x720", "15", "3", 2048);
    p.MobileStm = Setting(mobile, "640x360", "10", "1", 512);
    p.EdgeStmIdx = 1;
    p.PtzStmIdx = 2;
    return p;
}

}  // namespace

TEST(StmProfileTest, SavingKeepsSavedTextsForEmptyOnesButNotTheFieldOfView)
{
    ProfileDriver drv;
    drv.SaveStmProfileParams(Profile(1, 2, 3));
    STM_PROFILE next = Profile(4, 5, 6);
    next.VideoMode = "";
    next.Fov = "";
    next.LiveStm.Reso = "";
    next.LiveStm.Quality = "";
    next.RecStm.Cbr = 0;
    drv.SaveStmProfileParams(next);
    EXPECT_EQ("16:9", drv.VideoMode());
    EXPECT_EQ("", drv.Fov());
    EXPECT_EQ(5, drv.Live().StmNo);
    EXPECT_EQ("1280x720", drv.Live().Reso);
    EXPECT_EQ("3", drv.Live().Quality);
    EXPECT_EQ("15", drv.Live().Fps);
    EXPECT_EQ(0, drv.Rec().Cbr);
    EXPECT_EQ(1, drv.Rec().SmartBitrateCtrl);
    EXPECT_EQ(6, drv.Mobile().StmNo);
    EXPECT_EQ(1, drv.Edge());
    EXPECT_EQ(2, drv.Ptz());
    EXPECT_EQ(3, drv.Rtsp());
    EXPECT_EQ(2, drv.Mount());
    EXPECT_EQ(1, drv.Tv());
    EXPECT_EQ(1, drv.GetStreamFormat());

    EXPECT_EQ(0, drv.SetStream("", "12", ""));
    EXPECT_EQ("1920x1080", drv.Rec().Reso);
    EXPECT_EQ("12", drv.Rec().Fps);
    EXPECT_EQ("5", drv.Rec().Quality);
    EXPECT_EQ(0, drv.SetLiveStream("800x600", "", "2"));
    EXPECT_EQ("800x600", drv.Live().Reso);
    EXPECT_EQ("15", drv.Live().Fps);
    EXPECT_EQ("2", drv.Live().Quality);
}

TEST(StmProfileTest, WhichStreamsNeedSetting)
{
    struct Row { int rec, live, mobile; bool live_, mobile_, one; };
    const Row rows[] = {{1, 1, 2, false, true, false}, {1, 2, 2, true, false, false},
                        {1, 1, 1, false, false, true}, {1, 2, 3, true, true, false}, {2, 1, 2, true, false, false}};
    ProfileDriver drv;
    for (const Row& r : rows) {
        const STM_PROFILE p = Profile(r.rec, r.live, r.mobile);
        EXPECT_EQ(r.live_, drv.NeedSetLiveStm(p));
        EXPECT_EQ(r.mobile_, drv.NeedSetMobileStm(p));
        EXPECT_EQ(r.one, drv.SetOneStmOnly(p));
    }
    const STM_PROFILE p = Profile(1, 1, 2);
    EXPECT_TRUE(drv.IsStmUsed(p, 1));
    EXPECT_TRUE(drv.IsStmUsed(p, 2));
    EXPECT_FALSE(drv.IsStmUsed(p, 3));
}

TEST(StmProfileTest, ElementsOfOneStream)
{
    const STM_PROFILE p = Profile(1, 2, 3);
    const char* resos[] = {"1920x1080", "1280x720", "640x360"};
    for (int which = 0; which < 3; ++which) {
        const STM_ELEMENT e(which, p);
        EXPECT_EQ(which + 1, e.StmNo);
        EXPECT_EQ(resos[which], e.Reso);
        EXPECT_EQ(3, e.VdoType);
        EXPECT_EQ("extra", e.ExtraText);
        EXPECT_EQ(2, e.BitrateCtrl);
    }
    const STM_ELEMENT none(3, p);
    EXPECT_EQ(0, none.StmNo + none.Cbr + none.AvgBitrate + none.BitrateCtrl + none.SmartBitrateCtrl);
    EXPECT_EQ("", none.Reso + none.Fps + none.Quality);
    EXPECT_EQ("16:9", none.VideoMode);
    EXPECT_EQ("90", none.Fov);
    EXPECT_EQ(2, none.MountType);
    EXPECT_EQ(1, none.TvStandard);
    EXPECT_EQ(1, none.StmType);

    owtest::LogCapture log;
    ProfileDriver drv;
    STM_ELEMENT e(0, p);
    drv.FillDefStmEle(nullptr, e);
    EXPECT_EQ("1920x1080", e.Reso);
    EXPECT_TRUE(log.Contains("Failed to get default stream elements: Null stream capability."));
}

TEST(StmProfileTest, NoStreamCapabilityGivesTheFallbacks)
{
    owtest::LogCapture log;
    ProfileDriver drv;
    EXPECT_EQ("", drv.GetStmMaxReso(1));
    EXPECT_EQ("", drv.GetStmMinReso(1));
    EXPECT_TRUE(drv.GetCbrList(STM_ELEMENT(0, Profile(1, 2, 3))).empty());
    EXPECT_TRUE(log.Contains("Failed to get cbr RangeList, since stm cap is NULL."));
    EXPECT_EQ("1024", drv.GetBitRateByQual(STM_ELEMENT(0, Profile(1, 2, 3))));
    EXPECT_TRUE(log.Contains("Failed to get bitrate by quality, since cbr list is empty."));
}
