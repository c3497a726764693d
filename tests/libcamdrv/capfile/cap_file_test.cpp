// The capability file grammar, the block reader and loader, the checksum and the path check.
#include <gtest/gtest.h>

#include <filesystem>

#include "capfile/capfile.h"
#include "logcapture.h"
#include "tempdir.h"

namespace {

const char* const kFile = "/tmp/cap.conf";

struct Reader {
    owtest::TempDir dir;
    std::list<KeyValueMap> list;
    int checksum = 12345;

    int Read(const std::string& text, const char* block = "A*B")
    {
        dir.WriteFile(kFile, text);
        return FileGetSectionMapList(kFile, block, list, checksum);
    }
    int Load(const std::string& text, const std::string& block = "A*B", bool expand = false)
    {
        dir.WriteFile(kFile, text);
        return LoadConfDesc(block, kFile, list, checksum, expand);
    }
    const KeyValueMap& Section(size_t i) const
    {
        auto it = list.begin();
        std::advance(it, i);
        return *it;
    }
};

std::string ValueOr(const KeyValueMap& m, const std::string& key, const std::string& absent = "<absent>")
{
    auto it = m.find(key);
    return it == m.end() ? absent : it->second;
}

TEST(CapFileGrammar, KeyLineForms)
{
    struct Case {
        const char* line;
        const char* key;    // null: not a key line
        const char* value;
    } const cases[] = {
        {"key=value\n", nullptr, nullptr},
        {"key =value\n", nullptr, nullptr},
        {"key= value\n", nullptr, nullptr},
        {"key = \n", "key", ""},
        {"a = b = c\n", "a", "b = c"},
        {"\tkey  =  v  \n", "key", "v"},
        {"\tk\tx = \tv\tw\r\n", "kx", "vw"},
        {"# note = kept\n", "# note", "kept"},
        {"; semi = 1", "; semi", "1"},
    };
    for (const Case& c : cases) {
        Reader r;
        const int n = r.Read(std::string("[A*B]\n") + c.line);
        SCOPED_TRACE(c.line);
        if (!c.key) {
            EXPECT_EQ(0, n);
            EXPECT_TRUE(r.list.empty());
            continue;
        }
        ASSERT_EQ(1, n);
        ASSERT_EQ(1u, r.list.size());
        EXPECT_EQ("", ValueOr(r.Section(0), CAP_SECTION_NAME_KEY));
        EXPECT_EQ(c.value, ValueOr(r.Section(0), c.key));
    }
}

TEST(CapFileGrammar, SectionsInheritAndKeepNames)
{
    Reader r;
    const int n = r.Read("[A*B]\n"
                         "{BasicSettings}\n"
                         "\tapi = x\n"
                         "\tapi = y\n"
                         "{stream1}\n"
                         "{stream2}\n"
                         "\tres = 1\n"
                         "note line\n"
                         "{open\n"
                         "\tk = v\n"
                         "{trailing}\n"
                         "[junk header\n"
                         "\tafter = 1\n");
    EXPECT_EQ(4, n);  // the repeated key counts twice
    ASSERT_EQ(5u, r.list.size());
    EXPECT_EQ("BasicSettings", ValueOr(r.Section(0), CAP_SECTION_NAME_KEY));
    EXPECT_EQ("y", ValueOr(r.Section(0), "api"));
    EXPECT_EQ("stream1", ValueOr(r.Section(1), CAP_SECTION_NAME_KEY));
    EXPECT_EQ("1", ValueOr(r.Section(1), "res"));
    EXPECT_EQ("stream2", ValueOr(r.Section(2), CAP_SECTION_NAME_KEY));
    EXPECT_EQ("open\n", ValueOr(r.Section(3), CAP_SECTION_NAME_KEY));
    EXPECT_EQ(1u, r.Section(4).size());  // name only
    EXPECT_EQ("<absent>", ValueOr(r.Section(3), "after"));
}

TEST(CapFileGrammar, OnlyTheFirstBlockOfTheNameIsRead)
{
    Reader r;
    // Sections and keys before any block header belong to no block.
    EXPECT_EQ(1, r.Read("{orphan}\n\tk = v\n[A*C]\n\tc = 1\n[A*B]\n\tb = 1\n[A*B]\n\tb = 2\n"));
    ASSERT_EQ(1u, r.list.size());
    EXPECT_EQ("1", ValueOr(r.Section(0), "b"));
}

TEST(CapFileGrammar, BlockNotFoundOrUnreadable)
{
    Reader r;
    EXPECT_EQ(0, r.Read("[A*C]\n\tc = 1\n"));
    EXPECT_EQ(0, r.checksum);
    EXPECT_TRUE(r.list.empty());

    r.checksum = 7;
    EXPECT_EQ(-1, FileGetSectionMapList("/tmp/missing.conf", "A*B", r.list, r.checksum));
    EXPECT_EQ(7, r.checksum);
    EXPECT_EQ(-1, FileGetSectionMapList(nullptr, "A*B", r.list, r.checksum));
    EXPECT_EQ(-1, FileGetSectionMapList(kFile, nullptr, r.list, r.checksum));

    // A folder where the file should be: read as empty, nothing found, no crash.
    std::filesystem::create_directories(r.dir.Under("/tmp/dir.conf"));
    EXPECT_EQ(0, FileGetSectionMapList("/tmp/dir.conf", "A*B", r.list, r.checksum));
    EXPECT_EQ(-1, LoadConfDesc("A*B", "/tmp/dir.conf", r.list, r.checksum, true));
}

TEST(CapFileChecksum, ExactValueAndSensitivity)
{
    Reader r;
    r.Read("[A*B]\na = 1\n");
    // 'a',' ','=',' ' at shifts 0,8,16,24, then '1','\n' at 0,8.
    EXPECT_EQ(0x203d2a50, r.checksum);

    Reader high;
    high.Read("[A*B]\n\xff = 1\n");
    EXPECT_EQ(static_cast<int>(0x203d2aceu), high.checksum);  // bytes are unsigned

    Reader base;
    base.Read("[X*Y]\n\tq = 1\n[A*B]\n{s}\n\tk = v\n[A*C]\n\tz = 1\n");
    Reader otherBlock;
    otherBlock.Read("[X*Y]\n\tq = 2\n[A*B]\n{s}\n\tk = v\n[A*C]\n\tz = 3\n");
    EXPECT_EQ(base.checksum, otherBlock.checksum);
    Reader tabToSpace;
    tabToSpace.Read("[X*Y]\n\tq = 1\n[A*B]\n{s}\n k = v\n[A*C]\n\tz = 1\n");
    EXPECT_NE(base.checksum, tabToSpace.checksum);
    Reader note;
    note.Read("[X*Y]\n\tq = 1\n[A*B]\n{s}\n\tk = v\nnote\n[A*C]\n\tz = 1\n");
    EXPECT_NE(base.checksum, note.checksum);
}

TEST(CapFilePath, InvalidPathComponents)
{
    struct Case {
        const char* path;
        bool invalid;
    } const cases[] = {
        {"../a", true},        {"a/./b", true},          {"a/..", true},
        {".", true},           {"..", true},             {"/x/camera_support/../x.conf", true},
        {"...", false},        {"a.b", false},           {".hidden", false},
        {"A..B.conf", false},  {"/var/a/b.conf", false}, {"", false},
        {"a/.../b", false},    {"./a", true},            {"a//b", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.invalid, IsInvalidPath(c.path)) << c.path;
    }
}

TEST(CapFileLoad, EmptyBlockTakesTheNextBody)
{
    Reader chained;
    ASSERT_EQ(0, chained.Load("[A*B]\n[A*C]\n\tk = v\n[A*D]\n\tk = w\n"));
    ASSERT_EQ(1u, chained.list.size());
    EXPECT_EQ("v", ValueOr(chained.Section(0), "k"));
    Reader direct;
    ASSERT_EQ(0, direct.Load("[A*B]\n[A*C]\n\tk = v\n[A*D]\n\tk = w\n", "A*C"));
    EXPECT_EQ(direct.checksum, chained.checksum);
}

TEST(CapFileLoad, FailuresAndTheirLogs)
{
    owtest::LogCapture log;
    Reader r;
    EXPECT_EQ(-1, r.Load("[A*C]\n\tk = v\n", "A*B"));
    EXPECT_TRUE(log.Contains("Failed to load camera support of A*B.\n"));
    EXPECT_TRUE(r.list.empty());

    EXPECT_EQ(-1, r.Load("[A*C]\n\tk = v\n", ""));
    EXPECT_EQ(-1, LoadConfDesc("A*C", "/tmp/none.conf", r.list, r.checksum, true));

    log.Clear();
    EXPECT_EQ(-1, LoadConfDesc("A*C", "/tmp/x/../cap.conf", r.list, r.checksum, true));
    EXPECT_TRUE(log.Contains("Invalid file path '/tmp/x/../cap.conf'\n"));

    // An empty last block: its name-only sections stay, the load fails.
    EXPECT_EQ(-1, r.Load("[A*B]\n{s}\n", "A*B"));
    ASSERT_EQ(1u, r.list.size());
    EXPECT_EQ("s", ValueOr(r.Section(0), CAP_SECTION_NAME_KEY));
}

TEST(CapFileLoad, CrLfCatalogLoadsLikeLf)
{
    const std::string lf = "note\n[A*B]\n{BasicSettings}\n\tapi = x\n{stream_1}\n\tres = 1\n[A*C]\n\tq = 1\n";
    std::string crlf;
    for (char c : lf) {
        crlf += (c == '\n') ? std::string("\r\n") : std::string(1, c);
    }
    Reader r;
    ASSERT_EQ(0, r.Load(lf));
    const std::list<KeyValueMap> fromLf = r.list;
    const int lfChecksum = r.checksum;
    ASSERT_EQ(0, r.Load(crlf));
    ASSERT_EQ(fromLf, r.list);
    EXPECT_EQ("stream_1", ValueOr(r.Section(1), CAP_SECTION_NAME_KEY));
    EXPECT_NE(lfChecksum, r.checksum);  // the raw bytes differ
}

TEST(CapFileLoad, HeaderWithTrailingTextIsAnotherName)
{
    Reader r;
    EXPECT_EQ(-1, r.Load("[A*B] old\n\tk = v\n"));
    EXPECT_EQ(0, r.Load("[A*B] old\n\tk = v\n", "A*B old"));
}

// Expansion: the first section of the block after LoadConfDesc with expansion.
TEST(CapFileExpand, PerCodecKeysAndDefaults)
{
    struct Case {
        const char* body;
        const char* key;
        const char* value;  // "<absent>" for a key that must not exist
    } const cases[] = {
        {"resolutions[h264, mjpeg] = 1280x720,640x480\n", "resolutions_mjpeg", "1280x720,640x480"},
        {"resolutions[h264, mjpeg] = 1280x720,640x480\n", "resolutions_h264", "1280x720,640x480"},
        {"fps[h264]_[1280x720,640x480] = 1-30\n", "fps_h264_[1280x720,640x480]", "1-30"},
        {"cbr_list[h264,h265]_reso[1920x1080]_fps[30] = 8192,4096\n",
         "cbr_list_h265_reso[1920x1080]_fps[30]", "8192,4096"},
        {"resolutions[h264]_x = 640x480\n", "resolutions_h264", "640x480"},
        {"resolutions_h264 = 640x480\n" "fps_h264_[1280x720] = 1-30\n", "default_fps_h264_[1280x720]", "15"},
        {"cbr_list_reso[1920x1080] = 1\n", "cbr_list__reso[1920x1080]", "<absent>"},
        {"resolutions_h264 = keep\nresolutions[h264] = other\n", "resolutions_h264", "keep"},
        {"smart_bitrate_control[h264] = vbr\n", "bitrate_control_h264", "vbr"},
        {"resolutions_h264 = 1920x1080,800x600,640x480\n", "default_resolution_h264", "640x480"},
        {"resolutions_h264 = 320x240,960x720\n", "default_resolution_h264", "320x240"},
        {"resolutions_h264 = 1080P VGA\n", "default_resolution_h264", "VGA"},
        {"resolutions_h264 = ,,1280x720,, 2560x1440\n", "default_resolution_h264", "1280x720"},
        {"resolutions_h264 = \n", "default_resolution_h264", "<absent>"},
        {"resolutions_h264 = 640x480\nfps_h264_640x480 = 30-10,x,,5\n", "default_fps_h264_[640x480]", "5"},
        {"resolutions_h264 = 640x480\n" "fps_h264_640x480 = 1-30\n", "default_fps_h264_[640x480]", "15"},
        {"resolutions_h264 = 640x480\n" "fps_h264_640x480 = 10,20\n", "default_fps_h264_[640x480]", "10"},
        {"resolutions_h264 = 640x480\n" "fps_h264_640x480 = 25,30\n", "default_fps_h264_[640x480]", "25"},
        {"resolutions_h264 = 640x480\n" "fps_h264_640x480 = 500\n", "default_fps_h264_[640x480]", "<absent>"},
        {"resolutions_h264 = 640x480\n" "fps_h264_640x480 = 1-30\ndefault_fps_h264_640x480 = 30\n", "default_fps_h264_[640x480]", "<absent>"},
        {"resolutions_h264 = 640x480\n" "smart_bitrate_control_h264 = vbr,cbr\ndefault_vbr_quality_h264 = 3\n", "default_vbr_quality_h264", "5"},
        {"resolutions_h264 = 640x480\n" "bitrate_control_h264 = cbr,vbr\n", "default_bitrate_control_h264", "vbr"},
        {"resolutions_h264 = 640x480\n" "bitrate_control_h264 = cbr,vbr\n", "default_vbr_quality_h264", "5"},
        {"resolutions_h264 = 640x480\n" "bitrate_control_h264 = vbr\ndefault_image_quality = 2\n", "default_vbr_quality_h264", "<absent>"},
        {"resolutions_h264 = 640x480\n" "bitrate_control_h264 = smart\nsmart_bitrate_control = cbr\n", "smart_bitrate_control_h264", "cbr"},
        {"resolutions_h264 = 640x480\n" "bitrate_control_h264 = smart\nsmart_bitrate_control = cbr\n", "default_smart_bitrate_control_h264", "cbr"},
        {"api = x\n", "bitrate_control_", ""},
        {"api = x\n", "bitrate_control_smart_265", ""},
        {"audio_format = AAC,G711,foo\n", "audio_format", "G711,AAC"},
        {"audio_format = AAC,G711,foo\n", "default_audio_format", "G711"},
        {"api = x\n", "channel_list", "1"},
        {"api = x\n", "default_channel", "1"},
        {"channel_list = 3,4\n", "default_channel", "3"},
        {"video_mode_list = quad\n", "default_video_mode", "quad"},
        {"h264 = rtsp\n", "default_rec_stream_h264", "1"},
        {"h264 = rtsp\ndefault_live_stream_h264 = 2\n", "default_live_stream_h264", "2"},
        {"h264 = rtsp,http\nfield_of_view = \n", "default_field_of_view_h264", "rtsp"},
        {"h264 = rtsp\nfield_of_view = wide,tele\n", "default_field_of_view_h264", "wide"},
        {"rtsp_protocol = tcp,auto_udp,udp\n", "default_rtsp_protocol", "auto_udp"},
        {"rtsp_protocol = tcp,udp\n", "default_rtsp_protocol", "tcp"},
        {"osd_format = a,b\n", "default_osd_format", "a"},
        {"exposure_mode = m\n", "default_exposure_mode", "m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Reader r;
        std::string body;
        // Every line of the case body as a tab-indented key line of an unnamed section.
        for (const std::string& line : {std::string(c.body)}) {
            size_t start = 0;
            while (start < line.size()) {
                const size_t end = line.find('\n', start);
                body += "\t" + line.substr(start, end - start + 1);
                start = end + 1;
            }
        }
        ASSERT_EQ(0, r.Load("[A*B]\n" + body, "A*B", true));
        EXPECT_EQ(c.value, ValueOr(r.Section(0), c.key));
    }
}

TEST(CapFileExpand, FirmwareSectionsGetNoChannelListButOtherDefaults)
{
    Reader r;
    ASSERT_EQ(0, r.Load("[A*B]\n{BasicSettings}\n\tapi = x\n{2.0::BasicSettings}\n\tchannel_list = 5,6\n"
                        "{1.0::BasicSettings}\n\tpreset = 1\n{stream_1}\n\tpreset = 2\n",
                        "A*B", true));
    EXPECT_EQ("1", ValueOr(r.Section(0), "channel_list"));
    EXPECT_EQ("5", ValueOr(r.Section(1), "default_channel"));
    EXPECT_EQ("<absent>", ValueOr(r.Section(2), "channel_list"));
    EXPECT_EQ("<absent>", ValueOr(r.Section(3), "channel_list"));  // not a BasicSettings section
}

}  // namespace
