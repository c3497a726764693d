// The parameter edit on the wire: one read, one write of the changed and found keys (nothing
// when nothing changed), the result of a failed read or write, missing keys, values encoded
// once, and the wait after the write counted on the fake clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "deviceapi/kit/jsonpage.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/xmlpage.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;

const char kVideoPage[] = "video1_codec=h264\r\nvideo1_resolution=1920x1080\r\nvideo1_fps=30\r\n"
                          "video1_quality=normal\r\nosd_text=Gate\r\n";
const kit::StreamKeys kStreamKeys{"video%d_codec", "video%d_resolution", "video%d_fps", "video%d_quality"};

using Rig = owtest::DriverRig<DeviceAPI>;

struct KeyValCase {
    const char* name;
    std::function<void(kit::KeyValPage&)> page;
    std::function<void(Rig&)> device;  // routes beyond the default get and set pages
    std::function<void(kit::ParamEdit&)> wants;
    kit::MissingKey missing;
    int ret;
    std::vector<std::string> targets;
    std::vector<int64_t> sleeps;
};

void NoPageOption(kit::KeyValPage&) {}
void NoRoute(Rig&) {}

TEST(ParamEdit, KeyValPageReadsOnceAndWritesOnlyTheChangedKeys)
{
    const KeyValCase cases[] = {
        {"changed stream values", NoPageOption, NoRoute,
         [](kit::ParamEdit& e) { e.Want(kStreamKeys, 1, "h264", "1920x1080", "25", "high"); },
         kit::MissingKey::Fail, 0, {"GET /get.cgi", "GET /set.cgi?video1_fps=25&video1_quality=high"}, {5000000}},
        {"nothing changed: no write, no wait", NoPageOption, NoRoute,
         [](kit::ParamEdit& e) { e.Want("video1_fps", "30").Want("video1_codec", "h264"); },
         kit::MissingKey::Fail, 0, {"GET /get.cgi"}, {}},
        {"empty stream values are not wanted", NoPageOption, NoRoute,
         [](kit::ParamEdit& e) { e.Want(kStreamKeys, 1, "", "1280x720", "", ""); },
         kit::MissingKey::Fail, 0, {"GET /get.cgi", "GET /set.cgi?video1_resolution=1280x720"}, {5000000}},
        {"a key wanted twice keeps its place, last value wins", NoPageOption, NoRoute,
         [](kit::ParamEdit& e) { e.Want("video1_quality", "low").Want("video1_fps", "5").Want("video1_quality", "best"); },
         kit::MissingKey::Fail, 0, {"GET /get.cgi", "GET /set.cgi?video1_quality=best&video1_fps=5"}, {5000000}},
        {"missing key fails before any write", NoPageOption, NoRoute,
         [](kit::ParamEdit& e) { e.Want("video1_fps", "25").Want("video1_bitrate", "4096"); },
         kit::MissingKey::Fail, RET_CAMAPI_KEY_NOT_FOUND, {"GET /get.cgi"}, {}},
        {"missing key skipped", NoPageOption, NoRoute,
         [](kit::ParamEdit& e) { e.Want("video1_fps", "25").Want("video1_bitrate", "4096"); },
         kit::MissingKey::Skip, 0, {"GET /get.cgi", "GET /set.cgi?video1_fps=25"}, {5000000}},
        {"missing key counted as empty", NoPageOption, NoRoute,
         [](kit::ParamEdit& e) { e.Want("video1_fps", "25").Want("video1_bitrate", "4096"); },
         kit::MissingKey::AsEmpty, 0, {"GET /get.cgi", "GET /set.cgi?video1_fps=25&video1_bitrate=4096"}, {5000000}},
        {"recorder text stays one value", NoPageOption, NoRoute,
         [](kit::ParamEdit& e) { e.Want("osd_text", "a&admin=1 #x"); },
         kit::MissingKey::Fail, 0, {"GET /get.cgi", "GET /set.cgi?osd_text=a%26admin%3D1%20%23x"}, {5000000}},
        {"keys asked for by name", [](kit::KeyValPage& p) { p.AppendKeys(); }, NoRoute,
         [](kit::ParamEdit& e) { e.Want("video1_fps", "30").Want("video1_quality", "normal"); },
         kit::MissingKey::Fail, 0, {"GET /get.cgi?video1_fps&video1_quality"}, {}},
        {"write by form post", [](kit::KeyValPage& p) { p.WriteByPost(); }, NoRoute,
         [](kit::ParamEdit& e) { e.Want("video1_fps", "25"); },
         kit::MissingKey::Fail, 0, {"GET /get.cgi", "POST /set.cgi"}, {5000000}},
        {"failed read", NoPageOption,
         [](Rig& r) { r.dev.On("GET", "/get.cgi").Reply(FakeReply::Status(404, "")); },
         [](kit::ParamEdit& e) { e.Want("video1_fps", "25"); },
         kit::MissingKey::Fail, RET_CAMAPI_RESPONSE_ERROR, {"GET /get.cgi"}, {}},
        {"failed write, no wait", NoPageOption,
         [](Rig& r) { r.dev.On("GET", "/set.cgi").Reply(FakeReply::Status(500, "")); },
         [](kit::ParamEdit& e) { e.Want("video1_fps", "25"); },
         kit::MissingKey::Fail, RET_CAMAPI_RESPONSE_ERROR, {"GET /get.cgi", "GET /set.cgi?video1_fps=25"}, {}},
        {"refused write", [](kit::KeyValPage& p) { p.ReplyMustHave("OK"); },
         [](Rig& r) { r.dev.On("GET", "/set.cgi").Reply(FakeReply::Ok("ERROR: busy\n")); },
         [](kit::ParamEdit& e) { e.Want("video1_fps", "25"); },
         kit::MissingKey::Fail, RET_CAMAPI_RESPONSE_ERROR, {"GET /get.cgi", "GET /set.cgi?video1_fps=25"}, {}},
        {"camera says Error with status 200, no reply check asked", NoPageOption,
         [](Rig& r) { r.dev.On("GET", "/set.cgi").Reply(FakeReply::Ok("Error\r\n")); },
         [](kit::ParamEdit& e) { e.Want("video1_fps", "25"); },
         kit::MissingKey::Fail, RET_CAMAPI_RESPONSE_ERROR, {"GET /get.cgi", "GET /set.cgi?video1_fps=25"}, {}},
        {"camera says Error with its reason to a form post", [](kit::KeyValPage& p) { p.WriteByPost(); },
         [](Rig& r) { r.dev.On("POST", "/set.cgi").Reply(FakeReply::Ok("Error: bad value\r\nvideo1_fps\r\n")); },
         [](kit::ParamEdit& e) { e.Want("video1_fps", "25"); },
         kit::MissingKey::Fail, RET_CAMAPI_RESPONSE_ERROR, {"GET /get.cgi", "POST /set.cgi"}, {}},
        {"a reply key that begins with Error is no refusal", NoPageOption,
         [](Rig& r) { r.dev.On("GET", "/set.cgi").Reply(FakeReply::Ok("Errors=0\r\n")); },
         [](kit::ParamEdit& e) { e.Want("video1_fps", "25"); },
         kit::MissingKey::Fail, 0, {"GET /get.cgi", "GET /set.cgi?video1_fps=25"}, {5000000}},
        {"reply keys with a prefix the write leaves out, written in key order",
         [](kit::KeyValPage& p) { p.ReadPrefix("table.").SortKeys(); },
         [](Rig& r) { r.dev.On("GET", "/get.cgi").Reply(FakeReply::Ok("table.b=1\r\ntable.a=2\r\ntable.c=3\r\n")); },
         [](kit::ParamEdit& e) { e.Want("c", "3").Want("b", "5").Want("a", "6"); },
         kit::MissingKey::Fail, 0, {"GET /get.cgi", "GET /set.cgi?a=6&b=5"}, {5000000}},
        {"the driver's own sender carries read and write",
         [](kit::KeyValPage& p) {
             p.ReadBy([](DeviceAPI& api, const std::string& target, std::string& reply) {
                  return kit::Get(api, target + "?by=reader", reply);
              }).WriteBy([](DeviceAPI& api, const std::string& target, std::string& reply) {
                  return kit::Get(api, target + "&by=writer", reply);
              });
         },
         NoRoute, [](kit::ParamEdit& e) { e.Want("video1_fps", "25"); },
         kit::MissingKey::Fail, 0, {"GET /get.cgi?by=reader", "GET /set.cgi?video1_fps=25&by=writer"}, {5000000}},
    };
    for (const KeyValCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        c.device(rig);
        rig.dev.On("GET", "/get.cgi").Reply(FakeReply::Ok(kVideoPage));
        rig.dev.On("GET", "/set.cgi").Reply(FakeReply::Ok("OK\n"));
        rig.dev.On("POST", "/set.cgi").Reply(FakeReply::Ok("OK\n"));
        kit::KeyValPage page("/get.cgi", "/set.cgi");
        page.LineSep("\r\n").ExactKeys();
        c.page(page);
        kit::ParamEdit edit(rig.api, page);
        edit.OnMissing(c.missing);
        c.wants(edit);
        EXPECT_EQ(c.ret, edit.Commit(kit::WaitAfterChange(5)));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_EQ(c.sleeps, rig.clock.Sleeps());
    }
}

