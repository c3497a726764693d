// The capability report on the wire against the ONVIF camera model: the whole report of a
// Media 1 camera with either authentication, the Media 2 fallback, the multi-stream and the
// traditional video report, the failures that end it, and that no test profile is left on the
// camera whichever request fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "capmodel/devicecap.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvifcammodel.h"

namespace {

using owtest::OnvifCameraModel;
using owtest::OnvifMediaForms;
using owtest::OnvifModelProfile;
using Section = std::map<std::string, std::string>;
using Sections = std::list<Section>;

enum class Auth { Token, Digest, Both };

struct ReportRig {
    OnvifCameraModel cam;
    DeviceCap cap;
    std::unique_ptr<ONVIFAPI> api;
    Sections sections;

    ReportRig(OnvifMediaForms forms, Auth auth)
    {
        cam.SetMediaForms(forms);
        cam.Soap().AcceptToken(auth != Auth::Digest);
        cam.Soap().AcceptDigest(auth != Auth::Token);
        cam.Serve();
        // A driver as the remote-capability path builds it: no entries, nothing sent.
        api.reset(new ONVIFAPI("127.0.0.1", cam.Port(), "admin", "secret", "", cap, false, false));
    }
    int Report() { return api->GetCapability(sections); }
    Section& Basic() { return sections.front(); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const Section& s : sections) {
            out.push_back(s.count("__sub_section_name") ? s.at("__sub_section_name") : "?");
        }
        return out;
    }
    std::vector<std::string> ProfileTokens() const
    {
        std::vector<std::string> out;
        for (const OnvifModelProfile& p : cam.Profiles()) {
            out.push_back(p.token);
        }
        return out;
    }
    int Count(const std::string& op) const
    {
        const std::vector<std::string> ops = cam.Ops();
        return static_cast<int>(std::count(ops.begin(), ops.end(), op));
    }
};

std::string Value(const Section& s, const std::string& key)
{
    auto it = s.find(key);
    return it == s.end() ? "<absent>" : it->second;
}

// The default model camera (2 profiles, encoders 1 and 2 of H264, JPEG guaranteed once) is a
// two-stream camera: stream_1 on VideoEncoder_1 with H264 and JPEG, stream_2 on VideoEncoder_2.
TEST(CapReport, Media1CameraEitherAuthentication)
{
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        ReportRig rig(OnvifMediaForms::Media1, auth);
        ASSERT_EQ(0, rig.Report());
        EXPECT_EQ((std::vector<std::string>{"BasicSettings", "stream_1", "stream_2"}), rig.Names());
        const Section expected{
            {"__sub_section_name", "BasicSettings"},
            {"api", "onvif"},
            {"audio_format", "same_as_cam"},
            {"auth_method_list", auth == Auth::Token ? "ws_token,digest" : "digest,ws_token"},
            {"camera_parameters", "yes"},
            {"channel_list", "1"},
            {"default_channel", "1"},
            {"default_live_stream_h264", "1"},
            {"default_live_stream_mjpeg", "1"},
            {"default_rec_stream_h264", "1"},
            {"default_rec_stream_mjpeg", "1"},
            {"default_rtsp_protocol", "tcp"},
            {"device_entry", "/onvif/device_service"},
            {"deviceio_entry", "/onvif/deviceio_service"},
            {"firmware_version", "V5.7.3 build 240131"},
            {"force_restart_time", "90"},
            {"force_sync_time", "yes"},
            {"h264", "rtsp"},
            {"home", "yes"},
            {"key_frame_interval_range", "frame,1-150"},
            {"mac_address", Value(rig.Basic(), "mac_address")},
            {"media_entry", "/onvif/media_service"},
            {"mjpeg", "rtsp"},
            {"model", "EX-2140"},
            {"multi_streams", "2"},
            {"ntp_server", "Ostwatch Suite,pool.ntp.org,time.nist.gov,disable"},
            {"onvif_stream_encoders", "VideoEncoder_1,VideoEncoder_2"},
            {"onvif_vdo_src_conf_token", "VideoSourceConfig_1"},
            {"pan", "continuous"},
            {"preset", "256"},
            {"ptz_direction", "8"},
            {"ptz_entry", "/onvif/ptz_service"},
            {"ptz_speed_max", "1"},
            {"ptz_xmax", "2"},
            {"ptz_xmin", "-2"},
            {"ptz_ymax", "3"},
            {"ptz_ymin", "-3"},
            {"ptz_zmax", "4"},
            {"ptz_zmin", "-4"},
            {"quality_max", "100"},
            {"quality_min", "1"},
            {"rtsp_protocol", "auto,udp,tcp"},
            {"single_stream", "yes"},
            {"tilt", "continuous"},
            {"vendor", "Example Optics"},
            {"version_major", "2"},
            {"version_minor", "60"},
            {"zoom", "continuous"},
        };
        EXPECT_EQ(expected, rig.Basic());
        auto stream = std::next(rig.sections.begin());
        EXPECT_EQ("640x360,1280x720,1920x1080", Value(*stream, "resolutions_h264"));
        EXPECT_EQ("640x360,1280x720,1920x1080", Value(*stream, "resolutions_mjpeg"));
        ++stream;
        EXPECT_EQ("<absent>", Value(*stream, "resolutions_mjpeg"));
        EXPECT_EQ("1-25", Value(*stream, "fps_h264_[640x360,1280x720,1920x1080]"));
        // No empty value anywhere; the camera's profiles are as they were.
        for (const Section& s : rig.sections) {
            for (const auto& kv : s) {
                EXPECT_FALSE(kv.second.empty()) << kv.first;
            }
        }
        EXPECT_EQ((std::vector<std::string>{"Profile_1", "Profile_2"}), rig.ProfileTokens());
        EXPECT_EQ(rig.Count("CreateProfile"), rig.Count("DeleteProfile"));
    }
}

