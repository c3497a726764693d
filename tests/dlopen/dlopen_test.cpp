// The library as the recorder loads it: dlopen() of the built libcamdrv by path, the exported
// entry points found by their symbol names, drivers asked for by name and released, and the
// driver function table called on them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "deviceapi/deviceapi.h"
#include "interface/memfunc.h"
#include "tempdir.h"

#ifndef CAMDRV_SO_PATH
#error "CAMDRV_SO_PATH names the built libcamdrv"
#endif

namespace {

using NewDeviceAPIFactoryFn = DPObjectBase* (*)(int, int, const std::string&, int, const std::string&,
                                                const std::string&, const Json::Value&, const std::string&,
                                                const STM_PROFILE&, const std::string&);
using ReleaseFn = void (*)(DPObjectBase*&);
using TableFn = const MemFuncTable* (*)();
using CapFactoryFn = DPObjectBase* (*)();
using CapCopyFn = DPObjectBase* (*)(DPObjectBase*);
using CapAssignFn = void (*)(DPObjectBase*, DPObjectBase*);

class Loaded : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Handle = dlopen(CAMDRV_SO_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, m_Handle) << dlerror();
    }
    void TearDown() override
    {
        if (m_Handle) {
            dlclose(m_Handle);
        }
    }
    template <typename Fn>
    Fn Sym(const char* mangled)
    {
        void* p = dlsym(m_Handle, mangled);
        EXPECT_NE(nullptr, p) << mangled;
        return reinterpret_cast<Fn>(p);
    }

    owtest::TempDir m_Dir;
    void* m_Handle = nullptr;
};

const char* const kNewDeviceAPIFactory =
    "_Z19NewDeviceAPIFactoryiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiS6_S6_RKN4Json5ValueES6_"
    "RK11STM_PROFILES6_";
const char* const kReleaseDeviceAPIFactory = "_Z23ReleaseDeviceAPIFactoryRP12DPObjectBase";
const char* const kReleaseCamCap = "_Z13ReleaseCamCapRP12DPObjectBase";
const char* const kGetDeviceAPIFuncTable = "_Z21GetDeviceAPIFuncTablev";
const char* const kGetDeviceCapFuncTable = "_Z21GetDeviceCapFuncTablev";
const char* const kGetStreamCapFuncTable = "_Z21GetStreamCapFuncTablev";
const char* const kDeviceCapFactory = "_Z16DeviceCapFactoryv";
const char* const kDeviceCapFactoryCopy = "_Z16DeviceCapFactoryP12DPObjectBase";
const char* const kDeviceCapAssign = "_Z15DeviceCapAssignP12DPObjectBaseS0_";

TEST_F(Loaded, DriversByNameAreMadeCalledThroughTheTableAndReleased)
{
    m_Dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Testo.conf",
                    "[Testo*M-1]\n{BasicSettings}\n\tapi = modeled\n\tvendor = Testo\n\tmodel = M-1\n"
                    "\tmjpeg = http\n\tapi_specific = unknown_marker\n"
                    "[Testo*M-2]\n{BasicSettings}\n\tapi = no-such-driver\n\tvendor = Testo\n\tmodel = M-2\n"
                    "\th264 = rtsp\n");
    auto newApi = Sym<NewDeviceAPIFactoryFn>(kNewDeviceAPIFactory);
    auto release = Sym<ReleaseFn>(kReleaseDeviceAPIFactory);
    auto table = Sym<TableFn>(kGetDeviceAPIFuncTable);
    ASSERT_TRUE(newApi && release && table);
    const MemFuncTable* t = table();
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(t, table());
    EXPECT_EQ(109u, t->size());

    struct Case {
        const char* model;
        bool blModeled;
        bool blDefined;
        const char* apiName;
    } cases[] = {{"M-1", true, false, "modeled"}, {"M-2", false, true, "user_defined"}};
    for (const Case& c : cases) {
        Json::Value options(Json::objectValue);
        options["vendor"] = "Testo";
        options["model"] = c.model;
        options["channel"] = "2";
        STM_PROFILE profile;
        DPObjectBase* obj = newApi(1, 0, "127.0.0.1", 80, "admin", "pw", options, "rtsp://x/live", profile, "");
        ASSERT_NE(nullptr, obj) << c.model;
        EXPECT_EQ(c.blModeled, (InvokeMemFunc<bool>(t, 19, obj))) << c.model;
        EXPECT_EQ(c.blDefined, (InvokeMemFunc<bool>(t, 20, obj))) << c.model;
        EXPECT_EQ(c.apiName, (InvokeMemFunc<std::string>(t, 76, obj))) << c.model;
        EXPECT_EQ(c.blDefined ? "1" : "2", (InvokeMemFunc<std::string>(t, 24, obj))) << c.model;
        std::string path;
        int port = 0;
        InvokeMemFunc<int, CAM_PROFILE_TYPE, std::string&, int&>(t, 100, obj, CAM_PROFILE_REC, path, port);
        if (c.blDefined) {
            EXPECT_NE(std::string::npos, path.find("rtsp://x/live")) << path;
        }
        release(obj);
        EXPECT_EQ(nullptr, obj);
        release(obj);  // a null pointer stays null
        EXPECT_EQ(nullptr, obj);
    }
}

TEST_F(Loaded, CapabilityObjectsAndTheirTables)
{
    auto capFactory = Sym<CapFactoryFn>(kDeviceCapFactory);
    auto capCopy = Sym<CapCopyFn>(kDeviceCapFactoryCopy);
    auto capAssign = Sym<CapAssignFn>(kDeviceCapAssign);
    auto releaseCap = Sym<ReleaseFn>(kReleaseCamCap);
    auto capTable = Sym<TableFn>(kGetDeviceCapFuncTable);
    auto stmTable = Sym<TableFn>(kGetStreamCapFuncTable);
    ASSERT_TRUE(capFactory && capCopy && capAssign && releaseCap && capTable && stmTable);
    EXPECT_EQ(capTable(), capTable());
    EXPECT_EQ(143u, capTable()->size());
    EXPECT_EQ(35u, stmTable()->size());

    DPObjectBase* cap = capFactory();
    DPObjectBase* copy = capCopy(cap);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ("", (InvokeMemFunc<std::string>(capTable(), 3, copy)));
    capAssign(copy, nullptr);  // logged, nothing changed
    releaseCap(copy);
    releaseCap(cap);
    EXPECT_EQ(nullptr, cap);
    EXPECT_EQ(nullptr, copy);
}

}  // namespace
