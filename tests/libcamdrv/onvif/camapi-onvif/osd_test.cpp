// The date and time overlay on the wire (Media 2): the driver's overlay is the first date or
// time overlay of the video source configuration; further date or time overlays go, the user's
// own text overlays stay; formats, type and position are sent only when they differ; cameras
// without a date-and-time overlay get a date and a time overlay.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "onvifrig.h"

namespace {

using Osd = OnvifCameraModel::Osd;
using OsdOptions = OnvifCameraModel::OsdOptions;

struct OsdRig : OnvifRig {
    explicit OsdRig(Auth auth = Auth::Token, const std::map<std::string, std::string>& more = {},
                    OnvifMediaForms forms = OnvifMediaForms::Both)
        : OnvifRig(forms, auth, Cap(more), "Profile_1,Profile_2")
    {
    }
    static std::map<std::string, std::string> Cap(const std::map<std::string, std::string>& more)
    {
        std::map<std::string, std::string> cap = {{"onvif_vdo_src_conf_token", "VideoSourceConfig_1"}};
        for (const auto& kv : more) {
            cap[kv.first] = kv.second;
        }
        return cap;
    }
    // "token:type/date/time@position" of the camera's overlays.
    std::vector<std::string> Overlays() const
    {
        std::vector<std::string> out;
        for (const Osd& o : cam.Osds()) {
            out.push_back(o.token + ":" + o.textType + (o.plainText.empty() ? "" : "=" + o.plainText) + "/" +
                          o.dateFormat + "/" + o.timeFormat + "@" + o.posType + (o.x.empty() ? "" : "(" + o.x + "," + o.y + ")"));
        }
        return out;
    }
};

Osd Text(const std::string& token, const std::string& text)
{
    Osd o;
    o.token = token;
    o.textType = "Plain";
    o.plainText = text;
    o.posType = "LowerLeft";
    return o;
}

Osd DateTime(const std::string& token, const std::string& type = "DateAndTime", const std::string& pos = "UpperLeft")
{
    Osd o;
    o.token = token;
    o.textType = type;
    o.dateFormat = type == "Time" ? "" : "yyyy-MM-dd";
    o.timeFormat = type == "Date" ? "" : "HH:mm:ss";
    o.posType = pos;
    return o;
}

DevParamProfile Profile(bool enabled, int position, uint32_t items)
{
    DevParamProfile p;
    p.ParamMask = 0x40;
    p.OsdEnabled = enabled;
    p.OsdPosition = position;
    p.OsdItems = items;
    return p;
}

}  // namespace

TEST(OnvifOsd, OnlyFurtherDateAndTimeOverlaysAreDeleted)
{
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        SCOPED_TRACE(AuthName(auth));
        OsdRig rig(auth);
        // The user's text comes first; two date/time overlays follow, and one more text.
        rig.cam.SetOsds({Text("OSD_a", "Gate north"), DateTime("OSD_b"), DateTime("OSD_c", "Time", "LowerRight"),
                         Text("OSD_d", "Yard")});
        DevParamProfile profile = Profile(true, 2, 3);
        EXPECT_EQ(0, rig.api->SetCamParam(profile));
        EXPECT_EQ((Ops{"GetOSDOptions", "GetOSDs", "DeleteOSD"}), rig.cam.Ops());
        EXPECT_EQ((std::vector<std::string>{"OSD_a:Plain=Gate north//@LowerLeft",
                                            "OSD_b:DateAndTime/yyyy-MM-dd/HH:mm:ss@UpperLeft",
                                            "OSD_d:Plain=Yard//@LowerLeft"}),
                  rig.Overlays());
        // The same again: nothing but the two reads.
        rig.cam.ClearCalls();
        EXPECT_EQ(0, rig.api->SetCamParam(profile));
        EXPECT_EQ((Ops{"GetOSDOptions", "GetOSDs"}), rig.cam.Ops());
    }
}

