// The Dahua driver's image settings of speed domes (CGI tables per configuration profile) and
// of the RPC2 image models (whole tables), on the wire against the camera model.
#include <gtest/gtest.h>

#include "dahuacamrig.h"

namespace {

using Strings = std::vector<std::string>;

const char kGet[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=";
const char kSet[] = "GET /cgi-bin/configManager.cgi?action=setConfig";

std::string Get(const std::string& table)
{
    return kGet + table;
}

DevParamProfile Profile(uint32_t mask, int exposureMode = 0, int antiFlicker = 1, int rotation = 0)
{
    DevParamProfile p;
    p.ParamMask = mask;
    p.ExposureMode = exposureMode;
    p.ExposureControl = antiFlicker;
    p.Rotation = rotation;
    return p;
}

// The camera of the driver's channel (1-based text) with two video inputs.
struct SdRig {
    explicit SdRig(const std::string& flags, bool blRpc = false, const std::string& channel = "1")
        : rig([channel](const owtest::RigConn& c) {
              return std::make_unique<owtest::RiggedDriver<DahuaUnderTest>>(c.host, c.port, c.user, c.password,
                                                                            channel, DeviceCap(), false);
          }),
          cam(rig.dev, "dahua/single.json")
    {
        rig.Cap({{"api_specific", flags}});
        cam.AddSdCamTables(2);
        if (blRpc) {
            cam.EnableRpc(DahuaRpcOptions(rig.conn.password));
        }
    }
    ~SdRig() { rig.dev.Stop(); }

    std::vector<Json::Value> Calls() { return RpcCalls(cam); }

    owtest::DriverRig<DahuaUnderTest> rig;
    owtest::DahuaModel cam;
};

Json::Value Read(const std::string& table)
{
    Json::Value c;
    c["method"] = "configManager.getConfig";
    c["params"]["name"] = table;
    return c;
}

Json::Value Write(const std::string& table, const Json::Value& value)
{
    Json::Value c;
    c["method"] = "configManager.setConfig";
    c["params"]["name"] = table;
    c["params"]["table"] = value;
    return c;
}

TEST(DahuaImageSd, CgiDayNightAndAntiFlickerOfEveryProfile)
{
    const std::string dayNight = "&VideoInDayNight[0][0].Mode=BlackWhite&VideoInDayNight[0][1].Mode=BlackWhite"
                                 "&VideoInDayNight[0][2].Mode=BlackWhite";
    const std::string flicker = "&VideoInExposure[0][0].AntiFlicker=1&VideoInExposure[0][1].AntiFlicker=1"
                                "&VideoInExposure[0][2].AntiFlicker=1";
    struct Case {
        const char* flags;
        DevParamProfile profile;
        Strings targets;
    };
    const Case cases[] = {
        // One write of both groups after both reads.
        {"", Profile(0x30, 2, 1), {Get("VideoInDayNight"), Get("VideoInExposure"), kSet + dayNight + flicker}},
        // A write after each read, none for the group that is as wanted ("Color", anti-flicker 0).
        {"IMAGE_PARAM_INDEPENDENT", Profile(0x30, 2, 1),
         {Get("VideoInDayNight"), kSet + dayNight, Get("VideoInExposure"), kSet + flicker}},
        {"IMAGE_PARAM_INDEPENDENT", Profile(0x30, 1, 1), {Get("VideoInDayNight"), Get("VideoInExposure"), kSet + flicker}},
        {"", Profile(0x30, 1, 4), {Get("VideoInDayNight"), Get("VideoInExposure")}},
        // The tables of input 0 whatever the channel.
        {"SET_PARAM_EACH_CHANNEL", Profile(0x20, 2), {Get("VideoInDayNight"), kSet + dayNight}},
    };
    for (const Case& c : cases) {
        SdRig t(c.flags, false, "2");
        EXPECT_EQ(0, t.rig.api.SetImageParamsInSDCam(c.profile)) << c.flags;
        EXPECT_EQ(c.targets, t.rig.Targets()) << c.flags;
        // Applied: the same call again only reads.
        const size_t reads = (c.profile.ParamMask & 0x20 ? 1 : 0) + (c.profile.ParamMask & 0x10 ? 1 : 0);
        EXPECT_EQ(0, t.rig.api.SetImageParamsInSDCam(c.profile)) << c.flags;
        EXPECT_EQ(c.targets.size() + reads, t.rig.Targets().size()) << c.flags;
        Strings again = c.targets;
        if (c.profile.ParamMask & 0x20) {
            again.push_back(Get("VideoInDayNight"));
        }
        if (c.profile.ParamMask & 0x10) {
            again.push_back(Get("VideoInExposure"));
        }
        EXPECT_EQ(again, t.rig.Targets()) << c.flags;
        const Json::Value exposure = t.cam.Table("VideoInExposure");
        const Json::Value modes = t.cam.Table("VideoInDayNight");
        for (Json::ArrayIndex p = 0; p < 3; ++p) {
            if (c.profile.ParamMask & 0x10) {
                EXPECT_EQ(c.profile.ExposureControl == 1 ? 1 : 0, exposure[0][p]["AntiFlicker"].asInt()) << c.flags;
            }
            EXPECT_EQ(c.profile.ExposureMode == 2 ? "BlackWhite" : "Color", modes[0][p]["Mode"].asString()) << c.flags;
            EXPECT_EQ(1, exposure[1][p]["AntiFlicker"].asInt()) << c.flags;
            EXPECT_EQ("Color", modes[1][p]["Mode"].asString()) << c.flags;
        }
    }
}

TEST(DahuaImageSd, CgiRotationAndMirror)
{
    struct Case {
        const char* flags;
        DevParamProfile profile;
        Strings targets;
    };
    DevParamProfile mirror = Profile(0x02);
    mirror.Mirror = true;
    const Case cases[] = {
        {"SD_CAM_ROTATE", Profile(0x08, 0, 1, 2), {Get("VideoImageControl"), std::string(kSet) + "&VideoImageControl[0].Flip=true"}},
        {"SD_CAM_ROTATE,IMAGE_PARAM_INDEPENDENT", Profile(0x08, 0, 1, 2),
         {Get("VideoInRotate"), std::string(kSet) + "&VideoInRotate[0][0].Flip=true&VideoInRotate[0][1].Flip=true"
                                                   "&VideoInRotate[0][2].Flip=true"}},
        // Quarter turns have no key: the flip stays off.
        {"SD_CAM_ROTATE", Profile(0x08, 0, 1, 3), {Get("VideoImageControl")}},
        {"SD_CAM_ROTATE,IMAGE_PARAM_INDEPENDENT", Profile(0x08, 0, 1, 1), {Get("VideoInRotate")}},
        // The rotation keys of the image control.
        {"", Profile(0x08, 0, 1, 2), {Get("VideoImageControl"), std::string(kSet) + "&VideoImageControl[0].Flip=true"}},
        {"", mirror, {Get("VideoImageControl"), std::string(kSet) + "&VideoImageControl[0].Mirror=true"}},
    };
    for (const Case& c : cases) {
        SdRig t(c.flags);
        EXPECT_EQ(0, t.rig.api.SetImageParamsInSDCam(c.profile)) << c.flags;
        EXPECT_EQ(c.targets, t.rig.Targets()) << c.flags;
    }
    SdRig t("SD_CAM_ROTATE,IMAGE_PARAM_INDEPENDENT");
    EXPECT_EQ(0, t.rig.api.SetImageParamsInSDCam(Profile(0x08, 0, 1, 2)));
    EXPECT_TRUE(t.cam.Table("VideoInRotate")[0][2]["Flip"].asBool());
    EXPECT_FALSE(t.cam.Table("VideoInRotate")[1][2]["Flip"].asBool());
}

TEST(DahuaImageSd, CgiFailures)
{
    // A failed day/night read writes all three profiles.
    {
        owtest::DriverRig<DahuaUnderTest> t;
        t.dev.On("GET", "/cgi-bin/configManager.cgi")
            .Replies({owtest::FakeReply::Status(500, "Error\r\n"), owtest::FakeReply::Ok("OK\r\n")});
        EXPECT_EQ(0, t.api.SetImageParamsInSDCam(Profile(0x20, 1)));
        EXPECT_EQ((Strings{Get("VideoInDayNight"),
                           std::string(kSet) + "&VideoInDayNight[0][0].Mode=Color&VideoInDayNight[0][1].Mode=Color"
                                               "&VideoInDayNight[0][2].Mode=Color"}),
                  t.Targets());
    }
    // A failed exposure read drops the day/night changes of the same call.
    {
        SdRig t("");
        t.cam.SetStatus("VideoInExposure", 500);
        EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, t.rig.api.SetImageParamsInSDCam(Profile(0x30, 2, 1)));
        EXPECT_EQ((Strings{Get("VideoInDayNight"), Get("VideoInExposure")}), t.rig.Targets());
        EXPECT_EQ("Color", t.cam.Table("VideoInDayNight")[0][0]["Mode"].asString());
    }
    // A refused write is the result though the next group is written.
    {
        SdRig t("IMAGE_PARAM_INDEPENDENT");
        t.cam.SetWriteStatus("VideoInDayNight", 500);
        EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, t.rig.api.SetImageParamsInSDCam(Profile(0x30, 2, 1)));
        EXPECT_EQ(4u, t.rig.Targets().size());
        EXPECT_EQ((Strings{Get("VideoInDayNight"),
                           std::string(kSet) + "&VideoInDayNight[0][0].Mode=BlackWhite&VideoInDayNight[0][1].Mode="
                                               "BlackWhite&VideoInDayNight[0][2].Mode=BlackWhite",
                           Get("VideoInExposure"),
                           std::string(kSet) + "&VideoInExposure[0][0].AntiFlicker=1&VideoInExposure[0][1]."
                                               "AntiFlicker=1&VideoInExposure[0][2].AntiFlicker=1"}),
                  t.rig.Targets());
        EXPECT_EQ("Color", t.cam.Table("VideoInDayNight")[0][0]["Mode"].asString());
        EXPECT_EQ(1, t.cam.Table("VideoInExposure")[0][0]["AntiFlicker"].asInt());
    }
    // A refused rotation write of the profiles is the result; a failed read of them ends it.
    {
        SdRig t("SD_CAM_ROTATE,IMAGE_PARAM_INDEPENDENT");
        t.cam.SetWriteStatus("VideoInRotate", 500);
        EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, t.rig.api.SetImageParamsInSDCam(Profile(0x28, 1, 1, 2)));
        EXPECT_EQ(3u, t.rig.Targets().size());
        EXPECT_EQ((Strings{Get("VideoInRotate"),
                           std::string(kSet) + "&VideoInRotate[0][0].Flip=true&VideoInRotate[0][1].Flip=true"
                                               "&VideoInRotate[0][2].Flip=true",
                           Get("VideoInDayNight")}),
                  t.rig.Targets());
        SdRig r("SD_CAM_ROTATE,IMAGE_PARAM_INDEPENDENT");
        r.cam.SetStatus("VideoInRotate", 500);
        EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, r.rig.api.SetImageParamsInSDCam(Profile(0x28, 1, 1, 2)));
        EXPECT_EQ(Strings{Get("VideoInRotate")}, r.rig.Targets());
    }
}

