// Firmware-specific sections applied after the base sections.
#include <gtest/gtest.h>

#include "cap_fixturepack.h"
#include "logcapture.h"

namespace {

using captest::FixturePack;
using captest::LoadCamera;
using P = DeviceCapPeer;

std::vector<std::string> StreamNames(const DeviceCap& cap)
{
    std::vector<std::string> names;
    for (const StreamCap& s : P::m_StmCapList(cap)) {
        names.push_back(s.GetSectionName());
    }
    return names;
}

TEST(DeviceCapFirmware, DeviceFirmwarePicksItsSections)
{
    FixturePack pack;
    struct Case {
        const char* firmware;
        const char* effective;
        int ptzDirection;
        int preset;
        const char* fov;
        std::vector<std::string> streams;
    } const cases[] = {
        // No section for this firmware: the base sections as they are.
        {"", "", 8, 4, "wide,narrow", {"wide,stream_1", "narrow,stream_1"}},
        {"3.0", "3.0", 8, 4, "wide,narrow", {"wide,stream_1", "narrow,stream_1"}},
        // 1.0 only removes the wide first stream.
        {"1.0", "1.0", 8, 4, "wide,narrow", {"narrow,stream_1"}},
        // default_firmware takes the last listed one, 2.0: new settings, one stream added at
        // the end, and the narrow stream filtered out with the new field-of-view list.
        {"default_firmware", "2.0", 0, 32, "wide", {"wide,stream_1", "2.0::wide,stream_2"}},
        {"2.0", "2.0", 0, 32, "wide", {"wide,stream_1", "2.0::wide,stream_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        int ret = -2;
        const DeviceCap cap = LoadCamera("Acme", "AC-300FW", c.firmware, "", &ret);
        EXPECT_EQ(0, ret);
        EXPECT_EQ(c.effective, P::m_strFirmware(cap));
        EXPECT_EQ(c.ptzDirection, P::m_PTZDirection(cap));
        EXPECT_EQ(c.preset, P::m_PresetCnt(cap));
        EXPECT_EQ(c.fov, P::m_strFieldOfView(cap));
        EXPECT_EQ(c.streams, StreamNames(cap));
        // Per-codec default maps keep their first values.
        EXPECT_EQ("2", P::m_mapDefRecStm(cap).at("default_rec_stream_h264"));
    }
}

TEST(DeviceCapFirmware, UnlistedFirmwareSectionFailsTheLoad)
{
    FixturePack pack;
    for (const char* firmware : {"1.0", "3.0", ""}) {
        owtest::LogCapture log;
        int ret = 0;
        const DeviceCap cap = LoadCamera("Acme", "AC-500BAD", firmware, "", &ret);
        EXPECT_EQ(-1, ret) << firmware;
        ASSERT_TRUE(log.Contains("[Error] Unmatched firmware version.\n")) << firmware;
        EXPECT_EQ(OW_LOG, log.Records().back().type);
        EXPECT_EQ("AdjustByFirmware", log.Records().back().func);
        // What was parsed before the bad section stays.
        EXPECT_EQ(3, P::m_PresetCnt(cap));
        EXPECT_EQ((std::vector<std::string>{"", "stream_1", "stream_2"}), StreamNames(cap));
    }
}

TEST(DeviceCapFirmware, StreamReplacementRemovalAndFilters)
{
    FixturePack pack;
    pack.Write("/var/packages/Ostwatch/target/device_pack/camera_support/Beta.conf",
               "[Beta*B-2]\n"
               "{BasicSettings}\n"
               "\tfirmware_list = 1.0,1.1, 1.2\n"
               "\tvideo_mode_list = quad,single\n"
               "\tfield_of_view = wide\n"
               "{quad,stream_1}\n\tresolutions_h264 = 1280x720\n"
               "{single,stream_1}\n\tresolutions_h264 = 640x480\n"
               "{stream_2}\n\tresolutions_h264 = 320x240\n"
               "{1.0::quad,stream_1}\n\tresolutions_h264 = 1920x1080\n"
               "{1.0::stream_2}\n\tstream = remove\n"
               "{1.1::BasicSettings}\n\tvideo_mode_list = single\n\tfield_of_view = remove\n");
    const DeviceCap v10 = LoadCamera("Beta", "B-2", "1.0");
    EXPECT_EQ((std::vector<std::string>{"single,stream_1", "1.0::quad,stream_1"}), StreamNames(v10));
    EXPECT_EQ("1920x1080", StreamCapPeer::m_mapResolutions(P::m_StmCapList(v10).back()).at("resolutions_h264"));

    // 1.1: the field-of-view list empties (streams naming one would go) and the video-mode
    // list shrinks: streams of another video mode or of none go.
    const DeviceCap v11 = LoadCamera("Beta", "B-2", "1.1");
    EXPECT_EQ((std::vector<std::string>{"single,stream_1"}), StreamNames(v11));
    EXPECT_EQ("", P::m_strFieldOfView(v11));
    const DeviceCap base = LoadCamera("Beta", "B-2", "1.9");
    EXPECT_EQ(3u, StreamNames(base).size());

    // " 1.2" is listed with its blank; "1.2" is not.
    EXPECT_TRUE(base.IsFirmwareListed("1.1"));
    EXPECT_TRUE(base.IsFirmwareListed(" 1.2"));
    EXPECT_FALSE(base.IsFirmwareListed("1.2"));
}

}  // namespace
