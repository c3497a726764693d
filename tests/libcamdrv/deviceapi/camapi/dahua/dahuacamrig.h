// The driver rig with a camera model on its device. The device stops before the model goes, so
// that the driver's logout at its destruction finds no route into a model that is gone.
//
//   CamRig t("dahua/fisheye.json");
//   EXPECT_EQ(0, t.rig.api.SetRotateV2(2));
#pragma once

#include <string>

#include "../../rig/drivertest.h"
#include "dahuatest.h"

struct CamRig {
    explicit CamRig(const std::string& fixture, bool blRpc = false) : cam(rig.dev, fixture)
    {
        cam.ServeDeviceCgi();
        if (blRpc) {
            cam.EnableRpc(DahuaRpcOptions(rig.conn.password));
        }
    }
    ~CamRig() { rig.dev.Stop(); }

    // The targets of the CGI requests, in order (the RPC2 ones left out).
    std::vector<std::string> Cgi() const
    {
        std::vector<std::string> out;
        for (const std::string& t : rig.Targets()) {
            if (t.find("/cgi-bin/") != std::string::npos) {
                out.push_back(t);
            }
        }
        return out;
    }

    owtest::DriverRig<DahuaUnderTest> rig;
    owtest::DahuaModel cam;
};
