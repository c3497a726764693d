// The event plug-in as the recorder loads it: dlopen() of the built library by path, its three
// entry points found by their symbol names (and nothing else exported), detectors made for the
// recorder's objects and a capability and driver made by libcamdrv, driven through the
// detector function table and released. Run-time type tests cross four libraries here: the
// host, the plug-in, libcamdrv and the recorder's objects.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include <link.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "deviceapi/stmprofile.h"
#include "detfactoryparams.h"
#include "fakeclock.h"
#include "interface/memfunc.h"
#include "recorderhost/cammediator.h"
#include "recorderhost/eventbuf.h"
#include "recorderhost/streamfifo.h"
#include "fakedevice.h"
#include "fixturesdir.h"
#include "tempdir.h"
#include "wsserver.h"

#if !defined(CAMEVENT_SO_PATH) || !defined(CAMEVENT_TESTPLUGIN_SO_PATH) || !defined(CAMDRV_SO_PATH)
#error "CAMEVENT_SO_PATH, CAMEVENT_TESTPLUGIN_SO_PATH and CAMDRV_SO_PATH name the built libraries"
#endif

namespace {

using TableFn = std::map<int, MemFuncBase*>* (*)();
using FactoryFn = DPObjectBase* (*)(int, int, DetFactoryParams);
using ReleaseFn = void (*)(DPObjectBase*&);
using CapFactoryFn = DPObjectBase* (*)(std::string, std::string, std::string, std::string);
using NewDeviceAPIFactoryFn = DPObjectBase* (*)(int, int, const std::string&, int, const std::string&,
                                                const std::string&, const Json::Value&, const std::string&,
                                                const STM_PROFILE&, const std::string&);

const char* const kGetDetectorFuncTable = "_Z20GetDetectorFuncTablev";
const char* const kDetectFactory = "_Z13DetectFactoryii16DetFactoryParams";
const char* const kReleaseDetDPObj = "_Z15ReleaseDetDPObjRP12DPObjectBase";
const char* const kDeviceCapFactory =
    "_Z16DeviceCapFactoryNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_";
const char* const kReleaseCamCap = "_Z13ReleaseCamCapRP12DPObjectBase";
const char* const kNewDeviceAPIFactory =
    "_Z19NewDeviceAPIFactoryiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiS6_S6_RKN4Json5ValueES6_"
    "RK11STM_PROFILES6_";
const char* const kReleaseDeviceAPIFactory = "_Z23ReleaseDeviceAPIFactoryRP12DPObjectBase";

// The global functions and objects a shared library defines in its dynamic symbol table
// (weak template instances and unique objects left out).
std::set<std::string> ExportedNames(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    if (file.size() < sizeof(ElfW(Ehdr))) {
        return names;
    }
    const auto* ehdr = reinterpret_cast<const ElfW(Ehdr)*>(file.data());
    if (ehdr->e_shoff == 0 || ehdr->e_shoff + ehdr->e_shnum * sizeof(ElfW(Shdr)) > file.size()) {
        return names;
    }
    const auto* shdrs = reinterpret_cast<const ElfW(Shdr)*>(file.data() + ehdr->e_shoff);
    for (int i = 0; i < ehdr->e_shnum; ++i) {
        if (shdrs[i].sh_type != SHT_DYNSYM || shdrs[i].sh_link >= ehdr->e_shnum) {
            continue;
        }
        const ElfW(Shdr)& strtab = shdrs[shdrs[i].sh_link];
        const auto* syms = reinterpret_cast<const ElfW(Sym)*>(file.data() + shdrs[i].sh_offset);
        const size_t count = shdrs[i].sh_size / sizeof(ElfW(Sym));
        for (size_t s = 0; s < count; ++s) {
            const int bind = ELF64_ST_BIND(syms[s].st_info);  // same bits in the 32-bit form
            const int type = ELF64_ST_TYPE(syms[s].st_info);
            if (syms[s].st_shndx == SHN_UNDEF || bind != STB_GLOBAL || (type != STT_FUNC && type != STT_OBJECT)) {
                continue;
            }
            names.insert(file.data() + strtab.sh_offset + syms[s].st_name);
        }
    }
    return names;
}

class CamEventHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Drv = dlopen(CAMDRV_SO_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, m_Drv) << dlerror();
        m_Dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Testo.conf",
                        "[Testo*M-1]\n{BasicSettings}\n\tapi = onvif\n\tvendor = Testo\n\tmodel = M-1\n"
                        "\talarm_input = 2\n\th264 = rtsp\n"
                        "[Testo*M-CGI]\n{BasicSettings}\n\tapi = acti\n\tvendor = Testo\n\tmodel = M-CGI\n"
                        "[Testo*M-MP]\n{BasicSettings}\n\tapi = samsung\n\tvendor = Testo\n\tmodel = M-MP\n"
                        "[Testo*M-JPG]\n{BasicSettings}\n\tapi = basler\n\tvendor = Testo\n\tmodel = M-JPG\n"
                        "\tmjpeg = http\n"
                        "[Testo*M-WS]\n{BasicSettings}\n\tapi = hisharp\n\tvendor = Testo\n\tmodel = M-WS\n");
    }
    void TearDown() override
    {
        if (m_Handle) {
            dlclose(m_Handle);
        }
        if (m_Drv) {
            dlclose(m_Drv);
        }
    }
    void Load(const char* path)
    {
        m_Handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, m_Handle) << dlerror();
        m_Table = Sym<TableFn>(m_Handle, kGetDetectorFuncTable);
        m_Factory = Sym<FactoryFn>(m_Handle, kDetectFactory);
        m_Release = Sym<ReleaseFn>(m_Handle, kReleaseDetDPObj);
        ASSERT_TRUE(m_Table && m_Factory && m_Release);
    }
    template <typename Fn>
    static Fn Sym(void* handle, const char* mangled)
    {
        void* p = dlsym(handle, mangled);
        EXPECT_NE(nullptr, p) << mangled;
        return reinterpret_cast<Fn>(p);
    }
    template <typename R, typename... A, typename... Args>
    R Call(int id, DPObjectBase* obj, Args&&... args)
    {
        return InvokeMemFunc<R, A...>(m_Table(), id, obj, std::forward<Args>(args)...);
    }

    // The camera's capability and driver, made by libcamdrv.
    DPObjectBase* NewCap(const std::string& model = "M-1")
    {
        return Sym<CapFactoryFn>(m_Drv, kDeviceCapFactory)("Testo", model, "", "");
    }
    DPObjectBase* NewDriver(const std::string& model = "M-1")
    {
        Json::Value options(Json::objectValue);
        options["vendor"] = "Testo";
        options["model"] = model;
        STM_PROFILE profile;
        return Sym<NewDeviceAPIFactoryFn>(m_Drv, kNewDeviceAPIFactory)(1, 0, "127.0.0.1", 80, "admin", "pw",
                                                                       options, "", profile, "");
    }

    owtest::FakeClock m_Clock;
    owtest::TempDir m_Dir;
    void* m_Drv = nullptr;
    void* m_Handle = nullptr;
    TableFn m_Table = nullptr;
    FactoryFn m_Factory = nullptr;
    ReleaseFn m_Release = nullptr;
};

