// What the D-Link driver tests share: a driver on the fake device with the kit's NIPCA camera
// model loaded from a fixture, the capability flags, profiles and the NAS-less driver form.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"
#include "dlinkmodel.h"
#include "drivertest.h"

namespace dlinktest {

// A capability section with the api-specified flags ("A,B") and further keys.
inline std::map<std::string, std::string> Cap(const std::string& flags,
                                              std::map<std::string, std::string> more = {})
{
    more["api_specific"] = flags;
    return more;
}

// A driver whose NAS address for the camera cannot be found (the camera host is no address).
template <typename Driver>
class NoNas : public owtest::RiggedDriver<Driver> {
public:
    using owtest::RiggedDriver<Driver>::RiggedDriver;
    std::string GetHost() override { return "no such host!"; }
};

// The driver, its fake device and the camera model with a fixture's pages.
template <typename Driver>
struct Camera {
    explicit Camera(const std::string& fixture = "", const std::map<std::string, std::string>& cap = {},
                    bool blNoNas = false)
        : rig(MakeFor(cap, blNoNas)), cam(rig.dev)
    {
        if (!fixture.empty()) {
            cam.LoadPages(owtest::DriverRig<Driver>::Fixture("dlink/" + fixture));
        }
    }
    static typename owtest::DriverRig<Driver>::Make MakeFor(const std::map<std::string, std::string>& cap,
                                                           bool blNoNas)
    {
        return [cap, blNoNas](const owtest::RigConn& c) -> std::unique_ptr<owtest::RiggedDriver<Driver>> {
            if (blNoNas) {
                return std::make_unique<NoNas<Driver>>(c.host, c.port, c.user, c.password, c.channel, DeviceCap(cap));
            }
            return std::make_unique<owtest::RiggedDriver<Driver>>(c.host, c.port, c.user, c.password, c.channel,
                                                                 DeviceCap(cap));
        };
    }
    // Requests after the first `from`.
    std::vector<std::string> TargetsFrom(size_t from) const
    {
        std::vector<std::string> all = rig.Targets();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    }
    // Bodies of the POST requests, in order.
    std::vector<std::string> PostBodies() const
    {
        std::vector<std::string> out;
        for (const owtest::FakeRequest& r : rig.dev.Requests()) {
            if (r.method == "POST") {
                out.push_back(r.path + " " + r.body);
            }
        }
        return out;
    }
    owtest::DriverRig<Driver> rig;
    owtest::DLinkModel cam;
};

// A stream setting.
inline STM_SETTING Stm(int no, const std::string& reso, const std::string& fps, int ctrl, const std::string& quality,
                       int cbr = 0)
{
    STM_SETTING s;
    s.StmNo = no;
    s.Reso = reso;
    s.Fps = fps;
    s.BitrateCtrl = ctrl;
    s.Quality = quality;
    s.Cbr = cbr;
    return s;
}

inline STM_PROFILE Profile(int vdoType, int stmType, const STM_SETTING& rec, const STM_SETTING& live = STM_SETTING(),
                           const STM_SETTING& mobile = STM_SETTING())
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = stmType;
    p.RecStm = rec;
    p.LiveStm = live;
    p.MobileStm = mobile;
    return p;
}

inline std::string LocalTimeText(int64_t t)
{
    const time_t tt = static_cast<time_t>(t);
    struct tm parts {};
    localtime_r(&tt, &parts);
    char text[32];
    strftime(text, sizeof text, "%Y/%m/%d %T", &parts);
    return text;
}

}  // namespace dlinktest