// A camera whose every codec keeps one encoder: one TraditionalStream section, the union of
// the encoders' options.
TEST(CapReport, SingleEncoderCameraGetsTheTraditionalStream)
{
    ReportRig rig(OnvifMediaForms::Media1, Auth::Token);
    auto confs = rig.cam.SourceConfs();
    confs[0].totalInstances = 1;
    confs[0].codecInstances = {{"H264", 1}, {"JPEG", 1}};
    rig.cam.SetSourceConfs(confs);
    ASSERT_EQ(0, rig.Report());
    EXPECT_EQ((std::vector<std::string>{"BasicSettings", "TraditionalStream"}), rig.Names());
    Section& basic = rig.Basic();
    EXPECT_EQ("rtsp", Value(basic, "h264"));
    EXPECT_EQ("rtsp", Value(basic, "mjpeg"));
    EXPECT_EQ("yes", Value(basic, "single_stream"));
    EXPECT_EQ("<absent>", Value(basic, "multi_streams"));
    EXPECT_EQ("<absent>", Value(basic, "onvif_stream_encoders"));
    EXPECT_EQ("auto,udp,tcp", Value(basic, "rtsp_protocol"));
    const Section& trad = rig.sections.back();
    EXPECT_EQ("640x360,1280x720,1920x1080", Value(trad, "resolutions_h264"));
    EXPECT_EQ("640x360", Value(trad, "default_resolution_h264"));
    EXPECT_EQ((std::vector<std::string>{"Profile_1", "Profile_2"}), rig.ProfileTokens());
}

// The camera lists Media 2, whose video report fails (its encoder instance request faults):
// Media 1 writes the video keys and the Media 2 entry stays. A token-only camera turns the
// fault into a refusal (the client tries digest next, which the camera refuses), and a refused
// Media 2 report ends the whole report unless the maker is TP-Link.
TEST(CapReport, FailedMedia2ReportFallsBackToMedia1)
{
    // A fault about the request is no refusal of the login, also on a camera that takes only
    // tokens (its refusal of the Digest attempt does not count): the report falls back. A
    // refused login (the not-authorised fault) stops it, except on TP-Link cameras.
    struct Case {
        Auth auth;
        const char* maker;
        const char* subcode;
        int expected;
    };
    const Case cases[] = {
        {Auth::Both, "Example Optics", "ter:Action", 0},
        {Auth::Token, "Example Optics", "ter:Action", 0},
        {Auth::Token, "Example Optics", "ter:NotAuthorized", 5},
        {Auth::Token, "tp-LINK", "ter:NotAuthorized", 0},
        {Auth::Token, "TP_Link", "ter:NotAuthorized", 0},
        {Auth::Token, "TPLINK", "ter:NotAuthorized", 0},
        {Auth::Token, "TP-Link Inc", "ter:NotAuthorized", 5},
    };
    for (const Case& c : cases) {
        ReportRig rig(OnvifMediaForms::Both, c.auth);
        owtest::OnvifModelDeviceInfo info;
        info.manufacturer = c.maker;
        rig.cam.SetDeviceInfo(info);
        rig.cam.FailCall("GetVideoEncoderInstances", OnvifCameraModel::Fault(c.subcode), 1, 0);
        ASSERT_EQ(c.expected, rig.Report()) << c.maker << " " << c.subcode;
        EXPECT_EQ("/onvif/media2_service", Value(rig.Basic(), "media2_entry"));
        if (c.expected == 0) {
            EXPECT_EQ((std::vector<std::string>{"BasicSettings", "stream_1", "stream_2"}), rig.Names()) << c.maker;
            EXPECT_EQ("yes", Value(rig.Basic(), "single_stream"));
        } else {
            EXPECT_EQ((std::vector<std::string>{"BasicSettings"}), rig.Names()) << c.maker;
        }
    }
}

