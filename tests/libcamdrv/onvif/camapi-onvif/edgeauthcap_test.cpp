// The report's own BasicSettings keys beside the media: the edge-storage keys (from the
// recording service's encodings and the codecs the camera streams) and the authentication
// method order.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "onvifrig.h"

namespace {

const char* const kRecPath = "/onvif/recording_service";
const char* const kSearchPath = "/onvif/search_service";
const char* const kReplayPath = "/onvif/replay_service";
const std::string kEdgeBase = "no_set_day,no_set_time,no_format,no_check_space,no_schedule_retrieve";

struct EdgeRig : OnvifRig {
    explicit EdgeRig(bool withReplay = true)
        : OnvifRig(OnvifMediaForms::Media1, Auth::Token,
                   {{"recctrl_entry", kRecPath}, {"recsearch_entry", kSearchPath},
                    {"replay_entry", withReplay ? kReplayPath : ""}})
    {
        for (const char* path : {kRecPath, kSearchPath, kReplayPath}) {
            cam.Soap().Serve(path);
        }
        cam.Soap().Answer("GetServiceCapabilities", "recording/GetServiceCapabilities.xml");  // "H264 G711"
        cam.ClearCalls();
    }
};

TEST(EdgeAuthCap, EdgeConfigExcludesTheStreamedCodecsTheRecorderCannotStore)
{
    struct Case {
        ONVIFAPI::CapSection basic;
        std::string edgeConfig;
    };
    const Case cases[] = {
        {{{"h264", "rtsp"}, {"mjpeg", "rtsp"}}, kEdgeBase + ",no_mjpeg"},
        {{{"h265", "rtsp"}, {"mjpeg", "rtsp"}, {"h264", "rtsp"}}, kEdgeBase + ",no_mjpeg,no_h265"},
        {{{"h264", "rtsp"}}, kEdgeBase},
        {{{"h264", "rtsp"}, {"edge_config", "old"}}, kEdgeBase},  // set, not add
    };
    for (const Case& c : cases) {
        EdgeRig rig;
        ONVIFAPI::CapSection basic = c.basic;
        rig.api->GetEdgeStorageCap(basic);
        EXPECT_EQ((Ops{"GetServiceCapabilities"}), rig.cam.Ops());
        EXPECT_EQ(kRecPath, rig.cam.Calls().back().path);
        EXPECT_EQ(c.edgeConfig, basic["edge_config"]);
        EXPECT_EQ("streaming", basic["edge_storage_download_type"]);
        EXPECT_EQ("continuous", basic["edge_storage_trig_mode"]);
        EXPECT_EQ("continuous", basic["default_edge_storage_trig_mode"]);
        EXPECT_EQ("5,10,20,30,40,50,60", basic["edge_storage_clip_len"]);
        EXPECT_EQ("30", basic["default_edge_storage_clip_len"]);
    }
}

TEST(EdgeAuthCap, NoEdgeKeysWithoutAllThreeServicesOrTheirCapabilities)
{
    EdgeRig noReplay(false);
    ONVIFAPI::CapSection basic{{"h264", "rtsp"}};
    noReplay.api->GetEdgeStorageCap(basic);
    EXPECT_TRUE(noReplay.cam.Ops().empty());
    EXPECT_EQ((ONVIFAPI::CapSection{{"h264", "rtsp"}}), basic);

    EdgeRig faulted;
    faulted.cam.Soap().AnswerRaw("GetServiceCapabilities", ReceiverFault());
    faulted.api->GetEdgeStorageCap(basic);
    EXPECT_EQ((ONVIFAPI::CapSection{{"h264", "rtsp"}}), basic);
}

// Nothing sent yet: no client prefers a method, and a tie names digest first.
TEST(EdgeAuthCap, AuthMethodOrderWithoutTraffic)
{
    DeviceCap cap;
    ONVIFAPI api("127.0.0.1", 1, "admin", "secret", "", cap, false, false);
    ONVIFAPI::CapSection basic{{"auth_method_list", "old"}};
    api.GenAuthMethodCap(basic);
    EXPECT_EQ("digest,ws_token", basic["auth_method_list"]);
}

}  // namespace
