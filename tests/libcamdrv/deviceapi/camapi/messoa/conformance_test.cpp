// The Messoa row of the conformance table: the connection test over Digest and the MPEG-4
// stream path played on the RTSP server.
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/messoa/messoaapi.h"
#include "drivertest.h"
#include "messoamodel.h"

namespace {

struct MessoaConfCam {
    MessoaConfCam() : cam(rig.dev) { cam.Load(owtest::DriverRig<MESSOAAPI>::Fixture("messoa/family1.ini")); }
    owtest::DriverRig<MESSOAAPI> rig;
    owtest::MessoaModel cam;
};

owtest::ConformanceRow MessoaRow()
{
    owtest::ConformanceRow row;
    row.maker = "Messoa";
    row.connectionFiles = {{"cgi-bin/admin/param.cgi", "[ImageBasic]\nBrightness=5\n"}};
    row.protectedFolder = "/cgi-bin/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<MESSOAAPI>("127.0.0.1", c.port, c.user, c.password, "1",
                                           DeviceCap(std::map<std::string, std::string>{{"api", "messoa"}}));
    };
    row.mounts = {"/livestream"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<MessoaConfCam>();
        camera->cam.Set("Compression.Compression.URP", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_MPEG4;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "640x480", "15", 1, 0, "3", 0, 0};
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/livestream"}, {CAM_PROFILE_LIVE, "/livestream"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Messoa, MessoaRow());