// Media 2 only, and both: the Media 2 multi-stream report, which writes no defaults and no
// single-stream keys and counts every stream.
TEST(CapReport, Media2Camera)
{
    struct Case {
        OnvifMediaForms forms;
        Auth auth;
    };
    const Case cases[] = {{OnvifMediaForms::Media2, Auth::Token},
                          {OnvifMediaForms::Media2, Auth::Digest},
                          {OnvifMediaForms::Both, Auth::Token}};
    for (const Case& c : cases) {
        ReportRig rig(c.forms, c.auth);
        const std::string name = c.forms == OnvifMediaForms::Both ? "both" : c.auth == Auth::Token ? "token" : "digest";
        ASSERT_EQ(0, rig.Report()) << name;
        EXPECT_EQ((std::vector<std::string>{"BasicSettings", "stream_1", "stream_2"}), rig.Names()) << name;
        Section& basic = rig.Basic();
        EXPECT_EQ("/onvif/media2_service", Value(basic, "media2_entry")) << name;
        EXPECT_EQ(c.forms == OnvifMediaForms::Both ? "/onvif/media_service" : "<absent>", Value(basic, "media_entry"));
        EXPECT_EQ(c.auth == Auth::Token ? "ws_token,digest" : "digest,ws_token", Value(basic, "auth_method_list"));
        EXPECT_EQ("2", Value(basic, "multi_streams")) << name;
        EXPECT_EQ("VideoEncoder_1,VideoEncoder_2", Value(basic, "onvif_stream_encoders")) << name;
        EXPECT_EQ("VideoSourceConfig_1", Value(basic, "onvif_vdo_src_conf_token")) << name;
        EXPECT_EQ("rtsp", Value(basic, "h264")) << name;
        EXPECT_EQ("rtsp", Value(basic, "mjpeg")) << name;
        EXPECT_EQ("frame,1-150", Value(basic, "key_frame_interval_range")) << name;
        EXPECT_EQ("auto,udp,tcp,http", Value(basic, "rtsp_protocol")) << name;
        for (const char* absent : {"default_rtsp_protocol", "single_stream", "default_rec_stream_h264",
                                   "default_live_stream_h264"}) {
            EXPECT_EQ("<absent>", Value(basic, absent)) << name << " " << absent;
        }
        // Every codec of each encoder's options, with the camera's frame-rate list.
        const Section expectedStream{{"__sub_section_name", "stream_2"},
                                     {"bitrate_control_h264", "vbr"},
                                     {"bitrate_control_mjpeg", "vbr"},
                                     {"fps_h264_[640x360,1280x720,1920x1080]", "1,3,6,12,25"},
                                     {"fps_mjpeg_[640x360,1280x720,1920x1080]", "1,3,7,15"},
                                     {"resolutions_h264", "640x360,1280x720,1920x1080"},
                                     {"resolutions_mjpeg", "640x360,1280x720,1920x1080"}};
        EXPECT_EQ(expectedStream, rig.sections.back()) << name;
        EXPECT_EQ((std::vector<std::string>{"Profile_1", "Profile_2"}), rig.ProfileTokens()) << name;
    }
}

