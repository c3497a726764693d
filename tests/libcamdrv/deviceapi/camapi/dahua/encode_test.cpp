// The Dahua driver's encode keys, capability queries (CGI with the channel fallback, RPC2) and
// name tables, on the wire against the camera model.
#include <gtest/gtest.h>

#include "encodetest.h"
#include "logcapture.h"

namespace {

const char kCaps[] = "/cgi-bin/encode.cgi?action=getConfigCaps";

owtest::DriverRig<EncodeUnderTest>::Make OnChannel(const std::string& channel)
{
    return [channel](const owtest::RigConn& c) {
        return std::make_unique<owtest::RiggedDriver<EncodeUnderTest>>(c.host, c.port, c.user, c.password, channel,
                                                                       DeviceCap(), false);
    };
}

TEST(DahuaEncode, KeyPrefixesFollowTheChannelAndTheCapsForm)
{
    struct Case {
        std::string channel;
        bool indexed;
        int stm;
        std::string table;
        std::string key;
    };
    const Case cases[] = {
        {"1", true, 1, "Encode", "Encode[0].MainFormat[0]."},
        {"2", true, 2, "Encode", "Encode[1].ExtraFormat[0]."},
        {"1", true, 3, "caps", "caps[0].ExtraFormat[1]."},
        {"0", true, 1, "Encode", "Encode[0].MainFormat[0]."},
        {"abc", true, 2, "Encode", "Encode[abc].ExtraFormat[0]."},
        {"1", false, 2, "caps", "caps.ExtraFormat[0]."},
        {"1", false, 2, "Encode", "Encode[0].ExtraFormat[0]."},
    };
    for (const Case& c : cases) {
        owtest::DriverRig<EncodeUnderTest> rig(OnChannel(c.channel));
        rig.api.CapsIndexed() = c.indexed;
        EXPECT_EQ(c.key, rig.api.GetStmFormatKey(c.stm, c.table)) << c.channel << " " << c.stm;
    }
    owtest::DriverRig<EncodeUnderTest> rig(OnChannel("2"));
    EXPECT_EQ("Encode[1].MainFormat[2].", rig.api.GetMainFormatKey(2));
    EXPECT_EQ("Encode[1].ExtraFormat[0].", rig.api.GetEncodeFormatKey({"Extra", 0}));
    EXPECT_EQ("caps[1].MainFormat[0].Video.FPSMax", rig.api.GetCapsFpsMaxKey(1));
    const std::pair<int, const char*> names[] = {{1, "MainFormat[0]"}, {2, "ExtraFormat[0]"}, {3, "ExtraFormat[1]"},
                                                 {4, ""}, {0, ""}};
    for (const auto& n : names) {
        EXPECT_EQ(n.second, DAHUAAPI::GetStmFormatName(n.first));
    }
    EXPECT_TRUE(rig.dev.Requests().empty());
}

TEST(DahuaEncode, TheCapsPathRewriteFlipsTheChannelFormAndKeepsTheRest)
{
    owtest::DriverRig<EncodeUnderTest> rig(OnChannel("3"));
    EXPECT_EQ(kCaps, rig.api.GetEncodeCapsPath());
    EXPECT_EQ(std::string(kCaps) + "&channel=2&x=1", rig.api.ToggleCapsPathChannel(std::string(kCaps) + "&x=1"));
    EXPECT_EQ(std::string(kCaps) + "&channel=2", rig.api.GetEncodeCapsPath());
    EXPECT_EQ(std::string(kCaps) + "&x=1", rig.api.ToggleCapsPathChannel(std::string(kCaps) + "&channel=2&x=1"));
    EXPECT_FALSE(rig.api.CapsWithCh());
    EXPECT_EQ("/other", rig.api.ToggleCapsPathChannel("/other"));  // unchanged, the flag flipped all the same
    EXPECT_TRUE(rig.api.CapsWithCh());
    // A path that has the channel already does not get it twice.
    rig.api.CapsWithCh() = false;
    EXPECT_EQ(std::string(kCaps) + "&channel=2", rig.api.ToggleCapsPathChannel(std::string(kCaps) + "&channel=2"));
}

TEST(DahuaEncode, TheCapabilityQueryFallsBackOnceToTheOtherChannelForm)
{
    using CapsChannel = owtest::DahuaModel::CapsChannel;
    const std::string withCh = std::string(kCaps) + "&channel=0";
    struct Case {
        const char* name;
        CapsChannel serve;
        bool withChBefore;
        std::vector<std::string> required;
        std::vector<std::string> targets;
        bool withChAfter;
        bool ok;
    };
    const std::string fpsKey = "caps[0].MainFormat[0].Video.FPSMax";
    const Case cases[] = {
        {"channel required", CapsChannel::Required, false, {}, {kCaps, withCh}, true, true},
        {"channel refused", CapsChannel::Refused, true, {}, {withCh, kCaps}, false, true},
        {"answered at once", CapsChannel::Taken, false, {fpsKey}, {kCaps}, false, true},
        {"required key missing", CapsChannel::Taken, false, {fpsKey, "caps[0].Nope"}, {kCaps, withCh}, true, true},
        {"no third query", CapsChannel::Required, true, {"caps[0].Nope"}, {withCh, kCaps}, false, false},
    };
    for (const Case& c : cases) {
        EncodeRig r;
        r.cam.ServeEncodeCaps(c.serve);
        r.api.CapsWithCh() = c.withChBefore;
        owtest::LogCapture log;
        std::map<std::string, std::string> params{{fpsKey, ""}, {"caps[0].ExtraFormat[0].Video.FPSMax", ""}};
        const int ret = r.api.GetStmCapWithFallback(r.api.GetEncodeCapsPath(), params, c.required);
        EXPECT_EQ(c.ok, ret == 0) << c.name;
        std::vector<std::string> want;
        for (const auto& t : c.targets) {
            want.push_back("GET " + t);
        }
        EXPECT_EQ(want, r.rig.Targets()) << c.name;
        EXPECT_EQ(c.withChAfter, r.api.CapsWithCh()) << c.name;
        if (c.ok) {
            EXPECT_EQ("30", params[fpsKey]) << c.name;
        }
        EXPECT_EQ(c.targets.size() == 2, log.Contains("Failed to get cap, try fallback.")) << c.name;
    }
    // The flag lasts: the next query of the driver carries the channel at once.
    EncodeRig r;
    r.cam.ServeEncodeCaps(CapsChannel::Required);
    std::map<std::string, std::string> params{{fpsKey, ""}};
    ASSERT_EQ(0, r.api.GetStmCapWithFallback(r.api.GetEncodeCapsPath(), params, {}));
    ASSERT_EQ(0, r.api.GetStmCapWithFallback(r.api.GetEncodeCapsPath(), params, {}));
    EXPECT_EQ((std::vector<std::string>{"GET " + std::string(kCaps), "GET " + withCh, "GET " + withCh}),
              r.rig.Targets());
}

TEST(DahuaEncode, UnindexedCapsRepliesAreReadWithTheUnindexedKeys)
{
    EncodeRig r;
    r.cam.ServeEncodeCaps(owtest::DahuaModel::CapsChannel::Taken, false);
    r.api.CapsIndexed() = false;
    std::map<std::string, std::string> params{{r.api.GetCapsFpsMaxKey(2), ""},
                                              {r.api.GetStmFormatKey(3, "caps") + "Video.ResolutionTypes", ""}};
    EXPECT_EQ(0, r.api.GetStmCapWithFallback(r.api.GetEncodeCapsPath(), params, {r.api.GetCapsFpsMaxKey(2)}));
    EXPECT_EQ("25", params["caps.ExtraFormat[0].Video.FPSMax"]);
    EXPECT_EQ("720P,D1", params["caps.ExtraFormat[1].Video.ResolutionTypes"]);
    EXPECT_EQ(1u, r.rig.dev.RequestCount());
}

TEST(DahuaEncode, NameTables)
{
    using V = std::vector<std::string>;
    EXPECT_EQ((V{"352x240", "704x480", "1920x1080"}), DAHUAAPI::GetResoNames(1, {"1080P", "D1", "CIF"}));
    EXPECT_EQ((V{"352x288", "704x576", "1920x1080"}), DAHUAAPI::GetResoNames(2, {"1080P", "D1", "CIF"}));
    EXPECT_EQ((V{"352x288", "2592x1944", "1280x720"}), DAHUAAPI::GetResoNames(0, {"720", "2592x1944", "CIF"}));
    EXPECT_EQ((V{"h265", "h264", "mjpeg"}), DAHUAAPI::GetVideoCodecNames({"H.265", "H.264", "MJPG"}));
    EXPECT_EQ((V{"mpeg4", "h264"}), DAHUAAPI::GetVideoCodecNames({"MPEG4", "h.264", "SVAC", "H.264"}));
    const std::pair<int, const char*> compressions[] = {{1, "MJPG"}, {2, "MPEG4"}, {3, "H.264"}, {5, ""},
                                                        {6, "H.265"}, {7, "H.264"}, {8, "H.265"}, {0, ""}};
    for (const auto& c : compressions) {
        EXPECT_EQ(c.second, DAHUAAPI::GetCompressionName(c.first)) << c.first;
    }
    const std::pair<const char*, const char*> audio[] = {
        {"G.711A", "G711"}, {"G.711Mu", "G711"}, {"AAC", "AAC"}, {"G.726", "G726"}, {"PCM", ""}, {"aac", ""}};
    for (const auto& a : audio) {
        EXPECT_EQ(a.second, DAHUAAPI::GetAudioCodecName(a.first)) << a.first;
    }
}

TEST(DahuaEncode, CodecListsKeepEachWordOnceAndTheFirstG711NameDecidesTheFlag)
{
    using V = std::vector<std::string>;
    struct Case {
        V names;
        V codecs;
        V flags;
    };
    const Case cases[] = {
        {{"G.711Mu", "G.711A", "AAC"}, {"G711", "AAC"}, {"AUDIO_G711MU"}},
        {{"G.711A", "G.711Mu"}, {"G711"}, {}},
        {{"PCM", "AAC", "AAC"}, {"AAC"}, {}},
    };
    for (const Case& c : cases) {
        owtest::DriverRig<EncodeUnderTest> rig;
        rig.api.AddAudioCodecs(c.names);
        EXPECT_EQ(c.codecs, rig.api.AudioCodecs());
        EXPECT_EQ(c.flags, rig.api.ApiSpecific());
        EXPECT_EQ(!c.codecs.empty(), rig.api.HasAudioCodec("G.711A") || rig.api.HasAudioCodec("AAC"));
    }
    owtest::DriverRig<EncodeUnderTest> rig;
    rig.api.AddVideoCodecs({"h264", "mjpeg"});
    rig.api.AddVideoCodecs({"h265", "h264", "H264"});
    EXPECT_EQ((V{"h264", "mjpeg", "h265", "H264"}), rig.api.VideoCodecs());
    EXPECT_TRUE(rig.api.HasVideoCodec("h265"));
    EXPECT_FALSE(rig.api.HasVideoCodec("H265"));
}

TEST(DahuaEncode, GopOfAFrameRate)
{
    const std::tuple<const char*, const char*, int> cases[] = {
        {"", "25", 25}, {"GOP_TWICE_FPS", "25", 50}, {"", "x", 0}, {"GOP_TWICE_FPS", "7", 14}};
    for (const auto& c : cases) {
        owtest::DriverRig<EncodeUnderTest> rig(std::map<std::string, std::string>{{"api_specific", std::get<0>(c)}});
        EXPECT_EQ(std::get<2>(c), rig.api.GetGopByFps(std::get<1>(c)));
    }
}

TEST(DahuaEncode, RpcCapabilityQuerySendsTheEncodeTableAndReadsTheCaps)
{
    {
        EncodeRig r({}, true);
        Json::Value caps;
        ASSERT_EQ(0, r.api.GetStmCapArrByWeb(caps));
        EXPECT_EQ(r.cam.Table("EncodeCaps"), caps);
        const std::vector<Json::Value> bodies = r.cam.Rpc().Bodies();
        ASSERT_EQ(4u, bodies.size());
        Json::Value params;
        params["config"] = r.cam.Table("Encode");
        params["stream"] = "All";
        params["channel"] = "0";
        EXPECT_EQ("encode.getConfigCaps", bodies[3]["method"].asString());
        EXPECT_EQ(params, bodies[3]["params"]);
    }
    struct Case {
        const char* name;
        bool refuse;
        Json::Value caps;
        int ret;
        const char* line;
    };
    const Case cases[] = {
        {"refused", true, Json::Value(Json::arrayValue), RET_CAMAPI_FAIL, "Failed to get stream caps. [0]"},
        {"caps not an array", false, Json::Value("x"), RET_CAMAPI_RESPONSE_ERROR, "Failed to get stream cap arr."},
    };
    for (const Case& c : cases) {
        EncodeRig r;
        r.cam.EnableRpc(DahuaRpcOptions("pass"));
        r.cam.ServeEncodeCapsRpc(c.refuse);
        r.cam.SetTable("EncodeCaps", c.caps);
        owtest::LogCapture log;
        Json::Value caps = "untouched";
        EXPECT_EQ(c.ret, r.api.GetStmCapArrByWeb(caps)) << c.name;
        EXPECT_EQ(Json::Value("untouched"), caps) << c.name;
        EXPECT_TRUE(log.Contains(c.line)) << c.name;
    }
    // The settings read fails: its code, no capability query.
    EncodeRig r;
    r.cam.EnableRpc(DahuaRpcOptions("pass"));
    r.cam.ServeEncodeCapsRpc();
    r.cam.Rpc().Method("configManager.getConfig", [](const Json::Value&, Json::Value&) { return false; });
    Json::Value caps;
    EXPECT_NE(0, r.api.GetStmCapArrByWeb(caps));
    for (const Json::Value& b : r.cam.Rpc().Bodies()) {
        EXPECT_NE("encode.getConfigCaps", b["method"].asString());
    }
}

}  // namespace