TEST_F(CamEventHost, ExportsExactlyTheThreeEntryPoints)
{
    EXPECT_EQ((std::set<std::string>{kDetectFactory, kGetDetectorFuncTable, kReleaseDetDPObj}),
              ExportedNames(CAMEVENT_SO_PATH));
}

// The plug-in as shipped: its table, the types it refuses, and objects that are no detector.
TEST_F(CamEventHost, ShippedPluginRefusesWhatIsNoDetector)
{
    Load(CAMEVENT_SO_PATH);
    std::map<int, MemFuncBase*>* table = m_Table();
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(table, m_Table());
    EXPECT_EQ(8u, table->size());

    DPObjectBase* cap = NewCap();
    DPObjectBase* driver = NewDriver();
    CamMediator mediator;
    EventBuf eventBuf;
    DetFactoryParams p;
    p.pCamMediator = &mediator;
    p.pDeviceAPI = driver;
    p.pEventBuf = &eventBuf;
    p.pDevCap = cap;
    for (int type : {0, 11}) {
        EXPECT_EQ(nullptr, m_Factory(0, type, p));
    }
    // The ONVIF motion row decides: an ONVIF motion detector, released through the plug-in.
    DPObjectBase* motion = m_Factory(0, 1, p);
    EXPECT_NE(nullptr, motion);
    m_Release(motion);
    EXPECT_EQ(nullptr, motion);

    EXPECT_FALSE(Call<bool>(2, nullptr));
    EXPECT_FALSE(Call<bool>(2, cap));
    DPObjectBase* alive = cap;
    m_Release(alive);
    EXPECT_EQ(nullptr, alive);
    Sym<ReleaseFn>(m_Drv, kReleaseCamCap)(cap);
    Sym<ReleaseFn>(m_Drv, kReleaseDeviceAPIFactory)(driver);
}

