// The Zavio CGIs on the wire against the Zavio camera of the test kit: whole listings read by
// "root." name, updates without the prefix (or with it), groups added from templates, and the
// preset pages with names encoded once.

#include <gtest/gtest.h>

#include "deviceapi/camapi/zavio/zaviocgi.h"
#include "drivertest.h"
#include "zaviomodel.h"

namespace {

// The bare driver the shared CGIs run over.
class ZavioCgiAPI : public DeviceAPI {
public:
    using DeviceAPI::DeviceAPI;
};

const char kZavioCgiTree[] =
    "root.General.Network.RTSP.Port=8554\n"
    "root.Image.I0.H264.Quant=37\n"
    "root.Image.I0.Resolution=1280x720\n"
    "root.Input.I0.Trig=open\n"
    "root.PTZ.PresetPos.P0.Label=korv0\n";

struct ZavioCgiRig {
    ZavioCgiRig() : cam(rig.dev) { cam.Load(kZavioCgiTree); }
    owtest::DriverRig<ZavioCgiAPI> rig;
    owtest::ZavioModel cam;
};

}  // namespace

TEST(ZavioCgi, ReadsWholeListingsByPrefixedName)
{
    ZavioCgiRig z;
    zavio::ParamMap params{{"root.Image.I0.Resolution", ""}, {"root.Image.I0.H264.Quant", ""},
                           {"root.Image.I0.Nope", "kept"}};
    EXPECT_EQ(0, zavio::GetParams(z.rig.api, "Image", params));
    EXPECT_EQ((zavio::ParamMap{{"root.Image.I0.Resolution", "1280x720"}, {"root.Image.I0.H264.Quant", "37"},
                               {"root.Image.I0.Nope", "kept"}}),
              params);
    std::string port;
    EXPECT_EQ(0, zavio::GetParam(z.rig.api, "root.General.Network.RTSP.Port", port));
    EXPECT_EQ("8554", port);
    std::string none = "untouched";
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, zavio::GetParam(z.rig.api, "root.Audio.AudioSource.A0.Enabled", none));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/admin/param?action=list&group=Image",
                                        "GET /cgi-bin/admin/param?action=list&group=General.Network.RTSP.Port",
                                        "GET /cgi-bin/admin/param?action=list&group=Audio.AudioSource.A0.Enabled"}),
              z.rig.Targets());
}

TEST(ZavioCgi, UpdatesWithoutPrefixOrKeepingIt)
{
    ZavioCgiRig z;
    EXPECT_EQ(0, zavio::SetParams(z.rig.api, {{"root.Image.I0.Resolution", "640x480"}, {"Image.I0.H264.Quant", "25"}}));
    EXPECT_EQ(0, zavio::SetParams(z.rig.api, {{"root.Input.I0.Trig", "closed"}}, true));
    EXPECT_EQ(0, zavio::SetParams(z.rig.api, {}));  // nothing to write, nothing sent
    EXPECT_EQ((std::vector<std::string>{
                  "GET /cgi-bin/admin/param?action=update&Image.I0.H264.Quant=25&Image.I0.Resolution=640x480",
                  "GET /cgi-bin/admin/param?action=update&root.Input.I0.Trig=closed"}),
              z.rig.Targets());
    EXPECT_EQ("640x480", z.cam.Param("Image.I0.Resolution"));
    EXPECT_EQ("closed", z.cam.Param("Input.I0.Trig"));
}

TEST(ZavioCgi, AddsFromTemplatesAndKeepsPresetsByEncodedName)
{
    ZavioCgiRig z;
    EXPECT_EQ(0, zavio::AddFromTemplate(z.rig.api, "Motion", "Motion",
                                        {{"Motion.M.Name", "Korv"}, {"Motion.M.Sensitivity", "90"}}));
    EXPECT_EQ(0, zavio::AddFromTemplate(z.rig.api, "PTZ.PresetPos", "PresetPos"));
    EXPECT_EQ(0, zavio::StorePreset(z.rig.api, "korv1 a&b"));
    EXPECT_EQ(0, zavio::GotoPreset(z.rig.api, "korv1 a&b"));
    EXPECT_EQ(0, zavio::RemovePreset(z.rig.api, "korv0"));
    EXPECT_EQ((std::vector<std::string>{
                  "GET /cgi-bin/operator/param?action=add&group=Motion&template=Motion&Motion.M.Name=Korv"
                  "&Motion.M.Sensitivity=90",
                  "GET /cgi-bin/operator/param?action=add&group=PTZ.PresetPos&template=PresetPos",
                  "GET /cgi-bin/operator/ptzconfig?setserverpresetname=korv1%20a%26b",
                  "GET /cgi-bin/operator/ptzset?gotoserverpresetname=korv1%20a%26b",
                  "GET /cgi-bin/operator/ptzconfig?removeserverpresetname=korv0"}),
              z.rig.Targets());
    EXPECT_EQ("Korv", z.cam.Param("Motion.M0.Name"));
    EXPECT_EQ((std::vector<std::string>{"", "korv1 a&b"}), z.cam.PresetLabels());
    EXPECT_EQ((std::vector<std::string>{"korv1 a&b"}), z.cam.Recalled());
}