// A camera that ignores case in names lists them in its own writing with a prefix: a key
// matches the end of a listed name at a dot; its update answers "OK" on the first line, or
// error lines that may quote the values.
TEST(ParamEdit, CaseFreeEndsMatchListedNamesAndTheFirstLineDecidesTheWrite)
{
    const char listing[] = "root.Network.RTSP.Port=554\r\nroot.Image.I0.Text.String = \"Gate\"\n"
                           "root.Image.I0.Text.Position=top\nroot.Image.I0.TextColor=black\n";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> wants;
        const char* updateReply;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"equal values without case, blanks or quotes: no write",
         {{"network.rtsp.port", "554"}, {"Text.String", "Gate"}}, "OK\n", 0, {"GET /list.cgi?group=x"}},
        {"a changed value is written under the asked name",
         {{"text.position", "bottom"}, {"ROOT.image.i0.text.string", "Gate"}}, "OK \r\n", 0,
         {"GET /list.cgi?group=x", "GET /set.cgi?action=update&text.position=bottom"}},
        {"a name ends only at a dot", {{"Color", "white"}}, "OK\n", RET_CAMAPI_KEY_NOT_FOUND,
         {"GET /list.cgi?group=x"}},
        {"error lines quoting OK are a refusal", {{"Position", "bottom"}}, "# Error: 'OK' refused\nOK\n",
         RET_CAMAPI_RESPONSE_ERROR, {"GET /list.cgi?group=x", "GET /set.cgi?action=update&Position=bottom"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.dev.On("GET", "/list.cgi").Reply(FakeReply::Ok(listing));
        rig.dev.On("GET", "/set.cgi").Reply(FakeReply::Ok(c.updateReply));
        kit::ParamEdit edit(rig.api, kit::KeyValPage("/list.cgi?group=x", "/set.cgi?action=update")
                                         .CaseFreeEnds()
                                         .ReplyFirstLine("OK")
                                         .WriteOptions(kit::RequestOptions().Timeout(10)));
        for (const auto& kv : c.wants) {
            edit.Want(kv.first, kv.second);
        }
        EXPECT_EQ(c.ret, edit.Commit());
        EXPECT_EQ(c.targets, rig.Targets());
    }
    std::string value = "kept";
    EXPECT_FALSE(kit::FindCaseFreeEnd(listing, "", value));
    EXPECT_FALSE(kit::FindCaseFreeEnd(listing, "Text", value));
    EXPECT_EQ("kept", value);
    EXPECT_TRUE(kit::FindCaseFreeEnd(listing, "image.i0.text.string", value));
    EXPECT_EQ("Gate", value);
}

