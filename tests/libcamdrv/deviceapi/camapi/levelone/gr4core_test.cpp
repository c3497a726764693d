// Group 4: model predicates, stream and snapshot locations, identity, restart and digital I/O.
#include <gtest/gtest.h>

#include "gr4rig.h"

namespace {

using l1test::Gr4Cam;
using l1test::Section;
using l1test::Upd;

TEST(LevelOneGr4Core, ModelPredicatesByVendorAndModel)
{
    struct Row {
        const char* vendor;
        const char* model;
        const char* models;
        const char* listVendor;
        bool inList;
        bool oem;
    } rows[] = {
        {"DynaColor", "Q2SD", "P,Q,NH820,Z2", "DynaColor", true, true},
        {"Dynacolor", "Q2SD", "P,Q,NH820,Z2", "DynaColor", false, false},
        {"DynaColor", "W100", "P,Q,NH820,Z2", "DynaColor", false, false},
        {"DynaColor", "NH82", "NH820", "DynaColor", false, true},
        {"DynaColor", "Z4SF", "P,Q,NH820,Z2", "DynaColor", false, true},
        {"DivioTec", "NBR200", "", "DivioTec", true, true},
        {"SHARP", "LZ0P436B", "X", "SHARP", false, true},
        {"Beward", "BD4640", "BD46", "Beward", true, true},
        {"Beward", "B1010", "BD46", "Beward", false, false},
        {"HJT", "ICF610", "IC", "HJT", true, true},
        {"HJT", "HT100", "IC", "HJT", false, false},
        {"LevelOne", "FCS-5051", "FCS", "LevelOne", true, false},
    };
    for (const Row& r : rows) {
        Gr4Cam c(Section{{"vendor", r.vendor}, {"model", r.model}});
        EXPECT_EQ(r.inList, c.rig.api.IsModelInList(r.models, r.listVendor)) << r.vendor << " " << r.model;
        EXPECT_EQ(r.oem, c.rig.api.IsOemModel()) << r.vendor << " " << r.model;
    }
}

TEST(LevelOneGr4Core, StreamPathsByCodecStreamAndFlag)
{
    struct Row {
        const char* flags;
        int vdoType;
        int stmNo;
        const char* reso;
        const char* path;
    } rows[] = {
        {"D1_FROM_SUB_STM", VDO_TYPE_H264, 0, "720x480", "/h264_2"},
        {"D1_FROM_SUB_STM", VDO_TYPE_H264, 0, "1280x720", "/h264"},
        {"", VDO_TYPE_H264, 0, "720x480", "/h264"},
        {"", VDO_TYPE_H264, 1, "720x480", "/h264"},
        {"", VDO_TYPE_H264, 2, "1920x1080", "/h264_2"},
        {"", VDO_TYPE_MPEG4, 1, "", "/mpeg4"},
        {"", VDO_TYPE_MJPEG, 1, "", "/jpeg"},
    };
    for (const Row& r : rows) {
        Gr4Cam c(Section{{"api_specific", r.flags}});
        STM_PROFILE p = owtest::DriverRig<LevelOneGr4API>::Profile(r.vdoType, r.reso, "", "", r.stmNo);
        p.StmType = STM_TYPE_RTSP;
        c.rig.api.SaveStmProfileParams(p);
        EXPECT_EQ(std::make_pair(std::string(r.path), 554), PathPort(c.rig.api)) << r.path;
    }
    Gr4Cam http;
    http.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_HTTP);
    std::string path = "x";
    int port = 1;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, http.rig.api.GetPathPort(path, port));
    EXPECT_EQ("x", path);
    EXPECT_TRUE(http.rig.Targets().empty());
    // A camera that does not name its port: port 0.
    Gr4Cam noPort;
    noPort.cam.Remove("root.Network.RTSP.Port");
    noPort.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    EXPECT_EQ(0, noPort.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ(0, port);
    EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/admin/param.cgi?action=list&group=Network.RTSP"},
              noPort.rig.Targets());
}

