// The nph drivers: the parameter-group requests per generation, connection test, restart,
// lens commands and presets.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panasonicfw1api.h"
#include "deviceapi/camapi/panasonic/panasonicfw3api.h"
#include "deviceapi/camapi/panasonic/panasonicfw4api.h"
#include "deviceapi/camapi/panasonic/panasonicmpapi.h"
#include "deviceapi/devparamprofile.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using NphCap = std::map<std::string, std::string>;

// The four generations behind one rig.
struct NphGen {
    const char* name;
    std::unique_ptr<PanaNphAPI> (*make)(const owtest::RigConn&, const DeviceCap&);
};

template <typename Api>
std::unique_ptr<PanaNphAPI> NphMake(const owtest::RigConn& c, const DeviceCap& cap)
{
    return std::make_unique<Api>(c.host, c.port, c.user, c.password, c.channel, cap);
}

const NphGen kNphGens[] = {
    {"fw1", NphMake<PanaFw1API>},
    {"fw3", NphMake<PanaFw3API>},
    {"fw4", NphMake<PanaFw4API>},
    {"mp", NphMake<PanaMPAPI>},
};

struct NphRig {
    NphRig(const NphGen& gen, const NphCap& cap) : api(gen.make(conn, DeviceCap(cap))) {}
    std::vector<std::string> Targets() const
    {
        std::vector<std::string> out;
        for (const owtest::FakeRequest& r : dev.Requests()) {
            out.push_back(r.method + " " + r.target);
        }
        return out;
    }
    owtest::FakeDevice dev;
    owtest::FakeClock clock;
    owtest::RigConn conn{"127.0.0.1", dev.Port()};
    std::unique_ptr<PanaNphAPI> api;
};

TEST(PanaNph, GroupRequestsPerGeneration)
{
    struct Want {
        int readRet;
        std::string thresh;
        std::string write;
    };
    const std::map<std::string, Want> wants = {
        {"fw1", {RET_CAMAPI_KEY_NOT_FOUND, "old", "GET /Set?Func=MotionDetect&Kind=1&A=1&B="}},
        {"fw3", {RET_CAMAPI_KEY_NOT_FOUND, "old", "GET /Set?Func=MotionDetect&Kind=1&A=1&B="}},
        {"fw4", {0, "", "POST /Set?Func=MotionDetect&Kind=1&A=1"}},
        {"mp", {0, "", "POST /Set?Func=MotionDetect&Kind=1&A=1"}},
    };
    for (const NphGen& gen : kNphGens) {
        SCOPED_TRACE(gen.name);
        const Want& w = wants.at(gen.name);
        NphRig rig(gen, {});
        rig.dev.On("GET", "/Get").Reply(FakeReply::Ok("Sense:5\r\nTime:12:30:00\r\n"));
        rig.dev.OnPrefix("GET", "/Set").Reply(FakeReply::Ok(""));
        rig.dev.OnPrefix("POST", "/Set").Reply(FakeReply::Ok("OK"));
        std::map<std::string, std::string> params{{"Sense", ""}, {"Thresh", "old"}};
        EXPECT_EQ(w.readRet, rig.api->GetFuncParams("MotionDetect", params));
        EXPECT_EQ("5", params["Sense"]);
        EXPECT_EQ(w.thresh, params["Thresh"]);
        std::string time;
        EXPECT_EQ(0, rig.api->GetFuncParam("Clock", "Time", time));
        EXPECT_EQ("12:30:00", time);
        EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, rig.api->GetFuncParam("Clock", "Date", time));
        std::map<std::string, std::string> none;
        EXPECT_EQ(0, rig.api->SetFuncParams("MotionDetect", none));
        EXPECT_EQ(0, rig.api->SetFuncParams("MotionDetect", {{"A", "1"}, {"B", ""}}));
        EXPECT_EQ(0, rig.api->RestartCam());
        const std::vector<std::string> targets = rig.Targets();
        ASSERT_EQ(5u, targets.size());
        EXPECT_EQ("GET /Get?Func=MotionDetect&Kind=1", targets[0]);
        EXPECT_EQ("GET /Get?Func=Clock&Kind=1", targets[1]);
        EXPECT_EQ(w.write, targets[3]);
        EXPECT_EQ("POST /Set?Func=Restart&Kind=1&Data=OK", targets[4]);
        EXPECT_EQ("?", rig.dev.Request(4).body);
    }
}