TEST(ParamEdit, KeyValPageFallsBackToTheOtherFormOfTheReadOnce)
{
    struct Case {
        const char* name;
        FakeReply first;
        std::vector<std::string> keys;
        int ret;
        bool blFellBack;
        std::vector<std::string> targets;
        std::string fps;
    };
    const Case cases[] = {
        {"first form answers", FakeReply::Ok(kVideoPage), {"video1_fps"}, 0, false, {"GET /caps.cgi"}, "30"},
        {"first form fails", FakeReply::Status(500, ""), {}, 0, true,
         {"GET /caps.cgi", "GET /caps.cgi?channel=0"}, "12"},
        {"first form lacks a key asked for", FakeReply::Ok("video1_fps=\r\n"), {"video1_fps"}, 0, true,
         {"GET /caps.cgi", "GET /caps.cgi?channel=0"}, "12"},
        {"a key not asked for may lack", FakeReply::Ok("video1_codec=h264\r\n"), {}, 0, false,
         {"GET /caps.cgi"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.dev.On("GET", "/caps.cgi").Handle([&c](const owtest::FakeRequest& req) {
            return req.queryString.empty() ? c.first : FakeReply::Ok("video1_fps=12\r\n");
        });
        kit::KeyValPage page("/caps.cgi", "/set.cgi");
        page.LineSep("\r\n").Fallback("/caps.cgi?channel=0");
        EXPECT_EQ(c.ret, page.Read(rig.api, c.keys));
        EXPECT_EQ(c.blFellBack, page.FellBack());
        std::string fps;
        page.Find("video1_fps", fps);
        EXPECT_EQ(c.fps, fps);
        EXPECT_EQ(c.targets, rig.Targets());
    }
    // Both forms fail: the second result.
    Rig rig;
    rig.dev.On("GET", "/caps.cgi").Reply(FakeReply::Status(404, ""));
    kit::KeyValPage page("/caps.cgi", "/set.cgi");
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, page.Fallback("/caps.cgi?channel=0").Read(rig.api, {}));
    EXPECT_EQ((std::vector<std::string>{"GET /caps.cgi", "GET /caps.cgi?channel=0"}), rig.Targets());
}

TEST(ParamEdit, EncodedValuesArriveAsOneParameterInQueryAndBody)
{
    for (bool blPost : {false, true}) {
        Rig rig;
        rig.dev.On("GET", "/get.cgi").Reply(FakeReply::Ok(kVideoPage));
        rig.dev.On(blPost ? "POST" : "GET", "/set.cgi").Reply(FakeReply::Ok("OK\n"));
        kit::KeyValPage page("/get.cgi", "/set.cgi");
        kit::ParamEdit edit(rig.api, page.WriteByPost(blPost));
        EXPECT_EQ(0, edit.Want("osd_text", "a&admin=1").Want("video1_fps", "25%").Commit());
        ASSERT_EQ(2u, rig.dev.RequestCount());
        const owtest::FakeRequest w = rig.dev.Request(1);
        const std::string sent = blPost ? w.body : w.queryString;
        EXPECT_EQ("osd_text=a%26admin%3D1&video1_fps=25%25", sent);
        const owtest::HeaderList pairs = blPost ? owtest::ParseQuery(w.body) : w.queryList;
        ASSERT_EQ(2u, pairs.size());
        EXPECT_EQ("a&admin=1", pairs[0].second);
        EXPECT_EQ("25%", pairs[1].second);
        if (blPost) {
            EXPECT_EQ("application/x-www-form-urlencoded; charset=utf-8", w.Header("Content-Type"));
        }
        EXPECT_EQ((kit::ChangeList{{"osd_text", "a&admin=1"}, {"video1_fps", "25%"}}), edit.Written());
    }
}

TEST(ParamEdit, CurrentValuesComeFromTheOneRead)
{
    Rig rig;
    rig.dev.On("GET", "/get.cgi").Reply(FakeReply::Ok(kVideoPage));
    rig.dev.On("GET", "/set.cgi").Reply(FakeReply::Ok("OK\n"));
    kit::ParamEdit edit(rig.api, kit::KeyValPage("/get.cgi", "/set.cgi").LineSep("\r\n"));
    std::string value;
    EXPECT_EQ(0, edit.Current("video1_resolution", value));
    EXPECT_EQ("1920x1080", value);
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, edit.Current("video2_fps", value));
    EXPECT_EQ(0, edit.Want("video1_fps", "10").Commit());
    EXPECT_EQ((std::vector<std::string>{"GET /get.cgi", "GET /set.cgi?video1_fps=10"}), rig.Targets());
    // after a write the page is read again before the next comparison
    EXPECT_EQ(0, edit.Want("video1_fps", "30").Commit());
    EXPECT_EQ((std::vector<std::string>{"GET /get.cgi", "GET /set.cgi?video1_fps=10", "GET /get.cgi"}),
              rig.Targets());
    // nothing wanted: nothing read, nothing written
    kit::ParamEdit idle(rig.api, kit::KeyValPage("/get.cgi", "/set.cgi"));
    EXPECT_EQ(0, idle.Commit(kit::WaitAfterChange(3)));
    EXPECT_EQ(3u, rig.dev.RequestCount());
    EXPECT_TRUE(rig.clock.Sleeps().empty());
}