TEST(DahuaImageSd, ValuesOutsideTheTablesChangeNothing)
{
    const DevParamProfile bad[] = {Profile(0x30, 1, 7), Profile(0x30, 3, 1), Profile(0x10, 0, 0),
                                   Profile(0x08, 0, 1, 9)};
    for (const DevParamProfile& p : bad) {
        SdRig t("SD_CAM_ROTATE", true);
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, t.rig.api.SetImageParamsInSDCam(p));
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, t.rig.api.SetImageParamsByWeb(p));
        EXPECT_TRUE(t.rig.Targets().empty());
    }
}

TEST(DahuaImageSd, ByWebEditsTheChannelEntryOfEachTable)
{
    SdRig t("SET_PARAM_EACH_CHANNEL", true, "2");
    const Json::Value mode = t.cam.Table("VideoInMode");
    const Json::Value exposure = t.cam.Table("VideoInExposure");
    const Json::Value dayNight = t.cam.Table("VideoInDayNight");
    const Json::Value control = t.cam.Table("VideoImageControl");
    Json::Value wantMode = mode;
    wantMode[1]["Config"][0] = 2;
    wantMode[1]["ConfigEx"] = "Normal";
    wantMode[1]["Mode"] = 0;
    Json::Value wantExposure = exposure;
    wantExposure[1][2]["AntiFlicker"] = 2;
    Json::Value wantDayNight = dayNight;
    wantDayNight[1][2]["Mode"] = "BlackWhite";
    Json::Value wantControl = control;
    wantControl[1]["Flip"] = true;

    EXPECT_EQ(0, t.rig.api.SetImageParamsByWeb(Profile(0x3a, 2, 2, 2)));
    const std::vector<Json::Value> want{Read("VideoInMode"),       Write("VideoInMode", wantMode),
                                        Read("VideoInExposure"),   Write("VideoInExposure", wantExposure),
                                        Read("VideoInDayNight"),   Write("VideoInDayNight", wantDayNight),
                                        Read("VideoImageControl"), Write("VideoImageControl", wantControl)};
    EXPECT_EQ(want, t.Calls());
    EXPECT_EQ(wantMode, t.cam.Table("VideoInMode"));
    EXPECT_EQ(wantExposure, t.cam.Table("VideoInExposure"));
    EXPECT_EQ(wantDayNight, t.cam.Table("VideoInDayNight"));
    EXPECT_EQ(wantControl, t.cam.Table("VideoImageControl"));
    EXPECT_TRUE(t.rig.Targets().size() > want.size());  // the login steps
    // Applied: the same call again only reads; the mirror bit is not for this path.
    EXPECT_EQ(0, t.rig.api.SetImageParamsByWeb(Profile(0x3a, 2, 2, 2)));
    EXPECT_EQ(4u, t.cam.RpcWrites().size());
    EXPECT_EQ(12u, t.Calls().size());
    std::vector<Json::Value> again = want;
    for (const char* table : {"VideoInMode", "VideoInExposure", "VideoInDayNight", "VideoImageControl"}) {
        again.push_back(Read(table));
    }
    EXPECT_EQ(again, t.Calls());

    // Without a mask bit only the working mode is read, and written when it differs.
    SdRig m("", true);
    EXPECT_EQ(0, m.rig.api.SetImageParamsByWeb(Profile(0)));
    EXPECT_EQ(Strings{"VideoInMode"}, m.cam.RpcWrites());
    EXPECT_EQ(2, m.cam.Table("VideoInMode")[0]["Config"][0].asInt());
    EXPECT_EQ(0, m.rig.api.SetImageParamsByWeb(Profile(0)));
    EXPECT_EQ(Strings{"VideoInMode"}, m.cam.RpcWrites());
}