TEST(PanaNph, ConnectionTest)
{
    struct Case {
        const char* gen;
        NphCap cap;
        const char* reply;
        int ret;
        const char* target;
    };
    const Case cases[] = {
        {"fw1", {{"api_specific", "TEST_CONN_BY_GETTING_SNAPSHOT"}}, "", 0,
         "GET /SnapshotJPEG?Resolution=320x240&Quality=Standard"},
        {"fw1", {}, "", 0, "GET /Get?Func=VDelivery&Kind=1"},
        {"fw3", {{"api_specific", "TEST_CONN_BY_GETTING_SNAPSHOT"}}, "", 0, "GET /Get?Func=VDelivery&Kind=1"},
        {"fw4", {}, "Format:H.264\n", 0, "GET /Get?Func=VDelivery&Kind=1"},
        {"fw4", {}, "<html>login</html>\n", RET_CAMAPI_UNAUTHORIZED, "GET /Get?Func=VDelivery&Kind=1"},
        {"mp", {}, "", 0, "GET /Get?Func=VDelivery&Kind=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gen) + " " + c.target);
        for (const NphGen& gen : kNphGens) {
            if (std::string(gen.name) != c.gen) {
                continue;
            }
            NphRig rig(gen, c.cap);
            rig.dev.OnPrefix("GET", "/").Reply(FakeReply::Ok(c.reply));
            EXPECT_EQ(c.ret, rig.api->TestConn());
            EXPECT_EQ(std::vector<std::string>{c.target}, rig.Targets());
        }
    }
}

TEST(PanaNph, LensAndPresets)
{
    const NphCap cap{{"pan", "yes"}, {"tilt", "yes"}, {"home", "yes"}, {"preset", "4"}};
    for (const NphGen& gen : kNphGens) {
        SCOPED_TRACE(gen.name);
        const std::string group = std::string(gen.name) == "fw1" ? "PresetName" : "PresetNamePos";
        NphRig rig(gen, cap);
        rig.dev.OnPrefix("GET", "/").Reply(FakeReply::Ok(""));
        EXPECT_EQ(0, rig.api->LensPTZ(1, 5));
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api->LensPTZ(2, 5));
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api->LensPTZ(34, 5));
        EXPECT_EQ(0, rig.api->LensPreset(0, ""));
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api->LensPreset(4, ""));
        EXPECT_EQ(0, rig.api->SetPreset(3, "korv3"));
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api->SetPreset(3, "korv3-0123456789"));
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api->SetPreset(3, "korv4"));
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api->SetPreset(3, "korv3 x"));
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api->SetPreset(0, "korvA"));
        EXPECT_EQ(0, rig.api->DelPreset(0, "x"));
        EXPECT_EQ((std::vector<std::string>{"GET /nphControlCamera?Direction=PanRight",
                                            "GET /nphControlCamera?Direction=Preset&PresetOperation=Move&Data=1",
                                            "GET /Set?Func=" + group + "&Kind=4&Data=",
                                            "GET /Set?Func=" + group + "&Kind=4&Data=korv3",
                                            "GET /Set?Func=" + group + "&Kind=1&Data="}),
                  rig.Targets());

        NphRig none(gen, {});
        std::map<int, std::string> presets;
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api->GetPresets(presets));
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api->SetPreset(0, "korv0"));
        EXPECT_TRUE(none.Targets().empty());
    }
}

TEST(PanaNph, PresetListingClearsNamesThatAreNotUtf8)
{
    for (const NphGen& gen : kNphGens) {
        SCOPED_TRACE(gen.name);
        const std::string group = std::string(gen.name) == "fw1" ? "PresetName" : "PresetNamePos";
        NphRig rig(gen, {{"preset", "4"}});
        rig.dev.On("GET", "/Get").WithQuery("Kind", "1").Reply(FakeReply::Ok("Data:\"korv0\"\n"));
        rig.dev.On("GET", "/Get").WithQuery("Kind", "2").Reply(FakeReply::Ok("Data:\n"));
        rig.dev.On("GET", "/Get").WithQuery("Kind", "3").Reply(FakeReply::Ok("Data:bad\xff\n"));
        rig.dev.On("GET", "/Get").WithQuery("Kind", "4").Reply(FakeReply::Ok("Data:Gate\n"));
        rig.dev.OnPrefix("GET", "/Set").Reply(FakeReply::Ok(""));
        std::map<int, std::string> presets{{2, "kept"}};
        EXPECT_EQ(0, rig.api->GetPresets(presets));
        EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}, {2, "kept"}, {3, "Gate"}}), presets);
        const std::string get = "GET /Get?Func=" + group + "&Kind=";
        EXPECT_EQ((std::vector<std::string>{get + "1", get + "2", get + "3", "GET /Set?Func=" + group + "&Kind=3&Data=",
                                            get + "4"}),
                  rig.Targets());
    }
}

}  // namespace

