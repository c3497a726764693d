// Test-case files: sections, sub-sections, basic settings, vocabularies and defaults.
#include <gtest/gtest.h>

#include "devicetest.h"
#include "tempdir.h"
#include "testcaseconfig.h"

namespace {

const char* const kFile = "/tmp/cases.conf";

TEST(TestCaseConfig, LoadsTheFirstOrTheNamedSection)
{
    owtest::TempDir dir;
    dir.WriteFile(kFile,
                  "[ACME*X-100]\n\tusername = u1\n{Test1}\n\tvideo_codec = h264\n\tfps = 25abc\n\ttv_standard = PAL\n"
                  "\tstream_no = \n\tresolution = 1280x720\n\tbitrate_control = cbr\n\tcbr_bitrate = 2048\n"
                  "{Test2}\n\tchannel = 3\n\twait_check_time = 2\n\ttv_standard = pal\n\tmount_type = wall\n"
                  "\tstm_type = http\n\tsmart_bitrate_control = smart\n\tavg_bitrate = 77\n\tvbr_quality = 5\n"
                  "{BasicSettings}\n\tpassword = p1\n\tfirmware = 1.2\n\tapi_hints = onvif,,axisv5\n"
                  "[Plain]\n{Test1}\n\tfps = 5\n");
    TestCaseConfig cfg;
    ASSERT_TRUE(cfg.LoadTestCaseMapList("", kFile));
    EXPECT_TRUE(cfg.GetStatus());
    EXPECT_EQ("ACME", cfg.GetBrandName());
    EXPECT_EQ("X-100", cfg.GetModelName());
    EXPECT_EQ("u1", cfg.GetUsername());
    EXPECT_EQ("p1", cfg.GetPassword());
    EXPECT_EQ("1.2", cfg.GetFirmware());
    EXPECT_EQ((std::list<std::string>{"onvif", "axisv5"}), cfg.GetApiHintList());

    std::list<StmTestConfig> cases;
    cfg.GetProfileList(cases);
    // The unnamed map of basic-settings keys and {BasicSettings} are no test cases.
    ASSERT_EQ(2u, cases.size());
    const StmTestConfig& t1 = cases.front();
    EXPECT_EQ("Test1", t1.strTestCaseName);
    EXPECT_EQ("1", t1.strChannel);
    EXPECT_EQ(10, t1.WaitCheckTime);
    EXPECT_EQ(3, t1.WaitNextRoundTime);
    EXPECT_EQ(3, t1.StmProfile.VdoType);
    EXPECT_EQ(0, t1.StmProfile.TvStandard);
    EXPECT_EQ("25", t1.StmProfile.RecStm.Fps);
    EXPECT_EQ(0, t1.StmProfile.RecStm.StmNo);
    EXPECT_EQ("1280x720", t1.StmProfile.MobileStm.Reso);
    EXPECT_EQ(2, t1.StmProfile.LiveStm.BitrateCtrl);
    EXPECT_EQ(2048, t1.StmProfile.RecStm.Cbr);
    const StmTestConfig& t2 = cases.back();
    EXPECT_EQ("3", t2.strChannel);
    EXPECT_EQ(2, t2.WaitCheckTime);
    EXPECT_EQ(2, t2.StmProfile.TvStandard);
    EXPECT_EQ(1, t2.StmProfile.MountType);
    EXPECT_EQ(2, t2.StmProfile.StmType);
    EXPECT_EQ(4, t2.StmProfile.RecStm.SmartBitrateCtrl);
    EXPECT_EQ(77, t2.StmProfile.RecStm.AvgBitrate);
    EXPECT_EQ("5", t2.StmProfile.RecStm.Quality);

    TestCaseConfig none;
    EXPECT_TRUE(none.LoadTestCaseMapList("NO*MATCH", kFile));
    EXPECT_FALSE(none.GetStatus());
    EXPECT_EQ("", none.GetBrandName());
    EXPECT_FALSE(none.LoadTestCaseMapList("", "/tmp/absent.conf"));

    TestCaseConfig plain;
    ASSERT_TRUE(plain.LoadTestCaseMapList("Plain", kFile));
    EXPECT_EQ("", plain.GetBrandName());
    plain.GetProfileList(cases);
    ASSERT_EQ(1u, cases.size());
    EXPECT_EQ("5", cases.front().StmProfile.RecStm.Fps);
}

TEST(TestCaseConfig, EmptySectionTakesTheNextOneWithKeys)
{
    owtest::TempDir dir;
    dir.WriteFile(kFile, "[ACME*X-100]\n{Test1}\n{Test2}\n[OTHER*M]\n{Test9}\n\tfps = 7\n");
    TestCaseConfig cfg;
    ASSERT_TRUE(cfg.LoadTestCaseMapList("ACME*X-100", kFile));
    EXPECT_EQ("ACME", cfg.GetBrandName());
    EXPECT_EQ("X-100", cfg.GetModelName());
    std::list<StmTestConfig> cases;
    cfg.GetProfileList(cases);
    ASSERT_FALSE(cases.empty());
    EXPECT_EQ("Test9", cases.back().strTestCaseName);
    EXPECT_EQ("7", cases.back().StmProfile.RecStm.Fps);
}

TEST(TestCaseConfig, CarriageReturnsStayInHeadersOnly)
{
    owtest::TempDir dir;
    dir.WriteFile(kFile, "[ACME*X-100]\r\n{Test1}\r\n\tfps = 12\r\n");
    TestCaseConfig cfg;
    ASSERT_TRUE(cfg.LoadTestCaseMapList("ACME*X-100", kFile));
    EXPECT_FALSE(cfg.GetStatus());
    EXPECT_EQ("", cfg.GetBrandName());
}

TEST(TestCaseConfig, FillStmProfileCopiesEveryStream)
{
    ProfileConfig p;
    p.VdoType = 3;
    p.StmNo = 2;
    p.strReso = "640x360";
    p.Fps = 15;
    p.strChannel = "9";
    p.LowBitrate = 5;
    p.RtspProtocol = 4;
    const STM_PROFILE s = FillStmProfile(p);
    EXPECT_EQ(4, s.RtspProtocol);
    for (const STM_SETTING* st : {&s.RecStm, &s.LiveStm, &s.MobileStm}) {
        EXPECT_EQ(2, st->StmNo);
        EXPECT_EQ("640x360", st->Reso);
        EXPECT_EQ("15", st->Fps);
        EXPECT_EQ(0, st->Cbr);
    }
    EXPECT_EQ(8, GetVideoCodecType("smart_265"));
    EXPECT_EQ(0, GetVideoCodecType("H264"));
}

TEST(DeviceTestHelpers, UserPasswordSectionNamesAndCodecMasks)
{
    struct Row {
        const char* text;
        const char* user;
        const char* pass;
    };
    for (const Row& r : {Row{"admin:", "admin", ""}, Row{"a:b:c", "a", "b:c"}, Row{"admin", "u0", "p0"}}) {
        DeviceTestConfig c;
        c.strUsr = "u0";
        c.strPass = "p0";
        GetUsrPassword(r.text, c);
        EXPECT_EQ(r.user, c.strUsr) << r.text;
        EXPECT_EQ(r.pass, c.strPass) << r.text;
    }
    EXPECT_EQ("ACME*", GetTargetSecName("ACME", ""));
    EXPECT_FALSE(IsVdoTypeInCap(4, 0xff));
    EXPECT_TRUE(IsVdoTypeInCap(3, 0x4));
    EXPECT_TRUE(IsVdoTypeInCap(8, 0x40));
    std::list<std::string> l;
    FillValueIfNotInList(l, std::string("a"));
    FillValueIfNotInList(l, std::string("a"));
    EXPECT_EQ(1u, l.size());
}

TEST(DeviceTestHelpers, CameraSupportFolderLookups)
{
    owtest::TempDir dir;
    const std::string folder = "/var/packages/Ostwatch/target/device_pack/camera_support/";
    dir.WriteFile(folder + "ACME.conf", "[ACME*X-1]\n\tapi = onvif\n[Common]\n[ACME*X-2]\n\tdefault_api=axisv5\n");
    dir.WriteFile(folder + "Other.conf", "[Other*M]\n\tapi=onvif\n");
    dir.WriteFile(folder + "NoDot", "\t api = vivotek8\n");
    EXPECT_EQ((std::list<std::string>{"X-1", "X-2"}), GetModelList(folder + "ACME.conf"));
    EXPECT_EQ("X-2", GetRealModelName(folder + "ACME.conf", "x-2"));
    EXPECT_EQ("", GetRealModelName(folder + "ACME.conf", "X-3"));
    EXPECT_EQ("ACME", GetRealBrandName("acme"));
    EXPECT_EQ("NoDot", GetRealBrandName("nodot"));
    std::list<std::string> apis = GetApiList();
    apis.sort();
    EXPECT_EQ((std::list<std::string>{"axisv5", "onvif", "vivotek8"}), apis);
}

TEST(DeviceTestHelpers, CheckKeyExist)
{
    std::list<std::map<std::string, std::string>> l = {
        {{"__sub_section_name", "stream_1"}, {"default_cbr_h264", "1"}},
        {{"__sub_section_name", "stream_2"}, {"CBR_LIST", "1"}},
    };
    EXPECT_TRUE(CheckKeyExist(l, "cbr", false, ""));
    EXPECT_FALSE(CheckKeyExist(l, "cbr", false, "stream_2"));
    EXPECT_TRUE(CheckKeyExist(l, "default_cbr_h264", true, "stream_1"));
    EXPECT_FALSE(CheckKeyExist(l, "cbr", true, ""));
    std::list<std::map<std::string, std::string>> unnamed = {{{"cbr", "1"}}, l.front()};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(CheckKeyExist(unnamed, "cbr", false, ""));
    EXPECT_EQ("Failed to get section", testing::internal::GetCapturedStdout());
}

}  // namespace
