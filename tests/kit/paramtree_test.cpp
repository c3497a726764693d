// The parameter-tree model of the kit on the wire, in a dialect other than AXIS: a CGI at
// another path, names without prefix, its own line form and refusal answers, groups added from
// a template and without one.

#include <gtest/gtest.h>

#include "fakedevice.h"
#include "paramtree.h"
#include "rawclient.h"

using kittest::BodyOf;
using kittest::Exchange;

namespace {

std::string TreeGet(uint16_t port, const std::string& target)
{
    return BodyOf(Exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
}

owtest::ParamDialect OtherDialect()
{
    owtest::ParamDialect d;
    d.paths = {"/cgi-bin/admin/param.cgi", "/config.cgi"};
    d.prefix = "";
    d.lineEnd = "\r\n";
    d.updateOk = "";
    d.unknownGroup = [](const std::string&) { return std::string("ERROR\r\n"); };
    d.unknownName = [](const std::string& name, const std::string&) { return "ERROR: " + name + "\r\n"; };
    d.controlKeys.insert("home");
    d.templates["Motion"] = {"Motion.M", {{"Name", "new"}, {"Sensitivity", "90"}}};
    d.addWithoutTemplate = true;
    return d;
}

}  // namespace

TEST(ParamTreeModel, OtherDialectListsUpdatesAndRefuses)
{
    owtest::FakeDevice dev;
    owtest::ParamTreeModel cam(dev, OtherDialect());
    cam.Load("Network.RTSP.Port=554\nImage.I0.Stream.FPS=30\n# note\nImage.I0.Appearance.Resolution=vga\n");

    EXPECT_EQ("Network.RTSP.Port=554\r\n", TreeGet(dev.Port(), "/cgi-bin/admin/param.cgi?action=list&group=network.rtsp"));
    EXPECT_EQ("ERROR\r\n", TreeGet(dev.Port(), "/config.cgi?action=list&group=Audio"));
    EXPECT_EQ("", TreeGet(dev.Port(), "/config.cgi?action=update&home=yes&Image.I0.Stream.FPS=15"));
    EXPECT_EQ("15", cam.Param("image.i0.stream.fps"));
    EXPECT_EQ("ERROR: Image.I0.Nope\r\n",
              TreeGet(dev.Port(), "/config.cgi?action=update&Image.I0.Stream.FPS=5&Image.I0.Nope=1"));
    EXPECT_EQ("15", cam.Param("Image.I0.Stream.FPS"));  // a refused update changes nothing
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    ASSERT_EQ(1u, cam.Updates().size());
    EXPECT_EQ((Pairs{{"Image.I0.Stream.FPS", "15"}}), cam.Updates()[0]);
    ASSERT_EQ(1u, cam.Refused().size());
    EXPECT_EQ((Pairs{{"Image.I0.Stream.FPS", "5"}, {"Image.I0.Nope", "1"}}), cam.Refused()[0]);
}

TEST(ParamTreeModel, GroupsAddFromTemplateAndWithout)
{
    owtest::FakeDevice dev;
    owtest::ParamTreeModel cam(dev, OtherDialect());
    cam.Load("Motion.M0.Name=user\n");

    // The next free index, the template's values, then the request's own (index-less) names.
    TreeGet(dev.Port(), "/param.cgi?action=add&group=Motion&template=Motion");  // not mounted there
    EXPECT_FALSE(cam.Has("Motion.M1.Name"));
    TreeGet(dev.Port(), "/cgi-bin/admin/param.cgi?action=add&group=Motion&template=Motion&Motion.M.Sensitivity=5");
    EXPECT_EQ("new", cam.Param("Motion.M1.Name"));
    EXPECT_EQ("5", cam.Param("Motion.M1.Sensitivity"));
    // Without a template the names carry the index.
    TreeGet(dev.Port(), "/config.cgi?action=add&group=Event&Event.E0.Name=rule&Event.E0.Enabled=yes");
    EXPECT_EQ((std::vector<std::string>{"Event.E0.Enabled", "Event.E0.Name"}), cam.Names("Event"));
    TreeGet(dev.Port(), "/config.cgi?action=remove&group=Motion.M0");
    EXPECT_EQ((std::vector<std::string>{"Motion.M1.Name", "Motion.M1.Sensitivity"}), cam.Names("Motion"));

    // The AXIS dialect refuses an add without a known template.
    owtest::FakeDevice axisDev;
    owtest::ParamTreeModel axis(axisDev, owtest::ParamDialect::Axis());
    EXPECT_EQ("# Error: Unknown group or template\r\n",
              TreeGet(axisDev.Port(), "/axis-cgi/admin/param.cgi?action=add&group=Event"));
    EXPECT_EQ("M0 OK\r\n", TreeGet(axisDev.Port(), "/axis-cgi/admin/param.cgi?action=add&group=Motion&template=motion"));
    EXPECT_EQ("90", axis.Param("Motion.M0.Sensitivity"));
}