namespace {

TEST(PanaNph, MotionLevelsAndAudio)
{
    struct Case {
        const char* name;
        std::map<int, std::string> params;
        const char* reply;
        int ret;
        std::map<std::string, std::string> written;  // generation -> write ("" none)
    };
    const std::string set = "/Set?Func=MotionDetect&Kind=1";
    const Case cases[] = {
        {"threshold left alone, same sensitivity", {{1, "50"}, {3, "-1"}}, "Sense:10\nThresh:3\n", 0,
         {{"fw1", ""}, {"fw3", ""}, {"fw4", ""}, {"mp", ""}}},
        {"new sensitivity with the threshold read", {{1, "55"}, {3, "-1"}}, "Sense:10\nThresh:3\n", 0,
         {{"fw1", "GET " + set + "&Sense=11&Thresh=3"}, {"fw3", "GET " + set + "&Sense=11&Thresh=3"},
          {"fw4", "POST " + set + "&Sense=11&Thresh=3"}, {"mp", "POST " + set + "&Sense=11&Thresh=3"}}},
        {"level cap", {{1, "120"}, {3, "-1"}}, "Sense:10\nThresh:3\n", 0,
         {{"fw1", "GET " + set + "&Sense=24&Thresh=3"}, {"fw3", "GET " + set + "&Sense=20&Thresh=3"},
          {"fw4", "POST " + set + "&Sense=20&Thresh=3"}, {"mp", "POST " + set + "&Sense=20&Thresh=3"}}},
        {"a leading zero is rewritten", {{1, "25"}, {3, "10"}}, "Sense:05\nThresh:2\n", 0,
         {{"fw1", "GET " + set + "&Sense=5&Thresh=2"}, {"fw3", "GET " + set + "&Sense=5&Thresh=2"},
          {"fw4", "POST " + set + "&Sense=5&Thresh=2"}, {"mp", "POST " + set + "&Sense=5&Thresh=2"}}},
    };
    for (const Case& c : cases) {
        for (const NphGen& gen : kNphGens) {
            SCOPED_TRACE(std::string(c.name) + " " + gen.name);
            NphRig rig(gen, {});
            rig.dev.On("GET", "/Get").Reply(FakeReply::Ok(c.reply));
            rig.dev.OnPrefix("GET", "/Set").Reply(FakeReply::Ok(""));
            rig.dev.OnPrefix("POST", "/Set").Reply(FakeReply::Ok("OK"));
            EXPECT_EQ(c.ret, rig.api->SetMDParam(c.params));
            std::vector<std::string> want{"GET /Get?Func=MotionDetect&Kind=1"};
            if (!c.written.at(gen.name).empty()) {
                want.push_back(c.written.at(gen.name));
            }
            EXPECT_EQ(want, rig.Targets());
        }
    }
    for (const NphGen& gen : kNphGens) {
        SCOPED_TRACE(gen.name);
        NphRig rig(gen, {{"audio_format", "G711"}});
        rig.dev.On("GET", "/Get").Replies({FakeReply::Ok("InputEnable:0\n"), FakeReply::Ok("InputEnable:1\n"),
                                            FakeReply::Ok("Other:1\n")});
        rig.dev.OnPrefix("GET", "/Set").Reply(FakeReply::Ok(""));
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api->SetMDParam({{1, "5"}}));
        EXPECT_EQ(0, rig.api->SetAudio(0));
        EXPECT_EQ(0, rig.api->SetAudio(0));
        EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, rig.api->SetAudio(0));
        const std::string read = "GET /Get?Func=AudioSetup&Kind=1";
        EXPECT_EQ((std::vector<std::string>{read, "GET /Set?Func=AudioSetup&Kind=1&InputEnable=1", read, read}),
                  rig.Targets());
        NphRig silent(gen, {});
        EXPECT_EQ(0, silent.api->SetAudio(0));
        EXPECT_TRUE(silent.Targets().empty());
    }
}

}  // namespace

