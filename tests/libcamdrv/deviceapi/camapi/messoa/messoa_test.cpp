// The Messoa parameter driver on the wire against the Messoa mount of the parameter tree:
// stream profiles of both frame-rate families, motion areas, alarm inputs, audio, paths.

#include <gtest/gtest.h>

#include "deviceapi/camapi/messoa/messoaapi.h"
#include "deviceapi/camapi/messoa/messoaini.h"
#include "drivertest.h"
#include "messoamodel.h"

namespace {

const char kMsGet[] = "GET /cgi-bin/admin/param.cgi?type=Get&group=";
const char kMsSet[] = "GET /cgi-bin/admin/param.cgi?type=";
const char kMsModel[] = "GET /cgi-bin/admin/getModel.cgi?Type=1";

template <typename Driver>
class MsSaved : public Driver {
public:
    using Driver::Driver;
    int VdoType() const { return this->m_VdoType; }
    const STM_SETTING& Rec() const { return this->m_RecStm; }
};

struct MessoaCam {
    using Rig = owtest::DriverRig<MsSaved<MESSOAAPI>>;
    explicit MessoaCam(const std::string& fixture, const std::map<std::string, std::string>& cap = {})
        : rig(cap), cam(rig.dev)
    {
        cam.Load(Rig::Fixture("messoa/" + fixture));
    }
    Rig rig;
    owtest::MessoaModel cam;
};

STM_PROFILE MsProfile(int vdoType, int stmType, const std::string& reso, const std::string& fps,
                      const std::string& quality)
{
    STM_PROFILE p = MessoaCam::Rig::Profile(vdoType, reso, fps, quality);
    p.StmType = stmType;
    return p;
}

std::string MsG(const std::string& group) { return kMsGet + group; }
std::string MsS(const std::string& rest) { return kMsSet + rest; }

}  // namespace

TEST(MessoaIni, FindsKeysBySectionAndLineBeginning)
{
    const std::string page = "[Compression]\r\nRate2=9\r\nRate=2\r\n[Other]\r\nLate=1\r\nBare\r\n";
    struct Case {
        const char* section;
        const char* key;
        bool found;
        const char* value;
    } cases[] = {
        {"", "Rate", true, "=9"},         // a longer key that begins with the key matches
        {"", "Late", true, "1"},          // later sections are searched too
        {"Other", "Rate", false, ""},     // only lines after the section's first line
        {"", "Bare", true, ""},           // a line of the key alone reads empty
        {"Missing", "Rate", false, ""},
        {"", "Nope", false, ""},
    };
    for (const Case& c : cases) {
        std::string value = "?";
        EXPECT_EQ(c.found, messoa::FindIniKey(page, c.section, c.key, value)) << c.section << "/" << c.key;
        if (c.found) {
            EXPECT_EQ(c.value, value) << c.key;
        }
    }
    std::string none;
    EXPECT_FALSE(messoa::FindIniKey("Rate=1\n", "", "Rate", none));  // no section line
}

TEST(Messoa, ProfileWritesOnlyChangedKeysAndRepeatsWriteNothing)
{
    struct Case {
        const char* fixture;
        int vdoType;
        const char* reso;
        const char* fps;
        const char* quality;
        std::vector<std::string> targets;
    } cases[] = {
        {"family1.ini", 1, "1280x960", "15", "5",
         {MsG("Compression"), kMsModel,
          MsS("Set&Image.Compression.CompressionRatio=5&Image.Compression.Rate=1&Image.Compression.Resolution=5")}},
        {"family2.ini", 1, "640x480", "25", "3", {MsG("Compression"), kMsModel, MsS("Set&Image.Compression.Rate=1")}},
        {"family1.ini", 2, "320x240", "30", "1",
         {MsG("Compression"),
          MsS("Set&Image.Compression.BitRate=9&Image.Compression.DualCodec=2&Image.Compression.MPicSize=2")}},
        {"family1.ini", 1, "640x480", "", "", {MsG("Compression")}},
    };
    for (const Case& c : cases) {
        MessoaCam m(c.fixture);
        STM_PROFILE p = MsProfile(c.vdoType, 1, c.reso, c.fps, c.quality);
        EXPECT_EQ(0, m.rig.api.SetStmProfile(p)) << c.reso;
        EXPECT_EQ(c.targets, m.rig.Targets()) << c.reso;
        EXPECT_EQ(c.vdoType, m.rig.api.VdoType());
        EXPECT_EQ(c.reso, m.rig.api.Rec().Reso);
        m.rig.dev.ClearRequests();
        EXPECT_EQ(0, m.rig.api.SetStmProfile(p));
        for (const std::string& t : m.rig.Targets()) {
            EXPECT_EQ(std::string::npos, t.find("type=Set")) << t;
        }
        EXPECT_TRUE(m.cam.Refused().empty());
    }
}