TEST(DahuaImageSd, ByWebFailures)
{
    // A refused working mode ends it.
    {
        SdRig t("", true);
        t.cam.RefuseRpcWrite("VideoInMode");
        const Json::Value mode = t.cam.Table("VideoInMode");
        EXPECT_EQ(RET_CAMAPI_FAIL, t.rig.api.SetImageParamsByWeb(Profile(0x38, 2, 2, 2)));
        EXPECT_EQ(2u, t.Calls().size());
        EXPECT_EQ(mode, t.cam.Table("VideoInMode"));
    }
    // A refused anti-flicker write stays the result though the day/night step succeeds.
    {
        SdRig t("", true);
        t.cam.RefuseRpcWrite("VideoInExposure");
        const Json::Value exposure = t.cam.Table("VideoInExposure");
        EXPECT_EQ(RET_CAMAPI_FAIL, t.rig.api.SetImageParamsByWeb(Profile(0x30, 2, 2)));
        EXPECT_EQ(exposure, t.cam.Table("VideoInExposure"));
        EXPECT_EQ("BlackWhite", t.cam.Table("VideoInDayNight")[0][2]["Mode"].asString());
        EXPECT_EQ((Strings{"VideoInMode", "VideoInExposure", "VideoInDayNight"}), t.cam.RpcWrites());
    }
    // A table without the channel's entry (or its profiles) is not written.
    {
        SdRig t("SET_PARAM_EACH_CHANNEL", true, "3");
        EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, t.rig.api.SetImageParamsByWeb(Profile(0)));
        SdRig p("", true);
        Json::Value flat;
        flat[0]["AntiFlicker"] = 0;
        p.cam.SetTable("VideoInExposure", flat);
        EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, p.rig.api.SetImageParamsByWeb(Profile(0x10, 0, 2)));
        EXPECT_EQ(Strings{"VideoInMode"}, p.cam.RpcWrites());
        EXPECT_EQ(flat, p.cam.Table("VideoInExposure"));
    }
    // A table the camera lacks: the read's code; the next step still runs.
    {
        SdRig t("", true);
        t.cam.SetTable("VideoInExposure", Json::Value());
        EXPECT_NE(0, t.rig.api.SetImageParamsByWeb(Profile(0x30, 2, 2)));
        EXPECT_EQ((Strings{"VideoInMode", "VideoInDayNight"}), t.cam.RpcWrites());
    }
}

}  // namespace
