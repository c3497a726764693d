// The Edimax row of the conformance table: the VP driver's connection test over Digest, and its
// H.264 paths (the RTSP port read from the camera's parameter CGI) played from an RTSP server.
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/edimax/edimaxvpapi.h"
#include "drivertest.h"
#include "edimaxvpmodel.h"

namespace {

using EdimaxConfRig = owtest::DriverRig<EDIMAXAPI_VP>;

struct EdimaxConfCamera {
    EdimaxConfRig rig;
    owtest::EdimaxVpModel cam{rig.dev, EdimaxConfRig::Fixture("edimax/vp-ic9110.params")};
};

owtest::ConformanceRow EdimaxRow()
{
    owtest::ConformanceRow row;
    row.maker = "Edimax";
    row.connectionFiles = {{"cgi/admin/param.cgi", "System.Info.Model=IC-9110W\n"}};
    row.protectedFolder = "/cgi/admin/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<EDIMAXAPI_VP>("127.0.0.1", c.port, c.user, c.password, "1",
                                              DeviceCap({{"api", "edimaxvp"}, {"api_specific", c.apiSpecific}}));
    };
    row.mounts = {"/stream1", "/mobile"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<EdimaxConfCamera>();
        camera->cam.Set("System.RTSPPort", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm.StmNo = 1;
        p.LiveStm.StmNo = 2;
        p.MobileStm.StmNo = 2;
        camera->rig.api.SaveStmProfileParams(p);
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/stream1"}, {CAM_PROFILE_LIVE, "/mobile"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Edimax, EdimaxRow());