TEST(Messoa, ProfileRefusesValuesOutsideTheTablesBeforeWriting)
{
    struct Case {
        const char* model;
        int vdoType;
        const char* reso;
        const char* fps;
        const char* quality;
        int result;
    } cases[] = {
        {"IPCAM-MD211", 1, "1280x960", "30", "", 3},  // table B has no 30
        {"IPCAM-MD211", 1, "640x480", "25", "", 3},   // a family-2 rate on family 1
        {"IPCAM-MD21", 1, "640x480", "15", "", 3},    // a model text too short for a family
        {"IPCAM-MD219", 1, "640x480", "15", "", 3},   // family neither 1 nor 2
        {"IPCAM-MD211", 1, "800x600", "", "", 3},
        {"IPCAM-MD211", 1, "", "", "9", 3},
        {"IPCAM-MD211", 2, "", "", "0", 3},
        {"IPCAM-MD211", 3, "640x480", "", "", 7},
    };
    for (const Case& c : cases) {
        MessoaCam m("family1.ini");
        m.cam.SetModel(c.model);
        STM_PROFILE p = MsProfile(c.vdoType, 1, c.reso, c.fps, c.quality);
        EXPECT_EQ(c.result, m.rig.api.SetStmProfile(p)) << c.model << " " << c.reso << " " << c.fps;
        EXPECT_TRUE(m.cam.Updates().empty());
        EXPECT_EQ(0, m.rig.api.VdoType());
    }
}

TEST(Messoa, ProfileFailsWithoutACompressionKey)
{
    MessoaCam m("family1.ini");
    m.cam.Remove("Compression.Compression.MPicSize");
    STM_PROFILE p = MsProfile(1, 2, "640x480", "", "");
    EXPECT_EQ(8, m.rig.api.SetStmProfile(p));
    EXPECT_EQ(std::vector<std::string>{MsG("Compression")}, m.rig.Targets());
}

TEST(Messoa, MotionAlarmSensitivityAndAudio)
{
    MessoaCam m("family1.ini", {{"alarm_input", "3"}, {"audio_format", "G711"}});
    EXPECT_EQ(0, m.rig.api.SetMotion(0));
    EXPECT_EQ("2", m.cam.Param("Alarm.MotionDetection.Mode"));
    EXPECT_EQ("255", m.cam.Param("Motionarea.Motionarea.Motion Area6"));
    EXPECT_EQ(0, m.rig.api.SetAlarm());
    EXPECT_EQ(0, m.rig.api.SetAudio(0));
    EXPECT_EQ((std::vector<std::string>{
                  MsG("Alarm"), MsS("MotionDetection&Image.Alarm.Mode=2"), MsG("Motionarea"),
                  MsS("Set&Image.Motionarea.MotionArea1=255&Image.Motionarea.MotionArea2=255&Image.Motionarea."
                    "MotionArea3=255&Image.Motionarea.MotionArea4=255&Image.Motionarea.MotionArea5=255&Image."
                    "Motionarea.MotionArea6=255"),
                  MsS("AlarmType&Image.Alarm.Mode1=2"), MsS("AlarmType&Image.Alarm.Mode2=2"), MsG("Audio"),
                  MsS("Input&Image.Audio.Mode=2")}),
              m.rig.Targets());
    m.rig.dev.ClearRequests();
    EXPECT_EQ(0, m.rig.api.SetMotion(0));  // mode on, areas set: reads only
    EXPECT_EQ(0, m.rig.api.SetAudio(0));
    EXPECT_EQ((std::vector<std::string>{MsG("Alarm"), MsG("Motionarea"), MsG("Audio")}), m.rig.Targets());

    struct Case {
        std::map<int, std::string> params;
        int result;
        const char* code;
    } cases[] = {{{{1, "33"}}, 0, "3"}, {{{1, "34"}}, 0, "2"}, {{{1, "99"}}, 0, "1"},
                 {{{1, "100"}}, 3, ""}, {{{1, "-1"}}, 3, ""}, {{{2, "50"}}, 3, ""}};
    for (const Case& c : cases) {
        m.rig.dev.ClearRequests();
        EXPECT_EQ(c.result, m.rig.api.SetMDParam(c.params));
        const std::vector<std::string> want =
            c.result == 0 ? std::vector<std::string>{MsS(std::string("MotionDetection&Image.Alarm.Sensitivity=") + c.code)}
                          : std::vector<std::string>{};
        EXPECT_EQ(want, m.rig.Targets());
    }
}

