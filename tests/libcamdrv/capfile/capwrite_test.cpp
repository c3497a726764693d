#include <gtest/gtest.h>

#include <dirent.h>

#include <list>
#include <string>

#include "capfile/capwrite.h"
#include "logcapture.h"
#include "tempdir.h"

namespace {

const std::string kCapDir = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo";

KeyValueMap Section(const std::string& name, std::initializer_list<KeyValueMap::value_type> kv)
{
    KeyValueMap map(kv);
    map[CAP_SECTION_NAME_KEY] = name;
    return map;
}

size_t EntriesIn(const std::string& dir)
{
    size_t n = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            n += std::string(e->d_name) != "." && std::string(e->d_name) != "..";
        }
        closedir(d);
    }
    return n;
}

class CapWriteTest : public ::testing::Test {
protected:
    void SetUp() override { m_Dir.WriteFile(kCapDir + "/.keep", ""); }
    std::string Path(const std::string& name) const { return kCapDir + "/" + name; }
    owtest::TempDir m_Dir;
};

TEST_F(CapWriteTest, BasicSettingsKeysInFixedOrderThenTheRest)
{
    std::list<KeyValueMap> list = {
        Section("BasicSettings", {{"model", "M1"}, {"vendor", "V"}, {"api", "x"}, {"zzz", "1"},
                                  {"aaa", "2"}})};
    ASSERT_EQ(0, WriteCapFile(Path("f"), "Ven", "Mod", list));
    EXPECT_EQ("[Ven*Mod]\n{BasicSettings}\n\tapi = x\n\tvendor = V\n\tmodel = M1\n\taaa = 2\n"
              "\tzzz = 1\n",
              m_Dir.ReadFile(Path("f")));
}

TEST_F(CapWriteTest, StreamSectionOrder)
{
    std::list<KeyValueMap> list = {
        Section("Stream1", {{"fps_h264_1280x720", "1-30"}, {"fps_h264_1920x1080", "1-25"},
                            {"default_fps_h264_1920x1080", "25"}, {"resolutions_h264", "a"},
                            {"cbr_range_h265", "c"}, {"bitrate_control_mjpeg", "b"},
                            {"fps_mpeg4_640x480", "m"}})};
    KeyValueMap unnamed = {{"resolutions_mjpeg", "r"}, {"avg_bitrate_range_h264", "g"}};
    list.push_back(unnamed);
    ASSERT_EQ(0, WriteCapFile(Path("f"), "V", "M", list));
    EXPECT_EQ("[V*M]\n{Stream1}\n"
              "\tresolutions_h264 = a\n\tfps_h264_1280x720 = 1-30\n\tbitrate_control_mjpeg = b\n"
              "\tcbr_range_h265 = c\n\tdefault_fps_h264_1920x1080 = 25\n"
              "\tfps_h264_1920x1080 = 1-25\n\tfps_mpeg4_640x480 = m\n"
              "{}\n\tresolutions_mjpeg = r\n\tavg_bitrate_range_h264 = g\n",
              m_Dir.ReadFile(Path("f")));
    EXPECT_EQ(2u, list.size());  // the caller's list is not consumed
}

TEST_F(CapWriteTest, EmptyListAndMissingFolder)
{
    std::list<KeyValueMap> list;
    ASSERT_EQ(0, WriteCapFile(Path("f"), "V", "M", list));
    EXPECT_EQ("[V*M]\n", m_Dir.ReadFile(Path("f")));

    owtest::LogCapture log;
    EXPECT_EQ(-1, WriteCapFile(kCapDir + "/missing/f", "V", "M", list));
    EXPECT_EQ(1u, log.Records().size());
    EXPECT_TRUE(log.Contains("Failed to open " + kCapDir + "/missing/f."));
    EXPECT_EQ(-1, CreateRemoteCamCapFileWithData(list, "V", "M", kCapDir + "/missing/f"));
}

TEST_F(CapWriteTest, FailedWriteIsReportedAndLeavesNoTemporaryFile)
{
    m_Dir.WriteFile(Path("taken/inner"), "x");  // the target is a folder: rename fails
    std::list<KeyValueMap> list = {Section("BasicSettings", {{"api", "x"}})};
    owtest::LogCapture log;
    EXPECT_EQ(-1, WriteCapFile(Path("taken"), "V", "M", list));
    EXPECT_TRUE(log.Contains("Failed to write"));
    EXPECT_EQ(2u, EntriesIn(m_Dir.Under(kCapDir)));  // .keep and the folder only
}

