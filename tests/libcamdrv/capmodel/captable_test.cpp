#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cap_fixturepack.h"
#include "capmodel/captable.h"
#include "tempdir.h"

namespace {

const std::string kCam = "/var/packages/Ostwatch/target/device_pack/camera_support";

TEST(CapTableTest, VideoOffsetByModelAndApi)
{
    owtest::TempDir dir;
    dir.WriteFile(kCam + "/iPUX.conf",
                  "[iPUX*ICS1300]\n{}\n\tapi = ipuxfw1\n[iPUX*ICS2330]\n{}\n\tapi = ipux5m\n"
                  "[iPUX*ICS8220]\n{}\n\tapi = ipuxv3\n");
    struct Row {
        const char* vendor;
        const char* model;
        int expected;
    };
    const Row rows[] = {
        {"i-Pro (Panasonic)", "WV-NW960", 26},  // no capability needed
        {"iPUX", "ICS1300", 28},
        {"iPUX", "ICS2330", 28},
        {"iPUX", "ICS8220", 0},
        {"iPUX", "Missing", 0},
        {"Nobody", "X", 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.expected, GetVideoOffset(r.vendor, r.model, "ignored", "")) << r.model;
    }
}

const std::string kSep = std::string(42, '-') + "\n";

// The value cell of the table 1 row with the given group and item ("" when there is none).
std::string Cell(const std::string& table, const std::string& group, const std::string& item)
{
    const std::string head = "| " + group + " | " + item + " | ";
    const size_t pos = table.find("\n" + head);
    if (pos == std::string::npos) {
        return "<no row>";
    }
    const size_t begin = pos + 1 + head.size();
    const size_t end = table.find(" |\n", begin);
    return table.substr(begin, end - begin);
}

TEST(CapTableTest, FixtureModelExactText)
{
    captest::FixturePack pack;
    const std::string expected = kSep + "Integration Cap\n" + kSep +
        "| api | api | acmev2 |\n"
        "| --- | --- | --- |\n"
        "| Firmware | Firmware | - |\n"
        "| RTSP Protocal | RTSP Protocal | auto,udp,tcp |\n"
        "| Camera Search | Camera Search | unknown |\n"
        "| Video Codec | Video Codec | mjpeg,h264,h265 |\n"
        "| Audio | Codec | G711,AAC |\n"
        "| Audio | Output | PCMU/8000/8/1,G726/8000/16/1 |\n"
        "| Codec Optimization | Codec Optimization | zipstream-low,disable |\n"
        "| Security | https | - |\n"
        "| Security | srtp | - |\n"
        "| Video Mode | Video Mode | quad,single |\n"
        "| Channel List | Channel List | 1,2 |\n"
        "| FOV | FOV | wide,narrow |\n"
        "| TvStandard | TvStandard | yes |\n"
        "| Multi Streams | Multi Streams | 2 |\n"
        "| Mobile Stream Support | Mobile Stream Support | - |\n"
        "| GOP | Support | yes |\n"
        "| GOP | Value | frame,1,5,10 |\n"
        "| GOP | Setting Method | unknown |\n"
        "| GOP | Dynamic GOP | - |\n"
        "| Max Resolution | Max Resolution | 1280x720 |\n"
        "| Max FPS | Max FPS | 480 |\n"
        "| Dynamic FPS | Dynamic FPS | - |\n"
        "| Bitrate Mode | Bitrate Mode | - |\n"
        "| Edge Recording | Edge Recording | - |\n"
        "| DI | Number | 3 |\n"
        "| DI | Set normal | yes |\n"
        "| DI | Per DI Detect | - |\n"
        "| DO | Number | 3 |\n"
        "| DO | Set normal | - |\n"
        "| Event Detection | Motion | - |\n"
        "| Event Detection | Tampering | - |\n"
        "| Event Detection | Audio | - |\n"
        "| Event Detection | PIR | - |\n"
        "| Event Detection | Application | - |\n"
        "| Fisheye | OW dewarping | yes |\n"
        "| Fisheye | Native dewarping | channel_fov |\n"
        "| Lens Control | Pan | continuous |\n"
        "| Lens Control | Tilt | yes |\n"
        "| Lens Control | Zoom | no |\n"
        "| Lens Control | PT Speed | - |\n"
        "| Lens Control | Zoom Speed | - |\n"
        "| Lens Control | Home | edit |\n"
        "| Lens Control | Abs PTZ | - |\n"
        "| Lens Control | Iris | - |\n"
        "| Lens Control | Focus | - |\n"
        "| Lens Control | Auto Focus | - |\n"
        "| Lens Control | Auto Pan | - |\n"
        "| Lens Control | Object Tracking | - |\n"
        "| Lens Control | Preset | 16 |\n"
        "| Lens Control | Preset Speed | - |\n"
        "| Lens Control | Video Mode/Channel/FOV | wide: pan,tilt,ptz speed: 7 |\n"
        "| External Function | LED | - |\n"
        "| External Function | Wiper | yes |\n";
    EXPECT_EQ(expected, GetCamCapTable("Acme", "AC-100", "", ""));
}

TEST(CapTableTest, FailedLoadGivesEmptyText)
{
    captest::FixturePack pack;
    EXPECT_EQ("", GetCamCapTable("Acme", "AC-500BAD", "", ""));  // unmatched firmware section
}

TEST(CapTableTest, UnknownModelGivesTheDefaultCameraTable)
{
    captest::FixturePack pack;
    for (const char* vendor : {"Acme", "Nobody"}) {
        const std::string text = GetCamCapTable(vendor, "NO-SUCH", "", "");
        EXPECT_EQ(0u, text.find(kSep + "Integration Cap\n" + kSep + "| api | api | - |\n")) << vendor;
        EXPECT_EQ("mjpeg,mxpeg,mpeg4,h264,smart_264,h265,smart_265", Cell(text, "Video Codec", "Video Codec"));
        EXPECT_EQ("0x0", Cell(text, "Max Resolution", "Max Resolution"));
    }
}

TEST(CapTableTest, NoStreamsNoOptionalBlocks)
{
    captest::FixturePack pack;
    pack.Write(kCam + "/Tbl.conf", "[Tbl*BARE]\n{BasicSettings}\n\tapi = bare\n\tcamera_parameters = Yes\n");
    const std::string text = GetCamCapTable("Tbl", "BARE", "", "");
    ASSERT_EQ(0u, text.find(kSep + "Integration Cap\n" + kSep + "| api | api | bare |\n| --- | --- | --- |\n"))
        << text;
    EXPECT_EQ("0x0", Cell(text, "Max Resolution", "Max Resolution"));
    EXPECT_EQ("0", Cell(text, "Max FPS", "Max FPS"));
    EXPECT_EQ("-", Cell(text, "Bitrate Mode", "Bitrate Mode"));
    EXPECT_EQ("-", Cell(text, "Lens Control", "Video Mode/Channel/FOV"));
    EXPECT_EQ("2", Cell(text, "Multi Streams", "Multi Streams"));
    EXPECT_EQ("auto,udp,tcp", Cell(text, "RTSP Protocal", "RTSP Protocal"));
    EXPECT_EQ("-", Cell(text, "DI", "Number"));
    EXPECT_EQ("-", Cell(text, "Lens Control", "Preset"));
    EXPECT_EQ(std::string::npos, text.find("Optimization Cap"));  // "Yes" is not "yes"
    EXPECT_EQ(std::string::npos, text.find("Intercom Cap"));
    // 54 rows and the header line, nothing after them.
    EXPECT_EQ(3 + 55, std::count(text.begin(), text.end(), '\n'));
    EXPECT_EQ("| External Function | Wiper | - |\n", text.substr(text.rfind("| External")));
}

TEST(CapTableTest, StreamPassAndRowRules)
{
    captest::FixturePack pack;
    pack.Write(kCam + "/Tbl.conf",
               "[Tbl*LENS]\n{BasicSettings}\n\tapi = lens\n\th264 = rtsp\n"
               "\textra_liveview_stream = mobile\n\tresolution_independent = h264\n"
               "\tchannel_list = 1\n\tdigital_io = 0\n\talarm_input = 4\n\tdigital_output = 2\n"
               "\ttampering_detect_param = duration\n\tmotion = yes\n"
               "{stream_1}\n\tresolutions_h264 = 1280x720\n\tfps_h264_1280x720 = 5,25\n"
               "\tpan = yes\n\ttilt = yes\n\tbitrate_control_h264 = cbr\n"
               "{stream_2}\n\tresolutions_h264 = 720x1280\n\tfps_h264_720x1280 = 5,30\n"
               "\tzoom = yes\n\tzoom_speed_range = 1-7\n\tbitrate_control_h264 = vbr\n"
               "[Tbl*TWO]\n{BasicSettings}\n\tapi = two\n\tchannel_list = 1,2\n\tmulti_streams = 4\n"
               "\tdigital_io = 3\n\talarm_input = 4\n\tfirmware_version = 7.1\n");
    const std::string lens = GetCamCapTable("Tbl", "LENS", "5.5", "");
    EXPECT_EQ("5.5", Cell(lens, "Firmware", "Firmware"));
    EXPECT_EQ("1280x720", Cell(lens, "Max Resolution", "Max Resolution"));  // equal area: first kept
    EXPECT_EQ("30", Cell(lens, "Max FPS", "Max FPS"));
    EXPECT_EQ("vbr,cbr", Cell(lens, "Bitrate Mode", "Bitrate Mode"));
    EXPECT_EQ(": pan,tilt<br>: zoom,zoom speed: 1-7", Cell(lens, "Lens Control", "Video Mode/Channel/FOV"));
    EXPECT_EQ("3(independent)", Cell(lens, "Multi Streams", "Multi Streams"));
    EXPECT_EQ("yes", Cell(lens, "Mobile Stream Support", "Mobile Stream Support"));
    EXPECT_EQ("-", Cell(lens, "Channel List", "Channel List"));
    EXPECT_EQ("4", Cell(lens, "DI", "Number"));
    EXPECT_EQ("2", Cell(lens, "DO", "Number"));
    EXPECT_EQ("yes", Cell(lens, "Event Detection", "Motion"));
    EXPECT_EQ("-(duration)", Cell(lens, "Event Detection", "Tampering"));

    const std::string two = GetCamCapTable("Tbl", "TWO", "", "");
    EXPECT_EQ("7.1", Cell(two, "Firmware", "Firmware"));
    EXPECT_EQ("1,2", Cell(two, "Channel List", "Channel List"));
    EXPECT_EQ("4", Cell(two, "Multi Streams", "Multi Streams"));
    EXPECT_EQ("3", Cell(two, "DI", "Number"));
    EXPECT_EQ("3", Cell(two, "DO", "Number"));
}

TEST(CapTableTest, OptimizationAndIntercomBlocks)
{
    captest::FixturePack pack;
    pack.Write(kCam + "/Tbl.conf",
               "[Tbl*DOOR]\n{BasicSettings}\n\tapi = door\n\tdevice_type = intercom\n\tdoorbell = 0\n"
               "\tintercom_cap = rex\n\trelay = 2\n\tacs_duration = yes\n"
               "\tcamera_parameters = yes\n\tntp_server = pool.example\n\texposure_mode = auto,day\n"
               "\tvideo_flip = yes\n\tforce_restart_time = 0\n");
    const std::string text = GetCamCapTable("Tbl", "DOOR", "", "");
    const std::string tail = kSep + "Optimization Cap\n" + kSep +
                             "| NTP | yes |\n| --- | --- |\n| Sync Time | - |\n| OSD | - |\n"
                             "| Exposure | - |\n| Day/Night | auto,day |\n| Mirror | - |\n| Flip | yes |\n"
                             "| Rotate | - |\n| Restart | - |\n" +
                             kSep + "Intercom Cap\n" + kSep +
                             "| Doorbell | 0 |\n| --- | --- |\n| Relay | 2 |\n| Access Duration | yes |\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(tail, text.substr(text.size() - tail.size()));
    const std::string lastRow = "| External Function | Wiper | - |\n";
    EXPECT_EQ(text.find(kSep + "Optimization Cap"), text.find(lastRow) + lastRow.size());
}

}  // namespace
