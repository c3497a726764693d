// Focus on the wire: the lens commands 38, 39 and 40 through the imaging service of the
// capability's video source, manual focus before a move, relative or continuous moves sized
// from the camera's move options, and stop.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "onvifrig.h"

namespace {

using Imaging = OnvifCameraModel::ImagingState;

struct FocusRig : OnvifRig {
    explicit FocusRig(Auth auth = Auth::Token, const std::map<std::string, std::string>& more = {})
        : OnvifRig(OnvifMediaForms::Both, auth, Cap(more), "Profile_1,Profile_2")
    {
    }
    static std::map<std::string, std::string> Cap(const std::map<std::string, std::string>& more)
    {
        std::map<std::string, std::string> cap = {{"imaging_entry", OnvifCameraModel::kImagingPath},
                                                  {"onvif_vdo_src_conf_token", "VideoSourceConfig_1"},
                                                  {"focus", "step"}};
        for (const auto& kv : more) {
            cap[kv.first] = kv.second;
        }
        return cap;
    }
    Imaging Source() const { return cam.Imaging().at("VideoSource_1"); }
    // The imaging operations answered, in order.
    Ops ImagingOps() const
    {
        Ops out;
        for (const auto& c : cam.Calls()) {
            if (c.answered && c.path == OnvifCameraModel::kImagingPath) {
                out.push_back(c.op);
            }
        }
        return out;
    }
};

}  // namespace

TEST(OnvifFocus, MovesSizedFromTheMoveOptions)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        int cmd;
        bool blStart;  // LensPTZSpeedStart instead of LensPTZ
        std::string move;
    };
    const Case cases[] = {
        {"relative far", {}, 38, false, "Relative 2"},
        {"relative near", {}, 39, false, "Relative -2"},
        {"relative near by a start", {}, 39, true, "Relative -2"},
        {"continuous far", {{"focus", "continuous"}}, 38, true, "Continuous 0.2"},
        {"continuous near", {{"focus", "continuous"}}, 39, false, "Continuous -0.2"},
    };
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(AuthName(auth)) + " " + c.name);
            FocusRig rig(auth, c.cap);
            EXPECT_EQ(0, c.blStart ? rig.api->LensPTZSpeedStart(c.cmd, 2, 0) : rig.api->LensPTZ(c.cmd, 0));
            EXPECT_EQ((Ops{"GetImagingSettings", "SetImagingSettings", "GetMoveOptions", "Move"}), rig.ImagingOps());
            EXPECT_EQ("MANUAL", rig.Source().focusMode);
            EXPECT_EQ(c.move, rig.Source().lastMove);
            // The day/night setting goes back as it was read.
            const auto set = rig.cam.Answered("SetImagingSettings");
            ASSERT_EQ(1u, set.size());
            EXPECT_NE(std::string::npos, set[0].compact.find("<VideoSourceToken>VideoSource_1</VideoSourceToken>"));
            EXPECT_NE(std::string::npos, set[0].compact.find(">AUTO</IrCutFilter>")) << set[0].compact;
            EXPECT_NE(std::string::npos, set[0].compact.find(">MANUAL</AutoFocusMode>")) << set[0].compact;
        }
    }
}

TEST(OnvifFocus, ManualFocusIsSetOnlyOnceAndAutoFocusGoesBack)
{
    FocusRig rig(Auth::Digest, {{"focus", "continuous"}});
    ASSERT_EQ(0, rig.api->LensPTZSpeedStart(38, 5, 0));
    EXPECT_TRUE(rig.Source().focusMoving);
    rig.cam.ClearCalls();
    EXPECT_EQ(0, rig.api->LensPTZSpeedStart(39, 5, 0));
    EXPECT_EQ((Ops{"GetImagingSettings", "GetMoveOptions", "Move"}), rig.ImagingOps());
    EXPECT_EQ(0, rig.api->LensPTZStop(39, 0));
    EXPECT_FALSE(rig.Source().focusMoving);
    EXPECT_EQ(0, rig.api->LensPTZ(40, 0));
    EXPECT_EQ("AUTO", rig.Source().focusMode);
    rig.cam.ClearCalls();
    EXPECT_EQ(0, rig.api->LensPTZ(40, 0));
    EXPECT_EQ((Ops{"GetImagingSettings"}), rig.ImagingOps());
}

TEST(OnvifFocus, FailuresGiveOneToTheLensCommands)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        const char* failOp;
        owtest::FakeReply reply;
        int cmd;
        int kind;  // 0 LensPTZ, 1 LensPTZSpeedStart, 2 LensPTZStop
        const char* logged;
        Ops imagingOps;  // sent, the refused one last
    };
    const Case cases[] = {
        {"no imaging service", {{"imaging_entry", ""}}, nullptr, {}, 38, 0, "Failed to move relative focus.", {}},
        {"settings refused", {}, "GetImagingSettings", NotAuthorized(), 38, 0, "Failed to get imaging settings. [3]",
         {"GetImagingSettings"}},
        {"manual refused", {}, "SetImagingSettings", ReceiverFault(), 39, 1, "Failed to continuous move focus.",
         {"GetImagingSettings", "SetImagingSettings"}},
        {"move options refused", {}, "GetMoveOptions", ReceiverFault(), 38, 0, "Failed to get move options. [4]",
         {"GetImagingSettings", "SetImagingSettings", "GetMoveOptions"}},
        {"move refused", {}, "Move", ReceiverFault(), 38, 0, "Failed to move focus. [4]",
         {"GetImagingSettings", "SetImagingSettings", "GetMoveOptions", "Move"}},
        {"stop refused", {}, "Stop", ReceiverFault(), 38, 2, "Failed to stop continous focus move.", {"Stop"}},
        {"auto refused", {}, "SetImagingSettings", ReceiverFault(), 40, 0, "Failed to set focus mode to auto.",
         {"GetImagingSettings", "SetImagingSettings"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusRig rig(Auth::Token, c.cap);
        if (c.cmd == 40) {
            Imaging manual;
            manual.focusMode = "MANUAL";
            rig.cam.SetImaging("VideoSource_1", manual);
        }
        if (c.failOp) {
            rig.cam.FailCall(c.failOp, c.reply);
        }
        owtest::LogCapture log;
        const int ret = c.kind == 0 ? rig.api->LensPTZ(c.cmd, 0)
                                    : c.kind == 1 ? rig.api->LensPTZSpeedStart(c.cmd, 5, 0) : rig.api->LensPTZStop(c.cmd, 0);
        EXPECT_EQ(1, ret);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(c.imagingOps, rig.ImagingOps());
    }
    // Each focus operation alone gives -1 without an imaging service.
    FocusRig none(Auth::Token, {{"imaging_entry", ""}});
    EXPECT_EQ(-1, none.api->FocusMove(38));
    EXPECT_EQ(-1, none.api->FocusStopMove());
    EXPECT_EQ(-1, none.api->SetAutoFocusMode());
    EXPECT_TRUE(none.cam.Calls().empty());
}

TEST(OnvifFocus, FirstVideoSourceWhenTheCapabilityNamesNone)
{
    FocusRig rig(Auth::Token, {{"onvif_vdo_src_conf_token", ""}});
    Imaging opts;
    opts.relMin = "-5";
    opts.relMax = "5";
    rig.cam.SetImaging("VideoSource_1", opts);
    EXPECT_EQ(0, rig.api->FocusMove(38));
    EXPECT_EQ("Relative 1", rig.Source().lastMove);
}