const char kJsonPage[] = R"({"video":{"streams":[{"codec":"h264","enabled":true,"fps":30,"name":"main"}]}})";

TEST(ParamEdit, JsonPageWritesTheDocumentWithTypedChanges)
{
    struct Case {
        const char* name;
        bool blChangedOnly;
        std::vector<std::pair<std::string, std::string>> wants;
        int ret;
        std::string body;  // of the PUT; empty: no PUT
    };
    const Case cases[] = {
        {"whole document", false, {{"video.streams[0].fps", "25"}, {"video.streams[0].enabled", "false"}}, 0,
         R"({"video":{"streams":[{"codec":"h264","enabled":false,"fps":25,"name":"main"}]}})"},
        {"changed only", true, {{"video.streams[0].fps", "25"}, {"video.streams[0].name", "a\"b"}}, 0,
         R"({"video":{"streams":[{"fps":25,"name":"a\"b"}]}})"},
        {"text where the camera had a number", false, {{"video.streams[0].fps", "max"}}, 0,
         R"({"video":{"streams":[{"codec":"h264","enabled":true,"fps":"max","name":"main"}]}})"},
        {"nothing changed", false, {{"video.streams[0].fps", "30"}, {"video.streams[0].enabled", "true"}}, 0, ""},
        {"missing path", false, {{"video.streams[1].fps", "30"}}, RET_CAMAPI_KEY_NOT_FOUND, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.dev.On("GET", "/api/video").Reply(FakeReply::Ok(kJsonPage, "application/json"));
        rig.dev.On("PUT", "/api/video").Reply(FakeReply::Ok("{}", "application/json"));
        kit::ParamEdit edit(rig.api, kit::JsonPage("/api/video", "/api/video").ChangedOnly(c.blChangedOnly));
        for (const auto& w : c.wants) {
            edit.Want(w.first, w.second);
        }
        EXPECT_EQ(c.ret, edit.Commit(kit::WaitAfterChange(2)));
        if (c.body.empty()) {
            EXPECT_EQ(std::vector<std::string>{"GET /api/video"}, rig.Targets());
            EXPECT_TRUE(rig.clock.Sleeps().empty());
            continue;
        }
        ASSERT_EQ((std::vector<std::string>{"GET /api/video", "PUT /api/video"}), rig.Targets());
        EXPECT_EQ(c.body + "\n", rig.dev.Request(1).body);
        EXPECT_EQ(std::vector<int64_t>{2000000}, rig.clock.Sleeps());
    }
}

