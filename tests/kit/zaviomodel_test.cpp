// The Zavio mount of the parameter-tree model on the wire: "root." listings and updates
// without the prefix, motion windows and preset slots that grow by an add on the operator
// CGI, and the ptzset and ptzconfig pages (moves, recall, storing and removing by name).

#include <gtest/gtest.h>

#include "fakedevice.h"
#include "rawclient.h"
#include "zaviomodel.h"

using kittest::BodyOf;
using kittest::Exchange;

namespace {

std::string ZavioGet(uint16_t port, const std::string& target)
{
    return BodyOf(Exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
}

const char kZavioTree[] =
    "root.General.Network.RTSP.Port=554\n"
    "root.Motion.MaxCnt=3\n"
    "root.Input.I0.Trig=open\n"
    "root.PTZ.PresetPos.P0.Label=korv0\n";

}  // namespace

TEST(ZavioModel, ListsPrefixedAndUpdatesWithoutPrefix)
{
    owtest::FakeDevice dev;
    owtest::ZavioModel cam(dev);
    cam.Load(kZavioTree);

    EXPECT_EQ("root.General.Network.RTSP.Port=554\n",
              ZavioGet(dev.Port(), "/cgi-bin/admin/param?action=list&group=General.Network.RTSP"));
    EXPECT_EQ("OK\r\n", ZavioGet(dev.Port(), "/cgi-bin/admin/param?action=update&Input.I0.Trig=closed"));
    EXPECT_EQ("closed", cam.Param("root.Input.I0.Trig"));
    EXPECT_EQ("# Error: Error -1 getting param in group 'Audio'\n",
              ZavioGet(dev.Port(), "/cgi-bin/admin/param?action=list&group=Audio"));
    EXPECT_TRUE(cam.Refused().empty());
}

TEST(ZavioModel, MotionWindowsGrowByAnAdd)
{
    owtest::FakeDevice dev;
    owtest::ZavioModel cam(dev);
    cam.Load(kZavioTree);
    const std::string add = "/cgi-bin/operator/param?action=add&group=Motion&template=Motion"
                            "&Motion.M.Name=Korv&Motion.M.Sensitivity=90&Motion.M.Threshold=10";

    EXPECT_EQ("M0 OK\r\n", ZavioGet(dev.Port(), add));
    EXPECT_EQ("M1 OK\r\n", ZavioGet(dev.Port(), add));
    EXPECT_EQ("Korv", cam.Param("Motion.M1.Name"));
    EXPECT_EQ("90", cam.Param("Motion.M1.Sensitivity"));
    EXPECT_EQ("10", cam.Param("Motion.M0.Threshold"));
    EXPECT_EQ("0", cam.Param("Motion.M0.Right"));
    const std::string listing = ZavioGet(dev.Port(), "/cgi-bin/admin/param?action=list&group=Motion");
    EXPECT_NE(std::string::npos, listing.find("root.Motion.M1.Name=Korv\n"));
    EXPECT_NE(std::string::npos, listing.find("root.Motion.MaxCnt=3\n"));
}

TEST(ZavioModel, PresetsStoreRecallAndRemoveByName)
{
    owtest::FakeDevice dev;
    owtest::ZavioModel cam(dev);
    cam.Load(kZavioTree);

    EXPECT_EQ("P1 OK\r\n",
              ZavioGet(dev.Port(), "/cgi-bin/operator/param?action=add&group=PTZ.PresetPos&template=PresetPos"));
    ZavioGet(dev.Port(), "/cgi-bin/operator/ptzconfig?setserverpresetname=korv%201");
    EXPECT_EQ((std::vector<std::string>{"korv0", "korv 1"}), cam.PresetLabels());
    // Storing with no empty slot is refused and changes nothing.
    EXPECT_EQ("# Error: No free preset slot\r\n",
              ZavioGet(dev.Port(), "/cgi-bin/operator/ptzconfig?setserverpresetname=other"));

    ZavioGet(dev.Port(), "/cgi-bin/operator/ptzset?gotoserverpresetname=korv0");
    ZavioGet(dev.Port(), "/cgi-bin/operator/ptzset?move=stop");
    EXPECT_EQ((std::vector<std::string>{"gotoserverpresetname=korv0", "move=stop"}), cam.PtzMoves());
    EXPECT_EQ((std::vector<std::string>{"korv0"}), cam.Recalled());

    ZavioGet(dev.Port(),
             "/cgi-bin/operator/ptzconfig?removeserverpresetname=korv0&removeserverpresetname=korv%201");
    EXPECT_EQ((std::vector<std::string>{"korv0", "korv 1"}), cam.Removed());
    EXPECT_EQ((std::vector<std::string>{"korv 1"}), cam.Stored());
    EXPECT_TRUE(cam.PresetLabels().empty());
}