// Detectors made through the entry points for two cameras in one process: each created, run,
// given parameters and released through the table; each camera's owner serves only its own
// camera's detectors.
TEST_F(CamEventHost, DetectorsOfTwoCamerasRunThroughTheTable)
{
    Load(CAMEVENT_TESTPLUGIN_SO_PATH);
    struct Camera {
        CamMediator mediator;
        EventBuf eventBuf[3];
        EventBufMap eventBufMap;
        StreamFifo fifo;
        DPObjectBase* cap = nullptr;
        DPObjectBase* driver = nullptr;
        DPObjectBase* det[3] = {nullptr, nullptr, nullptr};
    };
    Camera cams[2];
    const int detTypes[3] = {1, 2, 4};
    for (int c = 0; c < 2; ++c) {
        CamMediatorInfo info;
        info.camId = c + 1;
        cams[c].mediator.SetInfo(info);
        cams[c].cap = NewCap();
        cams[c].driver = NewDriver();
        for (int d = 0; d < 3; ++d) {
            DetFactoryParams p;
            p.pCamMediator = &cams[c].mediator;
            p.pDeviceAPI = cams[c].driver;
            p.pEventBuf = &cams[c].eventBuf[d];
            p.pEventBufMap = &cams[c].eventBufMap;
            p.pStreamFifo = &cams[c].fifo;
            p.pDevCap = cams[c].cap;
            p.blDetSet = true;
            cams[c].det[d] = m_Factory(0, detTypes[d], p);
            ASSERT_NE(nullptr, cams[c].det[d]) << "camera " << c << " type " << detTypes[d];
        }
    }
    for (Camera& cam : cams) {
        EXPECT_TRUE(Call<bool>(3, cam.det[0])) << "the camera's channel has an owner";
        for (DPObjectBase* det : cam.det) {
            EXPECT_FALSE(Call<bool>(2, det));
            EXPECT_EQ(0, Call<int>(0, det));
            EXPECT_TRUE(Call<bool>(2, det));
            Call<void, int, const std::map<int, std::string>&, int>(4, det, 1, std::map<int, std::string>{{1, "5"}}, 0);
        }
    }
    // Each owner reported its camera id and type to its own camera's three buffers only.
    for (int c = 0; c < 2; ++c) {
        for (int d = 0; d < 3; ++d) {
            ASSERT_TRUE(cams[c].eventBuf[d].Log().WaitForCount(1, 5000000)) << c << " " << d;
            EXPECT_TRUE(cams[c].eventBuf[d].Trig());
            EXPECT_EQ((c + 1) * 100 + 1, cams[c].eventBuf[d].Level()) << c << " " << d;
        }
    }
    for (Camera& cam : cams) {
        for (DPObjectBase*& det : cam.det) {
            EXPECT_EQ(0, Call<int>(1, det));
            EXPECT_FALSE(Call<bool>(2, det));
        }
        // Stopping the owner reset its camera's statuses.
        for (EventBuf& buf : cam.eventBuf) {
            EXPECT_FALSE(buf.Trig());
        }
        EXPECT_EQ(0, Call<int>(0, cam.det[1]));
        for (DPObjectBase*& det : cam.det) {
            m_Release(det);  // the running one is stopped first
            EXPECT_EQ(nullptr, det);
        }
        Sym<ReleaseFn>(m_Drv, kReleaseCamCap)(cam.cap);
        Sym<ReleaseFn>(m_Drv, kReleaseDeviceAPIFactory)(cam.driver);
    }
}