TEST(ParamEdit, JsonPageFailuresAreTheRequestResults)
{
    Rig rig;
    rig.dev.On("GET", "/bad").Reply(FakeReply::Ok("not json"));
    rig.dev.On("GET", "/api/video").Reply(FakeReply::Ok(kJsonPage));
    rig.dev.On("PUT", "/api/video").Reply(FakeReply::Status(401, ""));
    kit::ParamEdit bad(rig.api, kit::JsonPage("/bad", "/bad"));
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, bad.Want("a", "1").Commit());
    kit::ParamEdit refused(rig.api, kit::JsonPage("/api/video", "/api/video"));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, refused.Want("video.streams[0].fps", "1").Commit(kit::WaitAfterChange(9)));
    EXPECT_EQ((std::vector<std::string>{"GET /bad", "GET /api/video", "PUT /api/video"}), rig.Targets());
    EXPECT_TRUE(rig.clock.Sleeps().empty());
}

const char kXmlPage[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<StreamingChannel><Video><codec>H.264</codec><maxFrameRate>30</maxFrameRate><name>Gate</name></Video>"
    "</StreamingChannel>\n";

TEST(ParamEdit, XmlPageWritesTheDocumentWithTheChangedTexts)
{
    Rig rig;
    rig.dev.On("GET", "/ISAPI/video").Reply(FakeReply::Ok(kXmlPage, "application/xml"));
    rig.dev.On("PUT", "/ISAPI/video").Reply(FakeReply::Ok("<ResponseStatus><statusCode>1</statusCode></ResponseStatus>"));
    kit::ParamEdit edit(rig.api, kit::XmlPage("/ISAPI/video", "/ISAPI/video"));
    std::string codec;
    EXPECT_EQ(0, edit.Current("Video/codec", codec));
    EXPECT_EQ("H.264", codec);
    EXPECT_EQ(0, edit.Want("Video/codec", "H.264").Want("Video/maxFrameRate", "25").Want("name", "<a&b>").Commit(
                     kit::WaitAfterChange(4)));
    ASSERT_EQ((std::vector<std::string>{"GET /ISAPI/video", "PUT /ISAPI/video"}), rig.Targets());
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<StreamingChannel><Video><codec>H.264</codec><maxFrameRate>25</maxFrameRate>"
              "<name>&lt;a&amp;b&gt;</name></Video></StreamingChannel>\n",
              rig.dev.Request(1).body);
    EXPECT_EQ(std::vector<int64_t>{4000000}, rig.clock.Sleeps());

    kit::ParamEdit missing(rig.api, kit::XmlPage("/ISAPI/video", "/ISAPI/video"));
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, missing.Want("Audio/codec", "G.711").Commit());
    EXPECT_EQ(3u, rig.dev.RequestCount());

    // an empty element has no text to change: the edit fails and sends no page without it
    rig.dev.On("GET", "/ISAPI/empty").Reply(FakeReply::Ok("<Video><fps>30</fps><name/></Video>"));
    kit::ParamEdit empty(rig.api, kit::XmlPage("/ISAPI/empty", "/ISAPI/empty"));
    EXPECT_EQ(RET_CAMAPI_FAIL, empty.Want("Video/fps", "25").Want("Video/name", "Gate").Commit());
    EXPECT_EQ((std::vector<std::string>{"GET /ISAPI/video", "PUT /ISAPI/video", "GET /ISAPI/video",
                                        "GET /ISAPI/empty"}),
              rig.Targets());
}