TEST(Messoa, OneAlarmInputReadsFirstAndAreasInUseStay)
{
    MessoaCam m("family2.ini", {{"alarm_input", "1"}});
    EXPECT_EQ(0, m.rig.api.SetAlarm());
    EXPECT_EQ(0, m.rig.api.SetMotion(0));
    EXPECT_EQ(0, m.rig.api.SetAudio(0));  // no audio in the capability: nothing sent
    EXPECT_EQ((std::vector<std::string>{MsG("Alarm"), MsS("AlarmType&Image.Alarm.Mode=2"), MsG("Alarm"),
                                        MsS("MotionDetection&Image.Alarm.Mode=2"), MsG("Motionarea")}),
              m.rig.Targets());
    EXPECT_EQ("0", m.cam.Param("Motionarea.Motionarea.Motion Area1"));
}

TEST(Messoa, PathsFollowTheSavedProfile)
{
    MessoaCam m("family1.ini");
    std::string path;
    int port = 0;
    EXPECT_EQ(7, m.rig.api.GetPathPort(path, port));
    STM_PROFILE mjpeg = MsProfile(1, 2, "", "", "");
    ASSERT_EQ(0, m.rig.api.SetStmProfile(mjpeg));
    EXPECT_EQ(std::make_pair(std::string("/cgi-bin/mjpg/getstream.cgi"), m.rig.conn.port), PathPort(m.rig.api));
    STM_PROFILE mpeg4 = MsProfile(2, 1, "", "", "");
    ASSERT_EQ(0, m.rig.api.SetStmProfile(mpeg4));
    EXPECT_EQ(0, m.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/livestream", path);
    EXPECT_EQ(8554, port);
    m.cam.Remove("Compression.Compression.URP");
    EXPECT_EQ(8, m.rig.api.GetPathPort(path, port));
    int shot = 0;
    EXPECT_EQ(0, m.rig.api.GetShotPathPort(path, port, shot, 9));
    EXPECT_EQ("/cgi-bin/ipcam/livejpeg", path);
    EXPECT_EQ(1, shot);
}

TEST(Messoa, ConnectionTestWithBothAuthenticationForms)
{
    for (const bool digest : {false, true}) {
        MessoaCam m("family1.ini");
        m.rig.dev.SetAuth(digest ? owtest::FakeAuth::Digest("admin", "pass") : owtest::FakeAuth::Basic("admin", "pass"));
        EXPECT_EQ(0, m.rig.api.TestConn()) << digest;
        EXPECT_EQ(MsG("ImageBasic"), m.rig.Targets().back());
        STM_PROFILE p = MsProfile(2, 1, "1280x960", "", "");
        EXPECT_EQ(0, m.rig.api.SetStmProfile(p)) << digest;
        EXPECT_EQ("5", m.cam.Param("Compression.Compression.MPicSize"));
        m.rig.dev.SetAuth(owtest::FakeAuth::Basic("admin", "other"));
        EXPECT_EQ(5, m.rig.api.TestConn());
    }
}
