// The Hikvision ISAPI driver on the ISAPI camera model of this rig.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "drivertest.h"
#include "isapimodel.h"
#include "tempdir.h"

namespace hiktest {

using Section = std::map<std::string, std::string>;
using Rig = owtest::DriverRig<HIKVISIONV3API>;

// The camera model loaded with a fixture of tests/fixtures/isapi, and a driver for the
// channel with the capability section.
struct HikRig {
    explicit HikRig(const std::string& fixture = "plain.isapi", const Section& cap = {{"api", "hikvisionv3"}},
                    const std::string& channel = "1")
        : dir(),
          rig([cap, channel](const owtest::RigConn& c) {
              DeviceCap devCap(cap);
              return std::make_unique<Rig::Api>(c.host, c.port, c.user, c.password, channel, devCap, false);
          }),
          cam(rig.dev, fixture.empty() ? "" : "isapi/" + fixture)
    {
    }
    // The requests as "METHOD target", without the GETs when `blWrites`.
    std::vector<std::string> Requests(bool blWrites = false) const
    {
        std::vector<std::string> out;
        for (const owtest::FakeRequest& r : rig.dev.Requests()) {
            if (r.auth == owtest::AuthOutcome::Accepted && (!blWrites || r.method != "GET")) {
                out.push_back(r.method + " " + r.target);
            }
        }
        return out;
    }
    std::string LastBody(const std::string& target) const
    {
        std::string body;
        for (const owtest::FakeRequest& r : rig.dev.Requests()) {
            if (r.target == target && r.auth == owtest::AuthOutcome::Accepted) {
                body = r.body;
            }
        }
        return body;
    }

    owtest::TempDir dir;  // the pack's fixed paths (catalogs, capability files) land here
    Rig rig;
    owtest::IsapiModel cam;
};

inline const char* const kCatalog = "/var/packages/Ostwatch/target/device_pack/camera_support/HIKVISION.conf";
inline const char* const kCapOut = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/remote_cap";

// The pack's catalog of the fixtures' models, each taking its capability from its own file.
inline void WriteCatalog(const owtest::TempDir& dir)
{
    std::string catalog;
    for (const char* model : {"DS-2CD2143G2-I", "DS-2CD6924G0-IHS", "DS-2CD63C5G0-IVS", "DS-2DE4425IW-DE"}) {
        catalog += std::string("[HIKVISION*") + model + "]\n{BasicSettings}\n\tapi = hikvisionv3\n\tvendor = HIKVISION\n"
                   "\tmodel = " + model + "\n\th264 = rtsp\n\tauto_generic = yes\n";
    }
    dir.WriteFile(kCatalog, catalog);
    dir.WriteFile(std::string(kCapOut) + ".keep", "");
}

// The driver's capability from a capability file of the plain fixture's model ("{section}"
// lines and tab-indented keys after the model's line).
inline void LoadCapFile(HikRig& h, const std::string& body)
{
    WriteCatalog(h.dir);
    h.dir.WriteFile(kCapOut, "[HIKVISION*DS-2CD2143G2-I]\n" + body);
    h.rig.api.Cap() = DeviceCap("HIKVISION", "DS-2CD2143G2-I", "", kCapOut);
}

// A profile of the three streams on the numbers, H.264 CBR.
inline STM_PROFILE Profile(int rec, int live, int mobile, const std::string& reso = "1920x1080",
                           const std::string& fps = "20", int cbr = 3072)
{
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.StmType = 1;
    for (STM_SETTING* s : {&p.RecStm, &p.LiveStm, &p.MobileStm}) {
        s->Reso = reso;
        s->Fps = fps;
        s->BitrateCtrl = 2;
        s->Quality = "3";
        s->Cbr = cbr;
    }
    p.RecStm.StmNo = rec;
    p.LiveStm.StmNo = live;
    p.MobileStm.StmNo = mobile;
    return p;
}

}  // namespace hiktest