// The keys of an XML page name elements: a table of keys over one page with an attribute of the
// same name as an element and a text of its own. Only elements are found; a key that is a path
// expression of its own (an attribute, a wildcard, a text node, the parent, an empty name) is
// not on the page, and an edit that counts missing keys as empty writes nothing for it.
TEST(ParamEdit, XmlPageKeysAreElementPathsOnly)
{
    const char kPage[] = "<Channel version=\"2.0\"><Video codec=\"ATTR\" id=\"7\"><codec>H.264</codec>"
                         "<fps>30</fps></Video></Channel>";
    struct Row {
        const char* key;
        int ret;
        const char* value;  // the value found ("-" when not found)
    } rows[] = {
        {"Video/codec", 0, "H.264"},
        {"Channel/Video/fps", 0, "30"},
        {"codec", 0, "H.264"},
        {"Video/@codec", RET_CAMAPI_KEY_NOT_FOUND, "-"},
        {"Video/@id", RET_CAMAPI_KEY_NOT_FOUND, "-"},
        {"@version", RET_CAMAPI_KEY_NOT_FOUND, "-"},
        {"Video/*", RET_CAMAPI_KEY_NOT_FOUND, "-"},
        {"Video/codec/text()", RET_CAMAPI_KEY_NOT_FOUND, "-"},
        {"Video/fps/..", RET_CAMAPI_KEY_NOT_FOUND, "-"},
        {"Video//fps", RET_CAMAPI_KEY_NOT_FOUND, "-"},
        {"Video/fps[1]", RET_CAMAPI_KEY_NOT_FOUND, "-"},
        {"", RET_CAMAPI_KEY_NOT_FOUND, "-"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        Rig rig;
        rig.dev.On("GET", "/page").Reply(FakeReply::Ok(kPage, "application/xml"));
        rig.dev.On("PUT", "/page").Reply(FakeReply::Ok("<ResponseStatus/>", "application/xml"));
        kit::ParamEdit edit(rig.api, kit::XmlPage("/page", "/page"));
        std::string value = "-";
        EXPECT_EQ(r.ret, edit.Current(r.key, value));
        EXPECT_EQ(r.value, value);
        if (r.ret != 0) {
            kit::ParamEdit write(rig.api, kit::XmlPage("/page", "/page"));
            EXPECT_NE(0, write.OnMissing(kit::MissingKey::AsEmpty).Want(r.key, "X").Commit());
            EXPECT_EQ((std::vector<std::string>{"GET /page", "GET /page"}), rig.Targets());
        }
    }
}

}  // namespace
