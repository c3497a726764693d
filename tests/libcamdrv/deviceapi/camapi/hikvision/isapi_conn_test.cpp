// The driver's connection test, model, restart and key-frame interval on the camera model.
#include "hikrig.h"

namespace {

using hiktest::HikRig;

TEST(HikConn, ConnectionTestAndModel)
{
    HikRig h;
    EXPECT_EQ(0, h.rig.api.TestConn());
    std::string model = "old";
    EXPECT_EQ(0, h.rig.api.GetModel(model));
    EXPECT_EQ("DS-2CD2143G2-I", model);
    // A document without a name still answers; one without a model leaves the text alone.
    h.cam.SetDoc("/ISAPI/System/deviceInfo", "<DeviceInfo><deviceName></deviceName></DeviceInfo>");
    EXPECT_EQ(0, h.rig.api.TestConn());
    model = "old";
    EXPECT_EQ(8, h.rig.api.GetModel(model));
    EXPECT_EQ("old", model);
    // Wrong credentials, no ISAPI document, nothing listening.
    HIKVISIONV3API wrong("127.0.0.1", h.rig.conn.port, "admin", "nope", "1", h.rig.api.Cap(), false);
    EXPECT_EQ(5, wrong.TestConn());
    h.cam.SetDoc("/ISAPI/System/deviceInfo", "not xml");
    EXPECT_EQ(6, h.rig.api.TestConn());
}

TEST(HikConn, RestartWaitsTheActivateTimeOnlyWhenAccepted)
{
    HikRig h("plain.isapi", {{"api", "hikvisionv3"}, {"activate_time", "120"}});
    EXPECT_EQ(0, h.rig.api.RestartCamAndWait());
    EXPECT_EQ(1, h.cam.Restarts());
    EXPECT_EQ("PUT /ISAPI/System/reboot", h.Requests().back());
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<Reboot/>\n", h.LastBody("/ISAPI/System/reboot"));
    EXPECT_EQ(std::vector<int64_t>{120000000}, h.rig.clock.Sleeps());
    h.cam.Refuse("PUT", "/ISAPI/System/reboot", 403);
    EXPECT_NE(0, h.rig.api.RestartCamAndWait());
    EXPECT_EQ(1u, h.rig.clock.Sleeps().size());
}

}  // namespace