TEST(OnvifOsd, TypeFormatsAndPositionSentWhereTheyDiffer)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        std::vector<Osd> osds;
        DevParamProfile profile;
        Ops ops;
        std::vector<std::string> after;
    };
    Osd oddFormat = DateTime("OSD_1");
    oddFormat.dateFormat = "dd.MM.yyyy";
    const Ops readSet = {"GetOSDOptions", "GetOSDs", "SetOSD"};
    const Case cases[] = {
        {"date only, upper right", {}, {DateTime("OSD_1")}, Profile(true, 3, 1), readSet,
         {"OSD_1:Date/yyyy-MM-dd/@UpperRight"}},
        {"time only, UNIVIEW's lower left", {{"vendor", "UNIVIEW"}}, {DateTime("OSD_1")}, Profile(true, 3, 2), readSet,
         {"OSD_1:Time//HH:mm:ss@LowerLeft"}},
        {"custom position without coordinates", {}, {DateTime("OSD_1")}, Profile(true, 7, 3), readSet,
         {"OSD_1:DateAndTime/yyyy-MM-dd/HH:mm:ss@Custom(-1.0,1.0)"}},
        {"an unlisted date format", {}, {oddFormat}, Profile(true, 2, 3), readSet,
         {"OSD_1:DateAndTime/yyyy-MM-dd/HH:mm:ss@UpperLeft"}},
        {"forced when nothing changed", {{"api_specific", "FORCE_SET_OSD"}}, {DateTime("OSD_1")}, Profile(true, 2, 3),
         readSet, {"OSD_1:DateAndTime/yyyy-MM-dd/HH:mm:ss@UpperLeft"}},
        {"none yet: created, the text stays", {}, {Text("OSD_t", "Gate")}, Profile(true, 5, 3),
         {"GetOSDOptions", "GetOSDs", "CreateOSD"},
         {"OSD_t:Plain=Gate//@LowerLeft", "OSD_1:DateAndTime/yyyy-MM-dd/HH:mm:ss@LowerRight"}},
        {"disabled: the driver's overlay goes, the text stays", {}, {Text("OSD_t", "Gate"), DateTime("OSD_1")},
         Profile(false, 2, 3), {"GetOSDOptions", "GetOSDs", "DeleteOSD"}, {"OSD_t:Plain=Gate//@LowerLeft"}},
        {"disabled and none", {}, {Text("OSD_t", "Gate")}, Profile(false, 2, 3), {"GetOSDOptions", "GetOSDs"},
         {"OSD_t:Plain=Gate//@LowerLeft"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OsdRig rig(Auth::Token, c.cap);
        rig.cam.SetOsds(c.osds);
        DevParamProfile profile = c.profile;
        EXPECT_EQ(0, rig.api->SetOSDIfChanged(profile, false));
        EXPECT_EQ(c.ops, rig.cam.Ops());
        EXPECT_EQ(c.after, rig.Overlays());
    }
}

TEST(OnvifOsd, CameraWithoutADateAndTimeOverlayGetsTwo)
{
    OsdRig rig(Auth::Digest);
    OsdOptions options;
    options.dateAndTime = 0;
    rig.cam.SetOsdOptions(options);
    rig.cam.SetOsds({Text("OSD_t", "Gate"), DateTime("OSD_1")});
    DevParamProfile profile = Profile(true, 2, 3);
    owtest::LogCapture log;
    EXPECT_EQ(0, rig.api->SetCamParam(profile));
    EXPECT_TRUE(log.Contains("Exceed MaximumNumberOf OSD Date and Time. Use Fallback"));
    EXPECT_EQ(2u, profile.OsdItems);
    EXPECT_EQ((std::vector<std::string>{"OSD_t:Plain=Gate//@LowerLeft", "OSD_1:Date/yyyy-MM-dd/@UpperLeft",
                                        "OSD_2:Time//HH:mm:ss@UpperLeft"}),
              rig.Overlays());
    // Asked again: the time overlay is deleted and made again; the text stays.
    profile = Profile(true, 2, 3);
    EXPECT_EQ(0, rig.api->SetCamParam(profile));
    EXPECT_EQ((std::vector<std::string>{"OSD_t:Plain=Gate//@LowerLeft", "OSD_1:Date/yyyy-MM-dd/@UpperLeft",
                                        "OSD_3:Time//HH:mm:ss@UpperLeft"}),
              rig.Overlays());
}

TEST(OnvifOsd, FailuresAndCamerasWithoutMedia2)
{
    struct Case {
        const char* name;
        const char* op;
        owtest::FakeReply reply;
        bool blEnabled;
        int want;  // of SetOSDIfChanged
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"options refused", "GetOSDOptions", NotAuthorized(), true, 3, {"OSD_1:DateAndTime/yyyy-MM-dd/HH:mm:ss@UpperLeft"}},
        {"list refused: made anew", "GetOSDs", ReceiverFault(), true, 0,
         {"OSD_1:DateAndTime/yyyy-MM-dd/HH:mm:ss@UpperLeft", "OSD_2:DateAndTime/yyyy-MM-dd/HH:mm:ss@LowerRight"}},
        {"list refused, disabled", "GetOSDs", ReceiverFault(), false, 4,
         {"OSD_1:DateAndTime/yyyy-MM-dd/HH:mm:ss@UpperLeft"}},
        {"change refused", "SetOSD", ReceiverFault(), true, 4, {"OSD_1:DateAndTime/yyyy-MM-dd/HH:mm:ss@UpperLeft"}},
        {"delete refused", "DeleteOSD", ReceiverFault(), false, 4, {"OSD_1:DateAndTime/yyyy-MM-dd/HH:mm:ss@UpperLeft"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OsdRig rig;
        rig.cam.SetOsds({DateTime("OSD_1")});
        rig.cam.FailCall(c.op, c.reply);
        DevParamProfile profile = Profile(c.blEnabled, 5, 3);
        EXPECT_EQ(c.want, rig.api->SetOSDIfChanged(profile, false));
        EXPECT_EQ(c.after, rig.Overlays());
    }
    OsdRig media1(Auth::Token, {}, OnvifMediaForms::Media1);
    DevParamProfile profile = Profile(true, 2, 3);
    EXPECT_EQ(0, media1.api->SetCamParam(profile));
    EXPECT_TRUE(media1.cam.Calls().empty());
}
