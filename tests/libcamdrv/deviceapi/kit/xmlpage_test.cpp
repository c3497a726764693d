// The XML page in the local-name form on the wire: keys from the root whatever the namespace,
// every element at a key written, missing keys written whatever their value
// (MissingKey::Write) and their elements added (AddMissing) or the write refused before
// anything is sent, and the whole document put back once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/xmlpage.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using Rig = owtest::DriverRig<DeviceAPI>;

const char kNsDoc[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Channel xmlns=\"http://example.com/ver20\"><Video><mode>a</mode><mode>b</mode><empty/></Video>"
    "<Audio><codec>G.711</codec></Audio></Channel>\n";

struct LocalCase {
    const char* name;
    bool blAdd;
    std::vector<std::pair<std::string, std::string>> wants;
    int ret;
    const char* body;  // the PUT body; nullptr when nothing is sent
};

TEST(XmlPageLocalNames, WritesEveryElementAtTheKeyAndAddsWhatIsMissing)
{
    const LocalCase cases[] = {
        {"every element at the key",
         false,
         {{"Channel/Video/mode", "c&"}, {"Channel/Video/empty", "on"}},
         0,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Channel xmlns=\"http://example.com/ver20\"><Video><mode>c&amp;</mode><mode>c&amp;</mode>"
         "<empty>on</empty></Video><Audio><codec>G.711</codec></Audio></Channel>\n"},
        {"values that stand send nothing", false, {{"Channel/Video/mode", "b"}, {"Channel/Audio/codec", "G.711"}}, 0,
         nullptr},
        {"missing without AddMissing", false, {{"Channel/Video/mode", "z"}, {"Channel/Video/fps", "25"}}, 3, nullptr},
        {"missing added", true, {{"Channel/Video/Extra/deep", "1"}, {"Channel/Audio/codec", "AAC"}}, 0,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Channel xmlns=\"http://example.com/ver20\"><Video><mode>a</mode><mode>b</mode><empty/>"
         "<Extra><deep>1</deep></Extra></Video><Audio><codec>AAC</codec></Audio></Channel>\n"},
        {"a missing key is added with an empty value too", true, {{"Channel/Audio/rate", ""}}, 0,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Channel xmlns=\"http://example.com/ver20\"><Video><mode>a</mode><mode>b</mode><empty/></Video>"
         "<Audio><codec>G.711</codec><rate/></Audio></Channel>\n"},
        {"an element without text holds the empty value", false, {{"Channel/Video/empty", ""}}, 0, nullptr},
        {"a missing key with an empty value fails without AddMissing", false, {{"Channel/Video/fps", ""}}, 3,
         nullptr},
        {"a key outside the root is not added", true, {{"Other/mode", "x"}, {"Channel/Video/mode", "c"}}, 3, nullptr},
        {"a key not from the root is missing", false, {{"Video/mode", "x"}}, 3, nullptr},
    };
    for (const LocalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.dev.On("GET", "/doc").Reply(FakeReply::Ok(kNsDoc, "application/xml"));
        rig.dev.On("PUT", "/doc").Reply(FakeReply::Ok("<ResponseStatus><statusCode>1</statusCode></ResponseStatus>"));
        kit::XmlPage page("/doc", "/doc");
        kit::ParamEdit edit(rig.api, c.blAdd ? page.AddMissing() : page.LocalNames());
        edit.OnMissing(kit::MissingKey::Write);
        for (const auto& kv : c.wants) {
            edit.Want(kv.first, kv.second);
        }
        EXPECT_EQ(c.ret, edit.Commit());
        if (c.body) {
            ASSERT_EQ((std::vector<std::string>{"GET /doc", "PUT /doc"}), rig.Targets());
            EXPECT_EQ(c.body, rig.dev.Request(1).body);
        } else {
            EXPECT_EQ(std::vector<std::string>{"GET /doc"}, rig.Targets());
        }
    }
}

TEST(XmlPageLocalNames, FindsTheLastTextFromTheRootAndWritesTheReadDocumentWhenAsked)
{
    Rig rig;
    rig.dev.On("GET", "/doc").Reply(FakeReply::Ok(kNsDoc, "application/xml"));
    rig.dev.On("PUT", "/doc").Reply(FakeReply::Ok("<ResponseStatus><statusCode>1</statusCode></ResponseStatus>"));
    kit::XmlPage page = kit::XmlPage("/doc", "/doc").LocalNames();
    ASSERT_EQ(0, page.Read(rig.api, {}));
    std::string value;
    EXPECT_TRUE(page.Find("Channel/Video/mode", value));
    EXPECT_EQ("b", value);  // the later of two elements
    EXPECT_TRUE(page.Find("Channel/Video/empty", value));
    EXPECT_EQ("", value);  // an element without text
    for (const char* missing : {"Video/mode", "Channel/Video/none", ""}) {
        EXPECT_FALSE(page.Find(missing, value)) << missing;
    }
    // no change: the document goes back as it was read
    EXPECT_EQ(0, page.Write(rig.api, kit::ChangeList()));
    ASSERT_EQ((std::vector<std::string>{"GET /doc", "PUT /doc"}), rig.Targets());
    EXPECT_EQ(kNsDoc, rig.dev.Request(1).body);
}

}  // namespace
