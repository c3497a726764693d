// The stream test generator over a model loaded from a catalog file: candidates, the two
// queries, bit-rate rules, and the test-case file it writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "capfile/capfile.h"
#include "streamtestgenerator.h"
#include "tempdir.h"
#include "testcaseconfig.h"

namespace {

const char* const kCatalog = "/var/packages/Ostwatch/target/device_pack/camera_support/Gen.conf";

struct GenRig {
    owtest::TempDir dir;
    DevCapHandler cap;
    std::list<std::map<std::string, std::string>> sections;
    explicit GenRig(const std::string& streamKeys, const std::string& api = "onvif")
    {
        dir.WriteFile(kCatalog, "[Gen*G-1]\n{BasicSettings}\n\tapi = " + api +
                                    "\n\th264 = rtsp\n\trtsp_protocol = tcp\n{stream_1}\n" + streamKeys);
        Json::Value opts;
        opts["vendor"] = "Gen";
        opts["model"] = "G-1";
        EXPECT_EQ(0, cap.Load(1, opts, ""));
        int checksum = 0;
        EXPECT_EQ(0, LoadConfDesc("Gen*G-1", kCatalog, sections, checksum, true));
    }
};

TEST(StreamTestGenerator, VbrAndCbrCandidatesAndTheTwoQueries)
{
    GenRig rig("\tresolutions_h264 = 640x360,1920x1080\n\tfps_h264_640x360 = 5-25\n\tfps_h264_1920x1080 = 10-30\n"
               "\tbitrate_control_h264 = vbr,cbr\n\tcbr_list_h264 = 512,1024,2048\n");
    StreamTestGenerator gen(rig.cap, rig.sections);
    std::list<DPObjectBase*> stms = rig.cap.GetStmCapList();
    ASSERT_EQ(1u, stms.size());
    StmCapHandler stm(stms.front());
    const std::list<int> fps360 = stm.GetFpsList(3, std::string("640x360"));
    ASSERT_FALSE(fps360.empty());

    const std::list<ProfileConfig> cands = gen.GenProfConfigListByStm(stm, 3);
    // Two resolutions, VBR and CBR, low and high frame rate, quality 1 and 5.
    ASSERT_EQ(16u, cands.size());
    const ProfileConfig& first = cands.front();
    EXPECT_EQ("640x360", first.strReso);
    EXPECT_EQ(1, first.BitrateCtrl);
    EXPECT_EQ("1", first.strVbrQuality);
    EXPECT_EQ(fps360.front(), first.Fps);
    EXPECT_EQ(3, first.VdoType);
    EXPECT_EQ(1, first.StmNo);
    EXPECT_EQ(1, first.StmType);
    EXPECT_EQ(1, first.SmartBitrateCtrl);
    EXPECT_EQ(0, first.AvgBitrate);
    auto cbr = std::next(cands.begin(), 4);
    EXPECT_EQ(2, cbr->BitrateCtrl);
    EXPECT_EQ(512, cbr->CbrBitrate);
    EXPECT_EQ(2048, std::next(cbr)->CbrBitrate);

    TestCaseCond all{true, true, true, true, true, true, true, true, true};
    const std::list<ProfileConfig> picked = gen.GetProfConfigListByCond(all);
    ASSERT_EQ(2u, picked.size());
    EXPECT_EQ("1920x1080", picked.front().strReso);
    EXPECT_EQ(stm.GetFpsList(3, std::string("1920x1080")).back(), picked.front().Fps);
    EXPECT_EQ(1, picked.front().BitrateCtrl);
    EXPECT_EQ("5", picked.front().strVbrQuality);
    EXPECT_EQ("640x360", picked.back().strReso);
    EXPECT_EQ(fps360.front(), picked.back().Fps);
    EXPECT_EQ(2, picked.back().BitrateCtrl);
    EXPECT_EQ(2048, picked.back().CbrBitrate);

    EXPECT_EQ(2048, gen.GetCbrBitrate(stm, 3, "640x360", 10, false, GET_CBR_BITRATE_LAST));
    EXPECT_EQ(512, gen.GetCbrBitrate(stm, 3, "640x360", 10, false, GET_CBR_BITRATE_FIRST));
    EXPECT_EQ(0, gen.GetCbrBitrate(stm, 3, "640x360", 10, false, static_cast<GET_CBR_BITRATE_TYPE>(7)));
}

TEST(StreamTestGenerator, SmartOnlyForVivotek8WithoutModesAndNoCodecGivesNothing)
{
    const std::string keys = "\tresolutions_h264 = 640x360\n\tfps_h264_640x360 = 5\n\tbitrate_control_h264 = smart\n";
    for (const char* api : {"onvif", "vivotek8"}) {
        GenRig rig(keys, api);
        StreamTestGenerator gen(rig.cap, rig.sections);
        StmCapHandler stm(rig.cap.GetStmCapList().front());
        const std::list<ProfileConfig> cands = gen.GenProfConfigListByStm(stm, 3);
        EXPECT_EQ(std::string(api) == "vivotek8" ? 4u : 0u, cands.size()) << api;
    }
    GenRig rig(keys);
    StreamTestGenerator gen(rig.cap, rig.sections);
    StmCapHandler stm(rig.cap.GetStmCapList().front());
    EXPECT_TRUE(gen.GenProfConfigListByStm(stm, 6).empty());
    EXPECT_EQ(0, GetStmType(0x4));
    EXPECT_EQ(2, GetStmType(0x3));
}

TEST(StreamTestGenerator, WritesTheFileInNumericOrderOverALink)
{
    owtest::TempDir dir;
    DevCapHandler cap;
    std::list<std::map<std::string, std::string>> none;
    StreamTestGenerator gen(cap, none);
    const std::string path = "/tmp/tmp_devicestm.conf";
    std::list<ProfileConfig> empty;
    EXPECT_EQ(-1, gen.GenStmConfFile(empty, "A*B", path));
    EXPECT_FALSE(dir.Exists(path));

    std::list<ProfileConfig> list(10);
    int n = 0;
    for (ProfileConfig& p : list) {
        p.VdoType = 3;
        p.Fps = ++n;
        p.StmType = 1;
        p.TvStandard = 9;
        p.BitrateCtrl = 2;
        p.SmartBitrateCtrl = 1;
        p.strReso = "640x360";
    }
    // A link planted at the path is replaced, not followed.
    dir.WriteFile("/victim", "keep");
    ASSERT_EQ(0, symlink(dir.Under("/victim").c_str(), dir.Under(path).c_str()));
    ASSERT_EQ(0, gen.GenStmConfFile(list, "A*B", path));
    EXPECT_EQ("keep", dir.ReadFile("/victim"));
    const std::string text = dir.ReadFile(path);
    const std::string test1 =
        "{Test1}\n\tavg_bitrate = 0\n\tbitrate_control = cbr\n\tcbr_bitrate = 0\n\tfps = 1\n"
        "\tmount_type = ceiling\n\tresolution = 640x360\n\tsmart_bitrate_control = vbr\n\tstm_type = rtsp\n"
        "\tstream_no = 0\n\tvideo_codec = h264\n\twait_check_time = 10\n\twait_next_round_time = 3\n";
    EXPECT_EQ(0u, text.find("[A*B]\n" + test1)) << text;
    EXPECT_LT(text.find("{Test9}"), text.find("{Test10}"));

    // Read back as test cases.
    TestCaseConfig cfg;
    ASSERT_TRUE(cfg.LoadTestCaseMapList("A*B", path));
    std::list<StmTestConfig> cases;
    cfg.GetProfileList(cases);
    ASSERT_EQ(10u, cases.size());
    EXPECT_EQ("10", cases.back().StmProfile.RecStm.Fps);
}

}  // namespace