TEST_F(CapWriteTest, ReplacesAnExistingFileWhole)
{
    m_Dir.WriteFile(Path("f"), std::string(10000, 'x'));
    std::list<KeyValueMap> list = {Section("BasicSettings", {{"api", "x"}})};
    ASSERT_EQ(0, WriteCapFile(Path("f"), "V", "M", list));
    EXPECT_EQ("[V*M]\n{BasicSettings}\n\tapi = x\n", m_Dir.ReadFile(Path("f")));
    EXPECT_EQ(2u, EntriesIn(m_Dir.Under(kCapDir)));
}

TEST_F(CapWriteTest, DeviceTextsCannotAddSectionsOrKeys)
{
    std::list<KeyValueMap> list = {
        Section("BasicSettings",
                {{"api", "x"}, {"model", "M\n{Injected}\n\tapi = evil"},
                 {"firmware", "1.0\r\n[V*M]"}, {"key\n\tother", " v "}, {"tab", "a\tb"}})};
    ASSERT_EQ(0, WriteCapFile(Path("f"), "V", "M", list));
    EXPECT_EQ("[V*M]\n{BasicSettings}\n\tapi = x\n\tmodel = M{Injected}\tapi = evil\n"
              "\tfirmware = 1.0[V*M]\n\tkey\tother =  v \n\ttab = a\tb\n",
              m_Dir.ReadFile(Path("f")));

    std::list<KeyValueMap> back;
    int checksum = 0;
    ASSERT_EQ(0, LoadConfDesc("V*M", Path("f"), back, checksum, false));
    ASSERT_EQ(1u, back.size());
    const KeyValueMap expected = {{CAP_SECTION_NAME_KEY, "BasicSettings"},
                                  {"api", "x"},
                                  {"model", "M{Injected}api = evil"},
                                  {"firmware", "1.0[V*M]"},
                                  {"keyother", "v"},
                                  {"tab", "ab"}};
    EXPECT_EQ(expected, back.front());

    // Names from a device cannot break the header or the section line either.
    std::list<KeyValueMap> named = {Section("S\n[X*Y]\n{T}", {{"k", "v"}})};
    ASSERT_EQ(0, WriteCapFile(Path("g"), "V\n[X*Y]", "M\r\n{s}", named));
    EXPECT_EQ("[V[X*Y]*M{s}]\n{S[X*Y]{T}}\n\tk = v\n", m_Dir.ReadFile(Path("g")));
}

TEST_F(CapWriteTest, JsonInterfaceRoundTrip)
{
    m_Dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Acme.conf",
                    "[Acme*AC-1]\n{}\n\tapi = acmev1\n\tmodel = AC-1\n\th264 = yes\n"
                    "{Stream1}\n\tresolutions_h264 = 1920x1080,1280x720\n"
                    "\tfps_h264_1920x1080 = 1-30\n");
    Json::Value options;
    options["vendor"] = "Acme";
    options["model"] = "AC-1";
    Json::Value out;
    GetCamCapJsonInterface(options, "", out);
    ASSERT_TRUE(out.isArray());
    ASSERT_GE(out.size(), 2u);

    CreateCapFileByJsonInterface(Path("json"), "Acme", "AC-1", out);
    std::list<KeyValueMap> back;
    int checksum = 0;
    ASSERT_EQ(0, LoadConfDesc("Acme*AC-1", Path("json"), back, checksum, false));
    ASSERT_EQ(out.size(), back.size());
    Json::ArrayIndex i = 0;
    for (const KeyValueMap& section : back) {
        const Json::Value& jsonSection = out[i++];
        EXPECT_EQ(jsonSection.size(), section.size());
        for (const auto& entry : section) {
            EXPECT_EQ(jsonSection[entry.first].asString(), entry.second) << entry.first;
        }
    }

    Json::Value appended(Json::arrayValue);
    appended.append("first");
    GetCamCapJsonInterface(options, "", appended);
    EXPECT_EQ(out.size() + 1, appended.size());

    Json::Value null;
    CreateCapFileByJsonInterface(Path("null"), "V", "M", null);
    EXPECT_EQ("[V*M]\n", m_Dir.ReadFile(Path("null")));
    Json::Value odd(Json::arrayValue);
    Json::Value oddSection;
    oddSection["n"] = Json::Value();
    oddSection["i"] = 5;
    oddSection["a"] = Json::Value(Json::arrayValue);
    odd.append(oddSection);
    CreateCapFileByJsonInterface(Path("odd"), "V", "M", odd);
    EXPECT_EQ("[V*M]\n{}\n\ta = \n\ti = 5\n\tn = \n", m_Dir.ReadFile(Path("odd")));
}

}  // namespace
