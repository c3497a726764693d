// The driver rig with a camera model on its device. The device stops before the model goes, so
// that the driver's logout at its destruction finds no route into a model that is gone.
//
//   CamRig t("dahua/fisheye.json");
//   EXPECT_EQ(0, t.rig.api.SetRotateV2(2));
#pragma once

#include <string>

#include "../../rig/drivertest.h"
#include "dahuatest.h"

template <typename Driver = DahuaUnderTest>
struct CamRigOf {
    explicit CamRigOf(const std::string& fixture, bool blRpc = false) : cam(rig.dev, fixture)
    {
        cam.ServeDeviceCgi();
        cam.ServeEncodeCaps();
        if (blRpc) {
            cam.EnableRpc(DahuaRpcOptions(rig.conn.password));
        }
    }
    ~CamRigOf() { rig.dev.Stop(); }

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

    // The answer of one device CGI ("ptz.cgi?action=getStatus"), as the model's "_cgi" table holds it.
    void SetCgi(const std::string& name, const Json::Value& answer)
    {
        Json::Value cgi = cam.Table(owtest::DahuaModel::kCgiTable);
        cgi[name] = answer;
        cam.SetTable(owtest::DahuaModel::kCgiTable, cgi);
    }

    owtest::DriverRig<Driver> rig;
    owtest::DahuaModel cam;
};

using CamRig = CamRigOf<>;

// The driver with the report's state in view.
class ReportDriver : public DahuaUnderTest {
public:
    using DahuaUnderTest::DahuaUnderTest;
    using DAHUAAPI::m_ApiSpecific;
    using DAHUAAPI::m_CapSections;
};
