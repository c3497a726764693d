// The capability handles over libcamdrv's real function tables: each member reaches its own
// operation of a loaded fixture model; unbound handles, wrong signatures and null objects give
// defaults; the shared table is never changed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "devcaphandler.h"
#include "fixturesdir.h"
#include "interface/libentry.h"
#include "logcapture.h"
#include "stmcaphandler.h"
#include "tempdir.h"

namespace {

const char* const kAcmeFile = "/var/packages/Ostwatch/target/device_pack/camera_support/Acme.conf";

std::string FixtureText(const std::string& rel)
{
    std::ifstream in(owtest::FixturesDir() + "/capability" + rel);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A capability loaded from the catalog fixture, through the handle.
struct LoadedAcme {
    owtest::TempDir dir;
    DevCapHandler cap;
    LoadedAcme()
    {
        dir.WriteFile(kAcmeFile, FixtureText(kAcmeFile));
        Json::Value opts;
        opts["vendor"] = "Acme";
        opts["model"] = "AC-100";
        load = cap.Load(1, opts, "");
    }
    int load = -1;
};

TEST(DevCapHandler, MembersReachTheirOwnOperation)
{
    LoadedAcme acme;
    ASSERT_EQ(0, acme.load);
    DevCapHandler& h = acme.cap;
    DeviceCap* cap = dynamic_cast<DeviceCap*>(h.GetDPObjectBase());
    ASSERT_NE(nullptr, cap);
    EXPECT_TRUE(h.IsValid());
    EXPECT_EQ("Acme", h.GetVendor());
    EXPECT_EQ("AC-100", h.GetModel());
    EXPECT_EQ("acmev2", h.GetAPIName());
    EXPECT_EQ(cap->GetVdoTypeCap(), h.GetVdoTypeCap());
    EXPECT_EQ(cap->GetChannelList(), h.GetChannelList());
    EXPECT_EQ(cap->GetFovList(), h.GetFovList());
    EXPECT_EQ(cap->GetStreamingCap(1), h.GetStreamingCap(1));
    EXPECT_EQ(cap->GetDefLiveStm(3), h.GetDefLiveStm(3));
    EXPECT_EQ(cap->GetDefFov(3), h.GetDefFov(3));
    EXPECT_EQ(cap->IsTvStandardSup(), h.IsTvStandardSup());
    EXPECT_TRUE(h.IsApiSpecified(std::string("no_md5")));
    EXPECT_FALSE(h.IsApiSpecified(std::string("absent")));
    bool blList = false;
    EXPECT_EQ(cap->GetKeyFrameIntervalCap(blList), h.GetKeyFrameIntervalCap(blList));
    EXPECT_EQ(cap->GetVideoModeList(), h.GetVideoModeList());
    EXPECT_EQ(cap->GetRtspProtocolCap(), h.GetRtspProtocolCap());

    const std::list<DPObjectBase*> stms = h.GetStmCapList();
    ASSERT_EQ(cap->GetStmCapList().size(), stms.size());
    ASSERT_FALSE(stms.empty());
    for (DPObjectBase* obj : stms) {
        const StreamCap* sc = dynamic_cast<StreamCap*>(obj);
        ASSERT_NE(nullptr, sc);
        StmCapHandler s(obj);
        EXPECT_TRUE(s.IsValid());
        EXPECT_EQ(sc->GetStmNo(), s.GetStmNo());
        EXPECT_EQ(sc->GetFov(), s.GetFov());
        EXPECT_EQ(sc->GetTvStandard(), s.GetTvStandard());
        EXPECT_EQ(sc->GetResoList(3), s.GetResoList(3));
        EXPECT_EQ(sc->GetFpsList(3, "640x480"), s.GetFpsList(3, std::string("640x480")));
        EXPECT_EQ(sc->GetBitrateCtrlCap(3), s.GetBitrateCtrlCap(3));
        EXPECT_EQ(sc->GetMountTypeSet(), s.GetMountTypeSet());
        EXPECT_EQ(sc->GetCbrInfoList(3, true).size(), s.GetCbrInfoList(3, true).size());
        Json::Value rule;
        s.GetRuleInfo(rule);
        Json::Value direct;
        sc->GetRuleInfo(direct);
        EXPECT_EQ(direct, rule);
    }
}

TEST(DevCapHandler, CopyOwnsItsCapabilityAndAssignCopiesContent)
{
    LoadedAcme acme;
    ASSERT_EQ(0, acme.load);
    DevCapHandler copy(acme.cap);
    EXPECT_NE(acme.cap.GetDPObjectBase(), copy.GetDPObjectBase());
    EXPECT_EQ("AC-100", copy.GetModel());
    Json::Value opts;
    opts["vendor"] = "Nobody";
    opts["model"] = "None";
    copy.Load(1, opts, "");
    EXPECT_EQ("AC-100", acme.cap.GetModel());

    DevCapHandler assigned;
    DPObjectBase* own = assigned.GetDPObjectBase();
    assigned = acme.cap;
    EXPECT_EQ(own, assigned.GetDPObjectBase());
    EXPECT_EQ("AC-100", assigned.GetModel());
    EXPECT_EQ("acmev2", assigned.GetAPIName());
}

// A handler over a table of our own: ids missing or of another signature give defaults, and
// the table is only read.
class TableHandler : public DPTHandlerBase {
public:
    TableHandler(DPObjectBase* obj, std::map<int, MemFuncBase*>* table) { SetHandlerBase(obj, table, "TableHandler"); }
    void RegisterTable() override
    {
        Register(Model, 2);
        Register(WrongSig, 1);
        Register(Missing, 777);
        Register(Load, 102);
    }
    Functor<std::string> Model;
    Functor<int> WrongSig;  // id 1 answers std::string()
    Functor<std::string> Missing;
    CapLoadFunctor Load;
};

TEST(DPTHandlerBase, UnboundHandlesGiveDefaultsAndTheTableStaysAsItWas)
{
    owtest::LogCapture log;
    const MemFuncTable* shared = GetDeviceCapFuncTable();
    const size_t before = shared->size();
    LoadedAcme acme;
    std::map<int, MemFuncBase*>* table = const_cast<std::map<int, MemFuncBase*>*>(shared);

    struct Row {
        const char* name;
        DPObjectBase* obj;
        std::map<int, MemFuncBase*>* table;
        std::string model;
        int load;
        const char* warning;
    };
    std::map<int, MemFuncBase*> onlyModel = {{2, (*table)[2]}};
    const Row rows[] = {
        {"bound", acme.cap.GetDPObjectBase(), table, "AC-100", 0, nullptr},
        {"no object", nullptr, table, "", -1, "[TableHandler] Warning : set DPObjectBase as NULL\n"},
        {"no table", acme.cap.GetDPObjectBase(), nullptr, "", -1,
         "[TableHandler] Warning : Skip register functor due to funcion table is NULL\n"},
        {"no load entry", acme.cap.GetDPObjectBase(), &onlyModel, "AC-100", -1, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        log.Clear();
        TableHandler h(r.obj, r.table);
        EXPECT_EQ(r.model, h.Model());
        EXPECT_EQ(0, h.WrongSig());
        EXPECT_EQ("", h.Missing());
        Json::Value opts;
        opts["vendor"] = "Acme";
        opts["model"] = "AC-100";
        EXPECT_EQ(r.load, h.Load(1, opts, std::string()));
        if (r.warning) {
            EXPECT_TRUE(log.Contains(r.warning)) << log.Text();
        }
    }
    EXPECT_EQ(before, shared->size());
    EXPECT_EQ(0u, shared->count(777));
}

TEST(StmCapHandler, DefaultConstructedIsUnbound)
{
    StmCapHandler h;
    EXPECT_FALSE(h.IsValid());
    EXPECT_TRUE(h.GetResoList(3).empty());
    EXPECT_EQ(0, h.GetStmNo());
    EXPECT_EQ(0u, h.GetBitrateCtrlCap(1));
}

}  // namespace