TEST(CapReport, RefusedCredentialsEndTheReport)
{
    struct Case {
        const char* name;
        const char* op;
        int expected;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"GetCapabilities refused", "GetCapabilities", 5, {"BasicSettings"}},
        {"GetDeviceInformation refused", "GetDeviceInformation", 5, {"BasicSettings"}},
    };
    for (const Case& c : cases) {
        ReportRig rig(OnvifMediaForms::Media1, Auth::Token);
        rig.cam.FailCall(c.op, OnvifCameraModel::Fault("ter:NotAuthorized"), 1, 0);
        EXPECT_EQ(c.expected, rig.Report()) << c.name;
        EXPECT_EQ(c.names, rig.Names()) << c.name;
        EXPECT_EQ(0, rig.Count("GetProfiles")) << c.name;
    }
    ReportRig rig(OnvifMediaForms::Media1, Auth::Token);
    rig.cam.FailCall("GetCapabilities", OnvifCameraModel::Fault("ter:NotAuthorized"), 1, 0);
    ASSERT_EQ(5, rig.Report());
    EXPECT_EQ((Section{{"__sub_section_name", "BasicSettings"}, {"api", "onvif"}}), rig.Basic());
}

// Whatever request fails during the report, the test profiles it created are gone afterwards
// and the camera's own profiles are untouched. A deletion cut off on the way never reached the
// camera: that one profile stays, the others are still deleted.
TEST(CapReport, NoTestProfileLeftWhenARequestFails)
{
    struct Case {
        const char* name;
        const char* op;
        int nth;       // 1: the next call
        int times;     // 0: every call from then on (cut); 2: a fault to both methods
        int expected;  // the report's result
        int left;      // test profiles left on the camera
    };
    const Case cases[] = {
        // GetProfiles: 1 ordering, 2 capacity, 3 after the test profiles were created.
        {"profiles after the capacity test", "GetProfiles", 3, 0, 0, 0},
        {"profiles faulted after the capacity test", "GetProfiles", 3, 2, 0, 0},
        {"first test profile deletion", "DeleteProfile", 1, 1, 0, 1},
        {"creation of the second test profile", "CreateProfile", 2, 0, 0, 0},
        {"compatible encoders of the encoder test", "GetCompatibleVideoEncoderConfigurations", 1, 0, 0, 0},
        // The stream sections: a failure there fails the video report (connection: 4).
        {"encoder list while writing the sections", "GetVideoEncoderConfigurations", 2, 0, 4, 0},
    };
    for (const Case& c : cases) {
        ReportRig rig(OnvifMediaForms::Media1, Auth::Both);
        rig.cam.FailCall(c.op, c.times == 2 
                                   ? OnvifCameraModel::Fault("ter:Action")
                                   : OnvifCameraModel::Cut(),
                         c.nth, c.times);
        EXPECT_EQ(c.expected, rig.Report()) << c.name;
        int korv = 0;
        for (const OnvifModelProfile& p : rig.cam.Profiles()) {
            korv += p.name == "KorvProfile" ? 1 : 0;
        }
        EXPECT_EQ(c.left, korv) << c.name;
        EXPECT_EQ(static_cast<size_t>(2 + c.left), rig.cam.Profiles().size()) << c.name;
        EXPECT_EQ("Profile_1", rig.cam.Profiles()[0].token) << c.name;
        EXPECT_EQ("Profile_2", rig.cam.Profiles()[1].token) << c.name;
    }
}

TEST(CapReport, ProfileTokensForEdgeRecording)
{
    struct Case {
        int edgeStm;
        std::list<std::string> order;
    };
    const Case cases[] = {
        {0, {"rec", "live", "@UNKNOWN@"}},
        {1, {"live", "rec", "@UNKNOWN@"}},
        {2, {"@UNKNOWN@", "rec", "live"}},
        {3, {"rec", "live", "@UNKNOWN@"}},
    };
    for (const Case& c : cases) {
        DeviceCap cap;
        ONVIFAPI api("127.0.0.1", 1, "admin", "secret", "rec,live", cap, true, false);
        STM_PROFILE profile;
        profile.EdgeStmIdx = c.edgeStm;
        api.SaveStmProfileParams(profile);
        EXPECT_EQ(c.order, api.GetProfTokensForEdge()) << c.edgeStm;
    }
}

}  // namespace