namespace {

TEST(PanaNph, NtpSource)
{
    struct Case {
        const char* name;
        const char* server;
        const char* reply;
        std::map<std::string, std::string> write;  // generation -> write ("" none)
    };
    const std::string set = "/Set?Func=Ntp&Kind=1";
    const Case cases[] = {
        {"off already", "disable", "NtpEnable:0\nNtpServer:\n", {{"fw1", ""}, {"fw3", ""}, {"fw4", ""}, {"mp", ""}}},
        {"switched off", "disable", "NtpEnable:1\nNtpServer:\n",
         {{"fw1", "GET " + set + "&NtpEnable=0&NtpServer="}, {"fw3", "GET " + set + "&NtpEnable=0&NtpServer="},
          {"fw4", "POST " + set + "&NtpEnable=0"}, {"mp", "POST " + set + "&NtpEnable=0"}}},
        {"same server", "ntp.example.net", "NtpEnable:1\nNtpServer:ntp.example.net\n",
         {{"fw1", ""}, {"fw3", ""}, {"fw4", ""}, {"mp", ""}}},
        {"a server encoded once", "ntp.example.net&x", "NtpEnable:1\nNtpServer:a\n",
         {{"fw1", "GET " + set + "&NtpEnable=1&NtpServer=ntp.example.net%26x"},
          {"fw3", "GET " + set + "&NtpEnable=1&NtpServer=ntp.example.net%26x"},
          {"fw4", "POST " + set + "&NtpEnable=1&NtpServer=ntp.example.net%26x"},
          {"mp", "POST " + set + "&NtpEnable=1&NtpServer=ntp.example.net%26x"}}},
    };
    for (const Case& c : cases) {
        for (const NphGen& gen : kNphGens) {
            SCOPED_TRACE(std::string(c.name) + " " + gen.name);
            NphRig rig(gen, {});
            rig.dev.On("GET", "/Get").Reply(FakeReply::Ok(c.reply));
            rig.dev.OnPrefix("GET", "/Set").Reply(FakeReply::Ok(""));
            rig.dev.OnPrefix("POST", "/Set").Reply(FakeReply::Ok("OK"));
            DevParamProfile p;
            p.ParamMask = 0x41;
            p.NtpServer = c.server;
            EXPECT_EQ(0, rig.api->SetCamParam(p));
            std::vector<std::string> want{"GET /Get?Func=Ntp&Kind=1"};
            if (!c.write.at(gen.name).empty()) {
                want.push_back(c.write.at(gen.name));
            }
            EXPECT_EQ(want, rig.Targets());
        }
    }
    NphRig noBit(kNphGens[0], {});
    DevParamProfile p;
    p.ParamMask = 0x40;
    EXPECT_EQ(0, noBit.api->SetCamParam(p));
    EXPECT_TRUE(noBit.Targets().empty());
}

TEST(PanaNph, ForceSyncTimeRestoresDaylightSaving)
{
    NphRig probe(kNphGens[1], {});
    const std::string nas = probe.api->GetCamParamNtpServer("Ostwatch Suite");
    if (nas.empty()) {
        GTEST_SKIP() << "no NAS address for the loopback camera here";
    }
    struct Case {
        const char* name;
        int dateStatus;
        bool ok;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"the whole sequence", 200, true,
         {"GET /Get?Func=Ntp&Kind=1", "GET /Get?Func=Daylight&Kind=1", "GET /Set?Func=Daylight&Kind=1&DstEnable=0",
          "GET /Set?Func=Date&Kind=1&Data=202503052207", "GET /Get?Func=Ntp&Kind=1",
          "GET /Set?Func=Ntp&Kind=1&NtpEnable=1&NtpServer=" + nas, "GET /Set?Func=Daylight&Kind=1&DstEnable=1"}},
        {"the clock refused: daylight saving back on", 500, false,
         {"GET /Get?Func=Ntp&Kind=1", "GET /Get?Func=Daylight&Kind=1", "GET /Set?Func=Daylight&Kind=1&DstEnable=0",
          "GET /Set?Func=Date&Kind=1&Data=202503052207", "GET /Set?Func=Daylight&Kind=1&DstEnable=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NphRig rig(kNphGens[1], {});
        rig.clock.SetRealtimeSec(1741180029);  // 2025-03-05 13:07:09 UTC
        rig.dev.On("GET", "/Get").WithQuery("Func", "Ntp").Reply(
            FakeReply::Ok("TimeZone:18\nNtpEnable:0\nNtpServer:\n"));
        rig.dev.On("GET", "/Get").WithQuery("Func", "Daylight").Reply(FakeReply::Ok("DstEnable:1\n"));
        rig.dev.On("GET", "/Set").WithQuery("Func", "Date").Reply(
            c.dateStatus == 200 ? FakeReply::Ok("") : FakeReply::Status(c.dateStatus, ""));
        rig.dev.OnPrefix("GET", "/Set").Reply(FakeReply::Ok(""));
        std::string when;
        const int ret = rig.api->ForceSyncTime(when);
        EXPECT_EQ(c.ok, ret == 0);
        EXPECT_EQ(c.ok ? 19u : 0u, when.size());
        EXPECT_EQ(c.targets, rig.Targets());
    }
}

}  // namespace