// A JPEG frame of the fixtures with a comment segment (marker 0xFE) after its start marker.
std::vector<unsigned char> FrameWithComment(const std::string& text)
{
    std::ifstream in(owtest::FixturesDir() + "/recorderhost/plain.jpg", std::ios::binary);
    std::vector<unsigned char> frame((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (frame.size() < 2) {
        return frame;
    }
    const size_t len = text.size() + 2;
    std::vector<unsigned char> segment = {0xFF, 0xFE, static_cast<unsigned char>(len >> 8),
                                          static_cast<unsigned char>(len & 0xFF)};
    segment.insert(segment.end(), text.begin(), text.end());
    frame.insert(frame.begin() + 2, segment.begin(), segment.end());
    return frame;
}

// One detector of each transport base, made through the entry point for a camera of its
// maker, run through the table against its peer until its trigger is reported, stopped and
// released.
TEST_F(CamEventHost, DetectorOfEachTransportBaseRunsThroughTheTable)
{
    Load(CAMEVENT_TESTPLUGIN_SO_PATH);
    owtest::FakeDevice dev;
    dev.On("GET", "/event.cgi").Reply(owtest::FakeReply::Ok("motion=1;level=4", "text/plain"));
    const std::string part = "--evtb\r\nContent-Type: text/plain\r\nContent-Length: 16\r\n\r\nmotion=1;level=5\r\n";
    dev.On("GET", "/stream")
        .Reply(owtest::FakeReply::Stalled(part, part.size()).Type("multipart/x-mixed-replace; boundary=evtb"));
    dev.Start();
    owtest::WsServer ws("admin", "pw", "{\"motion\":true,\"level\":7}");
    ASSERT_TRUE(ws.Started());

    struct Base {
        const char* name;
        const char* model;
        int vdoType;
        int port;
        int level;
    };
    const Base bases[] = {{"CGI polling", "M-CGI", 3, dev.Port(), 4},
                          {"multipart", "M-MP", 3, dev.Port(), 5},
                          {"JPEG header", "M-JPG", 1, dev.Port(), 6},
                          {"WebSocket", "M-WS", 3, ws.Port(), 7}};
    int camId = 10;
    for (const Base& b : bases) {
        SCOPED_TRACE(b.name);
        CamMediatorInfo info;
        info.host = dev.Host();
        info.httpPort = b.port;
        info.user = "admin";
        info.password = "pw";
        info.camId = ++camId;
        info.detVdoType = b.vdoType;
        CamMediator mediator(info);
        EventBuf eventBuf;
        StreamFifo fifo;
        fifo.Push(FrameWithComment("motion=1;level=6"));
        DPObjectBase* cap = NewCap(b.model);
        DPObjectBase* driver = NewDriver(b.model);
        DetFactoryParams p;
        p.pCamMediator = &mediator;
        p.pDeviceAPI = driver;
        p.pEventBuf = &eventBuf;
        p.pStreamFifo = &fifo;
        p.pDevCap = cap;
        p.blDetSet = true;
        DPObjectBase* det = m_Factory(0, 1, p);
        ASSERT_NE(nullptr, det);
        EXPECT_EQ(0, Call<int>(0, det));
        EXPECT_TRUE(Call<bool>(2, det));
        EXPECT_TRUE(eventBuf.Log().WaitUntil(
            [&b](const EventHistory& h) {
                for (const EventRecord& r : h) {
                    if (r.trig && r.level == b.level) {
                        return true;
                    }
                }
                return false;
            },
            100000000000LL));
        EXPECT_EQ(0, Call<int>(1, det));
        EXPECT_FALSE(eventBuf.Trig()) << "the loop ends by resetting its status";
        m_Release(det);
        EXPECT_EQ(nullptr, det);
        Sym<ReleaseFn>(m_Drv, kReleaseCamCap)(cap);
        Sym<ReleaseFn>(m_Drv, kReleaseDeviceAPIFactory)(driver);
    }
}

}  // namespace