TEST(LevelOneGr4Core, SnapshotPathByFamilyAndDetectionPort)
{
    const std::pair<Section, const char*> rows[] = {
        {{{"vendor", "DynaColor"}, {"model", "Q2SD"}}, "/cgi-bin/jpg/jpeg.cgi"},
        {{{"vendor", "Other"}, {"model", "Z4SF-D"}}, "/cgi-bin/jpg/jpeg.cgi"},
        {{{"vendor", "SHARP"}, {"model", "A"}}, "/cgi-bin/jpg/jpeg.cgi"},
        {{{"vendor", "HJT"}, {"model", "IC100"}}, "/cgi-bin/jpg/jpeg.cgi"},
        {{}, "/cgi-bin/jpg/image.cgi"},
    };
    for (const auto& r : rows) {
        Gr4Cam c(r.first);
        std::string path;
        int port = 0;
        int type = 0;
        EXPECT_EQ(0, c.rig.api.GetShotPathPort(path, port, type, 0));
        EXPECT_EQ(r.second, path);
        EXPECT_EQ(c.rig.conn.port, port);
        EXPECT_EQ(1, type);
    }
    Gr4Cam c;
    std::string path = "x";
    int port = 0;
    EXPECT_EQ(0, c.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("", path);
    EXPECT_EQ(5656, port);
    EXPECT_TRUE(c.rig.Targets().empty());
}

TEST(LevelOneGr4Core, ConnectionModelRestartAndKeyFrames)
{
    Gr4Cam c;
    EXPECT_EQ(0, c.rig.api.TestConn());
    std::string model;
    EXPECT_EQ(0, c.rig.api.GetModel(model));
    EXPECT_EQ("FCS-5051", model);
    EXPECT_EQ(0, c.rig.api.RestartCam());
    EXPECT_EQ(0, c.rig.api.SetKeyFrameInterval(-1));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/admin/param.cgi?action=list&group=Image",
                                        "GET /cgi-bin/admin/param.cgi?action=list&group=Brand",
                                        "GET /cgi-bin/admin/restart.cgi?button=Reboot"}),
              c.rig.Targets());
    EXPECT_TRUE(c.rig.clock.Sleeps().empty());
    Gr4Cam noModel;
    noModel.cam.Remove("root.Brand.ProdNbr");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, noModel.rig.api.GetModel(model));
}

TEST(LevelOneGr4Core, TriggerOutputs)
{
    Gr4Cam c;
    EXPECT_EQ(0, c.rig.api.TriggerDO(0, true));
    EXPECT_EQ(0, c.rig.api.TriggerDO(2, false));
    EXPECT_EQ((std::vector<std::string>{"action=1:/", "action=3:\\"}), c.cam.Calls("/cgi-bin/io/output.cgi"));
}

TEST(LevelOneGr4Core, OutputNormalStateWritesOnlyAChange)
{
    struct Row {
        const char* flags;
        bool withRoot;
        const char* prefix;
    } rows[] = {{"", true, "root."}, {"SET_WITHOUT_ROOT", false, ""}};
    for (const Row& r : rows) {
        Gr4Cam c(Section{{"api_specific", r.flags}}, r.withRoot ? "levelone/gr4.params" : "levelone/gr4oem.params", r.withRoot);
        EXPECT_EQ(0, c.rig.api.SetDONormalState({{1, 1}}));  // already "open"
        EXPECT_TRUE(c.cam.Updates().empty());
        EXPECT_EQ(0, c.rig.api.SetDONormalState({{0, 1}}));  // "closed" -> "open"
        ASSERT_EQ(1u, c.cam.Updates().size());
        EXPECT_EQ(Upd(r.prefix, {{"Output.O0.Active", "open"}}), c.cam.Updates()[0]);
        EXPECT_EQ(0, c.rig.api.SetDONormalState({{0, 1}}));
        EXPECT_EQ(1u, c.cam.Updates().size());
    }
}

TEST(LevelOneGr4Core, InputNormalStateUsesTheBareName)
{
    Gr4Cam c;
    EXPECT_EQ(0, c.rig.api.SetDINormalState({{1, 0}}));
    ASSERT_EQ(1u, c.cam.Updates().size());
    EXPECT_EQ(Upd("root.", {{"Input.I1.Trig", "closed"}}), c.cam.Updates()[0]);
    EXPECT_EQ("GET /cgi-bin/admin/param.cgi?action=update&Image.I0.TriggerData.IOStatus=1&Input.I1.Trig=closed",
              c.rig.Targets().back());
    EXPECT_EQ(0, c.rig.api.SetDINormalState({}));
    EXPECT_EQ(2u, c.rig.Targets().size());
}

TEST(LevelOneGr4Core, OutputCurrentStateReportsClosedContacts)
{
    Gr4Cam c;
    c.cam.SetOutputActive(1, true);   // output 0, active state "closed": triggered -> 1
    c.cam.SetOutputActive(2, true);   // output 1, active state "open": triggered -> 0
    std::map<int, int> states{{0, -1}, {1, -1}};
    EXPECT_EQ(0, c.rig.api.GetDOCurrentState(states));
    EXPECT_EQ((std::map<int, int>{{0, 1}, {1, 0}}), states);
    c.cam.SetOutputActive(1, false);
    c.cam.SetOutputActive(2, false);
    EXPECT_EQ(0, c.rig.api.GetDOCurrentState(states));
    EXPECT_EQ((std::map<int, int>{{0, 0}, {1, 1}}), states);
}

TEST(LevelOneGr4Core, FailedReadsWriteNothing)
{
    owtest::DriverRig<LevelOneGr4API> rig(l1test::Gr4Section());
    rig.dev.SetFallback(owtest::FakeReply::Status(500));
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, rig.api.SetDONormalState({{0, 1}}));
    std::map<int, int> states{{0, 5}};
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, rig.api.GetDOCurrentState(states));
    EXPECT_EQ(5, states[0]);
    EXPECT_EQ(2u, rig.Targets().size());
}

}  // namespace
