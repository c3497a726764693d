// Every id of the DeviceCap and StreamCap function tables, called through its delegate with the
// exact signature of the table, against the AC-Q fixture model.
#include <gtest/gtest.h>

#include <set>

#include "cap_fixturepack.h"
#include "capmodel/devicecap_functable.h"

namespace {

using captest::FixturePack;
using captest::LoadCamera;
using IntList = std::list<int>;
using StrList = std::list<std::string>;
using StrMap = std::map<std::string, std::string>;
using IntPair = std::pair<int, int>;

std::set<int> g_Seen;

// Calls one id with the signature R(A...); a missing id or another signature fails the test.
template <typename R, typename... A, typename... C>
R Call(const MemFuncTable* table, int id, DPObjectBase* obj, C&&... args)
{
    g_Seen.insert(id);
    MemFuncInterface<R, A...>* iface = CastMemFunc<R, A...>(FindMemFunc(table, id));
    if (!iface) {
        ADD_FAILURE() << "id " << id << " is missing or has another signature";
        return R();
    }
    return iface->Invoke(obj, std::forward<C>(args)...);
}

std::set<int> KeysOf(const MemFuncTable* table)
{
    std::set<int> keys;
    for (const auto& kv : *table) {
        keys.insert(kv.first);
    }
    return keys;
}

TEST(CapFuncTable, TablesHoldExactlyTheirIds)
{
    std::set<int> device;
    for (int id = 1; id <= 145; ++id) {
        if (id != 54 && id != 83) {
            device.insert(id);
        }
    }
    EXPECT_EQ(device, KeysOf(DeviceCapFuncTable()));
    EXPECT_EQ(143u, DeviceCapFuncTable()->size());
    std::set<int> stream;
    for (int id = 0; id <= 37; ++id) {
        if (id != 14 && id != 15 && id != 18) {
            stream.insert(id);
        }
    }
    EXPECT_EQ(stream, KeysOf(StreamCapFuncTable()));
    EXPECT_EQ(nullptr, FindMemFunc(DeviceCapFuncTable(), 54));
    EXPECT_EQ(nullptr, FindMemFunc(StreamCapFuncTable(), 18));
}

TEST(CapFuncTable, EveryDeviceCapIdAnswers)
{
    FixturePack pack;
    DeviceCap cap = LoadCamera("Acme", "AC-Q");
    DPObjectBase* o = &cap;
    const MemFuncTable* t = DeviceCapFuncTable();
    g_Seen.clear();

    EXPECT_EQ("Acme", (Call<std::string>(t, 1, o)));
    EXPECT_EQ("AC-Q", (Call<std::string>(t, 2, o)));
    EXPECT_EQ("onvif", (Call<std::string>(t, 3, o)));
    EXPECT_EQ((StrList{"1", "2"}), (Call<StrList>(t, 4, o)));
    EXPECT_EQ((StrList{"a1", "a2"}), (Call<StrList>(t, 5, o)));
    EXPECT_EQ((StrList{"1920x1080", "640x480"}), (Call<StrList, int>(t, 6, o, 3)));
    EXPECT_EQ((StrList{"1", "2", "3", "4", "5"}), (Call<StrList>(t, 7, o)));
    EXPECT_EQ((IntList{1, 2, 3, 4, 5}), (Call<IntList, int, std::string>(t, 8, o, 3, std::string("1920x1080"))));
    EXPECT_EQ((StrList{"ntp1", "ntp2"}), (Call<StrList>(t, 9, o)));
    EXPECT_EQ((IntList{0, 90, 180}), (Call<IntList>(t, 10, o)));
    EXPECT_EQ((StrList{"ec1", "ec2"}), (Call<StrList>(t, 11, o)));
    EXPECT_EQ((StrList{"em1", "em2"}), (Call<StrList>(t, 12, o)));
    EXPECT_EQ((StrList{"of1", "of2"}), (Call<StrList>(t, 13, o)));
    EXPECT_EQ((StrList{"op1", "op2"}), (Call<StrList>(t, 14, o)));
    EXPECT_EQ("2", (Call<std::string>(t, 15, o)));
    EXPECT_EQ("user1", (Call<std::string>(t, 16, o)));
    EXPECT_EQ("pass1", (Call<std::string>(t, 17, o)));
    EXPECT_EQ("ec2", (Call<std::string>(t, 18, o)));
    EXPECT_EQ("em2", (Call<std::string>(t, 19, o)));
    EXPECT_EQ("of2", (Call<std::string>(t, 20, o)));
    EXPECT_EQ("op2", (Call<std::string>(t, 21, o)));
    EXPECT_EQ(0x15u, (Call<unsigned int>(t, 22, o)));
    EXPECT_EQ(0xEu, (Call<unsigned int>(t, 23, o)));
    EXPECT_EQ(0x3u, (Call<unsigned int, int>(t, 24, o, 3)));
    EXPECT_EQ(0xB4Fu, (Call<unsigned int>(t, 25, o)));
    EXPECT_EQ(3, (Call<int>(t, 26, o)));
    EXPECT_EQ(4, (Call<int>(t, 27, o)));
    EXPECT_EQ(2, (Call<int, int>(t, 28, o, 3)));
    EXPECT_EQ(0x4u, (Call<unsigned int>(t, 29, o)));
    EXPECT_EQ(0x10u, (Call<unsigned int>(t, 30, o)));
    EXPECT_EQ(0x5u, (Call<unsigned int>(t, 31, o)));
    EXPECT_EQ(2, (Call<int>(t, 32, o)));
    EXPECT_EQ(0, (Call<int>(t, 33, o)));
    EXPECT_EQ(CAM_CATEGORY_PTZ, (Call<int>(t, 34, o)));
    EXPECT_EQ(3, (Call<int>(t, 35, o)));
    EXPECT_EQ(11, (Call<int>(t, 36, o)));
    EXPECT_EQ(7, (Call<int>(t, 37, o)));
    EXPECT_TRUE((Call<bool>(t, 38, o)));
    EXPECT_TRUE((Call<bool>(t, 39, o)));
    EXPECT_TRUE((Call<bool>(t, 40, o)));
    EXPECT_TRUE((Call<bool>(t, 41, o)));
    EXPECT_TRUE((Call<bool>(t, 42, o)));
    EXPECT_FALSE((Call<bool>(t, 43, o)));
    EXPECT_TRUE((Call<bool>(t, 44, o)));
    EXPECT_TRUE((Call<bool>(t, 45, o)));
    EXPECT_TRUE((Call<bool>(t, 46, o)));
    EXPECT_TRUE((Call<bool>(t, 47, o)));
    EXPECT_EQ(4, (Call<int>(t, 48, o)));
    EXPECT_EQ(9, (Call<int>(t, 49, o)));
    EXPECT_TRUE((Call<bool>(t, 50, o)));
    EXPECT_EQ((StrList{"wide", "tele"}), (Call<StrList>(t, 51, o)));
    EXPECT_EQ("wide", (Call<std::string, int>(t, 52, o, 3)));
    EXPECT_EQ(3, (Call<int>(t, 53, o)));
    const std::list<DPObjectBase*> streams = Call<std::list<DPObjectBase*>>(t, 55, o);
    ASSERT_EQ(2u, streams.size());
    EXPECT_EQ(0x5u, (Call<unsigned int>(t, 56, o)));
    EXPECT_EQ(2, (Call<int, int>(t, 57, o, 3)));
    EXPECT_EQ(3, (Call<int, int>(t, 58, o, 3)));
    EXPECT_EQ(1, (Call<int, int>(t, 57, o, 1)));  // filled in by default
    EXPECT_EQ(0x20u, (Call<unsigned int>(t, 59, o)));
    EXPECT_EQ(0x3u, (Call<unsigned int>(t, 60, o)));
    EXPECT_EQ(4, (Call<int>(t, 61, o)));
    EXPECT_EQ(cap.GetCapChecksum(), (Call<int>(t, 62, o)));
    EXPECT_NE(-1, cap.GetCapChecksum());
    EXPECT_TRUE((Call<bool>(t, 63, o)));
    EXPECT_EQ("Original View 1",
              (Call<std::string, const std::string&, const std::string&>(t, 64, o, std::string("Original View 1"), std::string("wide"))));
    EXPECT_EQ("wide", (Call<std::string, const std::string&, const std::string&>(t, 64, o, std::string("ch2"), std::string("wide"))));
    EXPECT_EQ(3, (Call<int>(t, 65, o)));
    StrMap selectors{{"tvStd", "1"}, {"fov", "wide"}, {"stmNo", "1"}, {"mountType", "1"}};
    EXPECT_EQ(streams.front(), (Call<DPObjectBase*, StrMap&>(t, 66, o, selectors)));
    StrMap none;
    EXPECT_EQ(nullptr, (Call<DPObjectBase*, StrMap&>(t, 66, o, none)));
    EXPECT_EQ(5, (Call<int>(t, 67, o)));
    EXPECT_EQ((IntList{2, 4, 0}), (Call<IntList>(t, 68, o)));
    EXPECT_EQ((IntList{10, 20}), (Call<IntList>(t, 69, o)));
    EXPECT_EQ(20, (Call<int>(t, 70, o)));
    EXPECT_EQ((IntList{1, 2}), (Call<IntList>(t, 71, o)));
    EXPECT_EQ(2, (Call<int>(t, 72, o)));
    EXPECT_EQ((IntList{3, 4}), (Call<IntList>(t, 73, o)));
    EXPECT_EQ(4, (Call<int>(t, 74, o)));
    EXPECT_EQ(2, (Call<int>(t, 75, o)));
    EXPECT_TRUE((Call<bool, int>(t, 76, o, 21)));
    EXPECT_FALSE((Call<bool, int>(t, 76, o, 24)));
    EXPECT_EQ((IntList{2}), (Call<IntList>(t, 77, o)));
    EXPECT_EQ(2, (Call<int>(t, 78, o)));
    EXPECT_EQ(IntPair(1, 8), (Call<IntPair>(t, 79, o)));
    EXPECT_EQ(IntPair(2, 6), (Call<IntPair>(t, 80, o)));
    const CAM_CAP_AUDIO_OUT_FORMAT out = Call<CAM_CAP_AUDIO_OUT_FORMAT, int>(t, 81, o, 0);
    EXPECT_EQ("PCM-LE", out.strFormat);
    EXPECT_EQ(16000, out.nSampleRate);
    EXPECT_EQ("pcm_s16le", out.strEncoder);
    EXPECT_EQ(2, (Call<int>(t, 82, o)));
    EXPECT_EQ(0x5u, (Call<unsigned int, int>(t, 84, o, 1)));
    EXPECT_EQ((IntList{1, 2}), (Call<IntList, int>(t, 85, o, 1)));
    EXPECT_EQ(IntPair(10, 30), (Call<IntPair, int, int>(t, 86, o, 3, 6)));
    EXPECT_TRUE((Call<bool, int, int>(t, 87, o, 1, 7)));
    EXPECT_EQ(6, (Call<int>(t, 88, o)));
    EXPECT_EQ((IntList{3, 1}), (Call<IntList>(t, 89, o)));
    EXPECT_TRUE((Call<StrMap, const std::string&>(t, 90, o, std::string("1920x1080"))).empty());
    EXPECT_TRUE((Call<bool, const std::string&>(t, 91, o, std::string("QUIRK_A"))));
    EXPECT_EQ(0, (Call<int>(t, 92, o)));
    const OnvifServiceEnt ent = Call<OnvifServiceEnt>(t, 93, o);
    EXPECT_EQ("http://192.0.2.40/onvif/device_service", ent.strDevice);
    EXPECT_EQ("http://192.0.2.40/onvif/media2", ent.strMedia2);
    EXPECT_EQ("", ent.strPtz);
    const OnvifVersion version = Call<OnvifVersion>(t, 94, o);
    EXPECT_EQ("2", version.strMajor);
    EXPECT_EQ("60", version.strMinor);
    EXPECT_EQ("vsc", (Call<std::string>(t, 95, o)));
    EXPECT_EQ("md", (Call<std::string>(t, 96, o)));
    EXPECT_EQ("di", (Call<std::string>(t, 97, o)));
    EXPECT_EQ("td", (Call<std::string>(t, 98, o)));
    EXPECT_EQ("ad", (Call<std::string>(t, 99, o)));
    EXPECT_EQ("ns", (Call<std::string>(t, 100, o)));
    EXPECT_TRUE((Call<bool>(t, 101, o)));
    EXPECT_EQ(0, (Call<int>(t, 103, o)));
    EXPECT_EQ(0x9u, (Call<unsigned int>(t, 104, o)));
    EXPECT_EQ("zipstream-high", (Call<std::string>(t, 105, o)));
    bool blList = true;
    EXPECT_EQ((IntList{1, 60}), (Call<IntList, bool&>(t, 106, o, blList)));
    EXPECT_FALSE(blList);
    EXPECT_EQ((std::map<int, int>{{1, 2}, {3, 22}, {4, 15}}), (Call<std::map<int, int>>(t, 107, o)));
    EXPECT_EQ(KEY_FRAME_TYPE_SECOND, (Call<KEY_FRAME_TYPE>(t, 108, o)));
    EXPECT_TRUE((Call<bool>(t, 109, o)));
    EXPECT_EQ(86400, (Call<int>(t, 110, o)));
    EXPECT_TRUE((Call<bool>(t, 111, o)));
    EXPECT_EQ("ch9", (Call<std::string>(t, 112, o)));
    EXPECT_EQ(PTZ_SPEED_CONFIG_SPEED_SET, (Call<PTZ_SPEED_CONFIG>(t, 113, o)));
    EXPECT_TRUE((Call<std::list<StrMap>>(t, 114, o)).empty());
    EXPECT_TRUE((Call<bool, int>(t, 115, o, 6)));  // bool(int); an int(int) caller gets 1 too
    EXPECT_EQ(1, (Call<int, int>(t, 115, o, 6)));
    EXPECT_FALSE((Call<bool, int>(t, 115, o, 1)));
    EXPECT_EQ(0, (Call<int, int>(t, 115, nullptr, 6)));
    EXPECT_EQ((IntList{16, 0}), (Call<IntList, int>(t, 116, o, 1)));
    EXPECT_EQ((StrList{"1.0", "2.0"}), (Call<StrList>(t, 117, o)));
    EXPECT_EQ((StrList{"zipstream-high", "disable"}), (Call<StrList>(t, 118, o)));
    EXPECT_FALSE((Call<bool>(t, 119, o)));
    EXPECT_EQ("hint", (Call<std::string>(t, 120, o)));
    EXPECT_EQ((IntList{1, 2, 3}), (Call<IntList>(t, 121, o)));
    EXPECT_EQ(1, (Call<int>(t, 122, o)));
    EXPECT_TRUE((Call<bool>(t, 123, o)));
    EXPECT_EQ("do", (Call<std::string>(t, 124, o)));
    EXPECT_EQ("8080", (Call<std::string>(t, 125, o)));
    const CamCapItemData gain = Call<CamCapItemData, int>(t, 126, o, 0);
    EXPECT_EQ(2, gain.nType);
    EXPECT_EQ(100, gain.nMax);
    EXPECT_EQ("dB", gain.jsonExtra["unit"].asString());
    EXPECT_EQ("quad", (Call<std::string>(t, 127, o)));
    EXPECT_EQ((StrList{"quad", "single"}), (Call<StrList>(t, 128, o)));
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", (Call<std::string, const std::string&, bool>(t, 129, o, std::string("abc"), true)));
    EXPECT_EQ(0x3u, (Call<unsigned int>(t, 130, o)));
    EXPECT_EQ(EXTRA_DATA_SRC_STREAMING, (Call<EXTRA_DATA_SRC>(t, 131, o)));
    int a = -1, b = -1;
    EXPECT_TRUE((Call<bool, const std::string&, int&, int&>(t, 132, o, std::string("PAIR"), a, b)));
    EXPECT_EQ(4, a);
    EXPECT_EQ(9, b);
    EXPECT_FALSE((Call<bool, const std::string&, int&, int&>(t, 132, o, std::string("NONE"), a, b)));
    EXPECT_EQ(0u, (Call<unsigned int>(t, 133, o)));  // not an intercom
    EXPECT_EQ(FRAME_TIME_CORRECTION_CURR_TIME, (Call<FRAME_TIME_CORRECTION>(t, 134, o)));
    EXPECT_EQ(IntPair(1, 7), (Call<IntPair>(t, 135, o)));
    EXPECT_EQ(2, (Call<int>(t, 136, o)));
    EXPECT_EQ(6, (Call<int>(t, 137, o)));
    EXPECT_EQ((IntList{1, 10}), (Call<IntList>(t, 138, o)));
    const Json::Value control = Call<Json::Value>(t, 139, o);
    EXPECT_EQ("5", control["zoom_interval"].asString());
    EXPECT_EQ(3u, control.size());
    EXPECT_EQ((IntList{5, 60}), (Call<IntList>(t, 140, o)));
    EXPECT_EQ((StrList{"ir", "white"}), (Call<StrList>(t, 141, o)));
    EXPECT_EQ((StrList{"motion"}), (Call<StrList>(t, 142, o)));
    EXPECT_EQ((IntList{5, 300}), (Call<IntList>(t, 143, o)));
    EXPECT_EQ((IntList{0, 100}), (Call<IntList>(t, 144, o)));
    EXPECT_EQ((std::list<IntList>{{1, 3}}), (Call<std::list<IntList>>(t, 145, o)));

    // Load through the table, last: it replaces the capability.
    Json::Value options(Json::objectValue);
    options["vendor"] = "Acme";
    options["model"] = "AC-100";
    EXPECT_EQ(0, (Call<int, int, Json::Value, std::string>(t, 102, o, 1, options, std::string())));
    EXPECT_EQ("acmev2", cap.GetAPIName());

    EXPECT_EQ(KeysOf(t), g_Seen);
}

TEST(CapFuncTable, EveryStreamCapIdAnswers)
{
    FixturePack pack;
    const DeviceCap cap = LoadCamera("Acme", "AC-Q");
    const std::list<DPObjectBase*> streams = cap.GetStmCapList();
    ASSERT_EQ(2u, streams.size());
    DPObjectBase* o = streams.front();
    const MemFuncTable* t = StreamCapFuncTable();
    g_Seen.clear();

    EXPECT_FALSE((Call<bool>(t, 0, o)));
    EXPECT_EQ(1, (Call<int>(t, 1, o)));
    EXPECT_EQ("wide", (Call<std::string>(t, 2, o)));
    EXPECT_EQ(1, (Call<int>(t, 3, o)));
    EXPECT_EQ((StrList{"1280x720", "1920x1080"}), (Call<StrList, int>(t, 4, o, 3)));
    EXPECT_EQ("1920x1080", (Call<std::string, int>(t, 5, o, 3)));
    EXPECT_EQ(25u, (Call<IntList, int, std::string>(t, 6, o, 3, std::string("1920x1080"))).size());
    EXPECT_EQ("20", (Call<std::string, int, std::string>(t, 7, o, 3, std::string("1920x1080"))));
    EXPECT_EQ((StrList{"1", "2", "3", "4", "5"}), (Call<StrList>(t, 8, o)));
    EXPECT_EQ("", (Call<std::string>(t, 9, o)));
    EXPECT_EQ(0x3u, (Call<unsigned int, int>(t, 10, o, 3)));
    EXPECT_EQ(2, (Call<int, int>(t, 11, o, 3)));
    EXPECT_EQ((StrList{"1", "3", "5"}), (Call<StrList, int>(t, 12, o, 3)));
    EXPECT_EQ("3", (Call<std::string, int>(t, 13, o, 3)));
    const std::list<CAM_CAP_CBR_INFO> cbr = Call<std::list<CAM_CAP_CBR_INFO>, int, bool>(t, 16, o, 3, false);
    ASSERT_EQ(1u, cbr.size());
    EXPECT_EQ(3, cbr.front().vdoType);
    EXPECT_EQ((StrList{"1024", "4096"}), cbr.front().bitrates);
    EXPECT_EQ((StrList{"1920x1080"}), cbr.front().resos);
    EXPECT_EQ((StrList{"1", "15"}), cbr.front().fpses);
    EXPECT_EQ(4096, (Call<int, int, std::string>(t, 17, o, 3, std::string("1920x1080"))));
    EXPECT_EQ((std::set<int>{MOUNT_TYPE_WALL}), (Call<std::set<int>>(t, 19, o)));
    EXPECT_EQ("", (Call<std::string>(t, 20, o)));
    EXPECT_EQ(0x34Bu, (Call<unsigned int>(t, 21, o)));
    EXPECT_EQ(0x1u, (Call<unsigned int>(t, 22, o)));
    EXPECT_EQ(12, (Call<int>(t, 23, o)));
    EXPECT_EQ(4, (Call<int>(t, 24, o)));
    EXPECT_EQ(4, (Call<int>(t, 25, o)));
    EXPECT_TRUE((Call<bool>(t, 26, o)));
    EXPECT_EQ(0, (Call<int>(t, 27, o)));
    Json::Value rules(Json::objectValue);
    rules["keep"] = 1;
    Call<void, Json::Value&>(t, 28, o, rules);
    EXPECT_EQ(1, rules["keep"].asInt());
    ASSERT_EQ(7u, rules["ruleResoInfoList"].size());
    const Json::Value& h264 = rules["ruleResoInfoList"][2];
    EXPECT_EQ("H.264", h264["vt"].asString());
    EXPECT_EQ(1, h264["streamNo"].asInt());
    EXPECT_EQ("1920x1080", h264["list"][0]["constraint"].asString());
    EXPECT_EQ("(stream_2.reso!==1920x1080)", h264["list"][0]["execution"].asString());
    EXPECT_EQ(-1, rules["ruleResoInfoList"][0]["streamNo"].asInt());
    EXPECT_EQ(7u, rules["ruleCbrInfoList"].size());
    const std::list<CAM_CAP_CBR_INFO> avg = Call<std::list<CAM_CAP_CBR_INFO>, int, bool>(t, 29, o, 3, true);
    ASSERT_EQ(1u, avg.size());
    EXPECT_EQ((StrList{"3000"}), avg.front().bitrates);
    EXPECT_EQ(0, (Call<int, int, std::string>(t, 30, o, 3, std::string("1920x1080"))));
    EXPECT_EQ(0x2u, (Call<unsigned int, int>(t, 31, o, 3)));
    EXPECT_EQ(2, (Call<int, int>(t, 32, o, 3)));
    EXPECT_EQ("", (Call<std::string>(t, 33, o)));
    EXPECT_EQ(3, (Call<int>(t, 34, o)));
    EXPECT_EQ(IntPair(9, 1), (Call<IntPair>(t, 35, o)));
    EXPECT_EQ("ntsc,stream_1,wide", (Call<std::string>(t, 36, o)));
    EXPECT_EQ("1920x1080", (Call<std::string>(t, 37, o)));

    EXPECT_EQ(KeysOf(t), g_Seen);
}

TEST(CapFuncTable, NullOrForeignObjectsGiveDefaults)
{
    FixturePack pack;
    DeviceCap cap = LoadCamera("Acme", "AC-Q");
    StreamCap* stm = cap.GetStmCap(1, "wide", 1, "", 1, "");
    ASSERT_NE(nullptr, stm);
    const MemFuncTable* dt = DeviceCapFuncTable();
    const MemFuncTable* st = StreamCapFuncTable();

    EXPECT_EQ("", (Call<std::string>(dt, 1, stm)));
    EXPECT_EQ("", (Call<std::string>(dt, 1, nullptr)));
    EXPECT_EQ(0, (Call<int>(st, 3, &cap)));
    EXPECT_TRUE((Call<std::list<DPObjectBase*>>(dt, 55, nullptr)).empty());
    StrMap selectors;
    EXPECT_EQ(nullptr, (Call<DPObjectBase*, StrMap&>(dt, 66, nullptr, selectors)));
    const OnvifVersion version = Call<OnvifVersion>(dt, 94, nullptr);
    EXPECT_EQ("", version.strMajor);
    EXPECT_EQ("", version.strMinor);
    EXPECT_EQ(0, (Call<int, int, Json::Value, std::string>(dt, 102, stm, 1, Json::Value(), std::string())));
    // A pointer of id 55 given to a DeviceCap delegate yields the default as well.
    EXPECT_EQ(0x0u, (Call<unsigned int>(dt, 25, cap.GetStmCapList().front())));
    // Another signature for an id finds no interface.
    EXPECT_EQ(nullptr, (CastMemFunc<int>(FindMemFunc(dt, 1))));
}

}  // namespace
