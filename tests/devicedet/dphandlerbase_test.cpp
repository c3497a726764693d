// The handlers of the lent objects: every id of every host table (and the capability ids the
// detectors use) called through its handler, so that a handler whose signature differed from
// the table's delegate (which would silently give defaults) fails here; binding, defaults
// and the binding warnings.
#include "dphandlerbase.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dethost.h"
#include "fakedevice.h"
#include "logcapture.h"
#include "owhttp_authmemo.h"
#include "recorderhost/mediafetcher.h"

namespace {

CamMediatorInfo DistinctInfo()
{
    CamMediatorInfo info;
    info.user = "u";
    info.password = "p";
    info.channel = "ch2";
    info.rtspPath = "/live";
    info.vendor = "Acme";
    info.model = "AC-1";
    info.host = "10.0.0.9";
    info.httpPort = 8080;
    info.devType = 16;
    info.detVdoType = 3;
    info.detStmType = 1;
    info.camId = 42;
    info.rtspPort = 8554;
    info.outputNo = 2;
    info.https = true;
    info.metaTransport = true;
    info.mdRegion = "0,0,10,10";
    info.metaPort = 9000;
    info.metaPortSet = true;
    return info;
}

TEST(CamMediatorHandler, EveryIdThroughTheHandler)
{
    for (int devType : {0, 1, kIOModuleDevType}) {
        SCOPED_TRACE(devType);
        owtest::DetHost host;
        CamMediator& mediator = devType == kIOModuleDevType ? host.ioMediator : host.mediator;
        mediator.SetInfo(DistinctInfo());
        CamMediatorHandler h(devType, &mediator);
        ASSERT_TRUE(h.IsValid());
        EXPECT_EQ(h.GetDPObjectBase(), &mediator);
        EXPECT_EQ(h.m_pFuncTable, devType == kIOModuleDevType ? GetIOModuleMediatorFuncTable()
                                                                : GetCamMediatorFuncTable());
        EXPECT_EQ(h.GetUser(), "u");
        EXPECT_EQ(h.GetPassword(), "p");
        EXPECT_EQ(h.GetChannel(), "ch2");
        EXPECT_EQ(h.GetRtspPath(), "/live");
        EXPECT_EQ(h.GetVendor(), "Acme");
        EXPECT_EQ(h.GetModel(), "AC-1");
        EXPECT_EQ(h.GetHost(), "10.0.0.9");
        EXPECT_EQ(h.GetHttpPort(), 8080);
        EXPECT_EQ(h.GetDevType(), 16);
        EXPECT_EQ(h.GetDetVdoType(), 3);
        EXPECT_EQ(h.GetDetStmType(), 1);
        EXPECT_EQ(h.GetCamId(), 42);
        EXPECT_EQ(h.GetRtspPort(), 8554);
        EXPECT_EQ(h.GetOutputNo(), 2);
        EXPECT_TRUE(h.IsHttps());
        EXPECT_TRUE(h.GetMetaTransport());
        EXPECT_EQ(h.GetMDRegion(), "0,0,10,10");
        EXPECT_EQ(h.GetMetaPort(), 9000);
        EXPECT_TRUE(h.IsMetaPortSet());
    }
    // The tables hold exactly the recorder's ids (no 8).
    std::vector<int> ids;
    for (const auto& kv : *GetCamMediatorFuncTable()) {
        ids.push_back(kv.first);
    }
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(GetIOModuleMediatorFuncTable()->size(), ids.size());
}

TEST(EventBufHandlers, SetStatusReachesTheBuffers)
{
    owtest::DetHost host;
    EventBufHandler buf(&host.eventBuf);
    EventBufMapHandler map(&host.eventBufMap);
    ASSERT_TRUE(buf.IsValid());
    ASSERT_TRUE(map.IsValid());
    EXPECT_TRUE(buf.SetStatus.IsBound());
    EXPECT_TRUE(map.SetStatus.IsBound());
    EXPECT_EQ(buf.SetStatus(true, 3), 0);
    EXPECT_EQ(map.SetStatus(2, true, 5), 0);
    EXPECT_TRUE(host.eventBuf.Trig());
    EXPECT_EQ(host.eventBuf.Level(), 3);
    EXPECT_TRUE(host.eventBufMap.Trig(2));
    EXPECT_EQ(host.eventBufMap.Level(2), 5);
}

TEST(StreamFifoHandler, UnitsThroughTheHandlers)
{
    owtest::DetHost host;
    host.streamFifo.Push({0xff, 0xd8, 0xff, 0xd9}, {9});
    StreamFifoHandler fifo(&host.streamFifo);
    ASSERT_TRUE(fifo.IsValid());
    DPObjectBase* obj = fifo.GetNextUnit(kFifoStartSeq);
    ASSERT_NE(obj, nullptr);
    {
        MediaUnitHandler unit(obj);
        ASSERT_TRUE(unit.IsValid());
        EXPECT_EQ(unit.GetSeq(), 1);
        ASSERT_EQ(unit.GetSize(), 4ul);
        EXPECT_EQ(unit.GetData()[1], 0xd8);
        ASSERT_EQ(unit.GetSize2(), 1ul);
        EXPECT_EQ(unit.GetData2()[0], 9);
    }
    ReleaseMediaUnit(obj);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(fifo.GetNextUnit(1), nullptr);
}

TEST(RtspFetchHandler, EveryIdThroughTheHandler)
{
    owtest::DetHost host;
    RtspFetchHandler h(&host.rtspFetch);
    ASSERT_TRUE(h.IsValid());
    host.rtspFetch.PushExtData({4, 5});
    host.rtspFetch.PushEventBytes("abc");
    h.Enable(true);
    EXPECT_TRUE(host.rtspFetch.Enabled());
    unsigned char* buf = nullptr;
    unsigned size = 0;
    unsigned len = 0;
    EXPECT_EQ(h.FetchExtData(buf, size, len), 0);
    EXPECT_EQ(len, 2u);
    ASSERT_NE(buf, nullptr);
    EXPECT_EQ(buf[1], 5);
    delete[] buf;
    char text[8];
    EXPECT_EQ(h.ReadData(text, sizeof(text)), 3u);
    EXPECT_EQ(std::string(text, 3), "abc");
}

TEST(DetCamCapHandler, EveryCapabilityIdThroughTheHandler)
{
    owtest::DetHost host({{"api", "onvif"},
                          {"alarm_input", "3"},
                          {"digital_output", "2"},
                          {"doorbell", "1"},
                          {"api_specific", "DIGEST_AUTH,POLL:5:7"},
                          {"onvif_md_topic", "tns1:VideoSource/MotionAlarm"},
                          {"version_major", "2"},
                          {"device_entry", "/onvif/device_service"}});
    DetCamCapHandler h(&host.cap);
    ASSERT_TRUE(h.IsValid());
    // Every functor has the signature of libcamdrv's delegate.
    for (const FunctorBase* f : std::vector<const FunctorBase*>{
             &h.GetAPIName, &h.GetDICnt, &h.GetDOCnt, &h.IsApiSpecified, &h.GetMultilensCnt,
             &h.IsFeatureSup, &h.GetOnvifServiceEnt, &h.GetOnvifVersion, &h.GetOnvifVdoSrcConfToken,
             &h.GetOnvifMDTopic, &h.GetOnvifDITopic, &h.GetOnvifDOTopic, &h.GetOnvifTDTopic,
             &h.GetOnvifADTopic, &h.GetOnvifEventTopicNamespace, &h.GetDIOCnt, &h.GetMotionRoiInfo,
             &h.GetAppList, &h.GetRelayList, &h.GetDoorbellCnt, &h.GetDetCap, &h.IsOnvifDOSup,
             &h.GetApiSpecifiedVals}) {
        EXPECT_NE(f->m_pMFBase, nullptr);
        EXPECT_EQ(f->m_pObjBase, &host.cap);
    }
    EXPECT_TRUE(h.GetAPIName.IsBound());
    EXPECT_TRUE(h.GetApiSpecifiedVals.IsBound());
    EXPECT_TRUE(h.GetMotionRoiInfo.IsBound());
    EXPECT_TRUE(h.GetRelayList.IsBound());
    EXPECT_TRUE(h.GetOnvifServiceEnt.IsBound());
    EXPECT_TRUE(h.GetOnvifVersion.IsBound());
    EXPECT_TRUE(h.GetAppList.IsBound());
    EXPECT_TRUE(h.GetDetCap.IsBound());

    EXPECT_EQ(h.GetAPIName(), "onvif");
    EXPECT_EQ(h.GetDICnt(), 3);
    EXPECT_EQ(h.GetDOCnt(), 2);
    EXPECT_TRUE(h.IsApiSpecified(std::string("DIGEST_AUTH")));
    EXPECT_FALSE(h.IsApiSpecified(std::string("OTHER")));
    int first = 0;
    int second = 0;
    EXPECT_TRUE(h.GetApiSpecifiedVals(std::string("POLL"), first, second));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 7);
    EXPECT_EQ(h.GetMultilensCnt(), host.cap.GetMultilensCnt());
    EXPECT_EQ(h.IsFeatureSup(1), host.cap.IsFeatureSup(1));
    EXPECT_EQ(h.GetOnvifVersion().strMajor, "2");
    EXPECT_EQ(h.GetOnvifServiceEnt().strDevice, "/onvif/device_service");
    EXPECT_EQ(h.GetOnvifMDTopic(), "tns1:VideoSource/MotionAlarm");
    EXPECT_EQ(h.GetOnvifDITopic(), "");
    EXPECT_EQ(h.GetDIOCnt(), 0);
    EXPECT_EQ(h.GetDoorbellCnt(), 1);
    EXPECT_EQ(h.GetDetCap(2), host.cap.GetDetCap(2));
    EXPECT_TRUE(h.IsOnvifDOSup());
    EXPECT_EQ(h.GetAppList().size(), host.cap.GetAppList().size());

    // The assignment copies the bound functors.
    DetCamCapHandler copy;
    EXPECT_FALSE(copy.IsValid());
    copy = h;
    EXPECT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.GetDICnt(), 3);
}

class MFHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { DPNet::ForgetAuthSchemes(); }
};

TEST_F(MFHandlerTest, EveryIdThroughTheHandler)
{
    owtest::FakeDevice dev;
    dev.SetAuth(owtest::FakeAuth::Digest("admin", "pw"));
    const std::string part = "--b\r\nContent-Type: text/plain\r\nContent-Length: 30\r\n\r\n" +
                             std::string(30, 'x') + "\r\nTAIL\r\n";
    dev.On("GET", "/events").Reply(
        owtest::FakeReply::CloseDelimited(part + part).Type("multipart/mixed; boundary=b"));
    MFHandler mf;
    ASSERT_TRUE(mf.IsValid());
    mf.SetConnParam("/events", "127.0.0.1", static_cast<int>(dev.Port()), "admin", "pw", 2, -1);
    std::map<std::string, std::string> options{{"HttpVersion", "HTTP_VER_1_1"}};
    mf.SetOption(options);
    auto* fetcher = dynamic_cast<MediaFetcher*>(mf.GetDPObjectBase());
    ASSERT_NE(fetcher, nullptr);
    EXPECT_EQ(fetcher->Options(), options);

    unsigned len = 0;
    int status = -1;
    char head[128];
    ASSERT_EQ(mf.GetNextPart(len, head, static_cast<unsigned>(sizeof(head)), status), 0);
    EXPECT_EQ(status, MF_OK);
    EXPECT_EQ(len, 30u);
    EXPECT_STREQ(head, "Content-Type: text/plain\r\nContent-Length: 30");
    std::vector<unsigned char> buf(len + 1, 0);
    EXPECT_EQ(mf.FetchContent(buf.data(), len), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf.data()), len), std::string(30, 'x'));
    EXPECT_EQ(mf.FetchFrontOpt(buf.data()), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(buf.data()), "Content-Type: text/plain\r\nCont");
    EXPECT_EQ(mf.FetchBackOpt(buf.data()), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(buf.data()), "TAIL");
    EXPECT_EQ(dev.Request(1).requestLine, "GET /events HTTP/1.1");

    // Both failure reports drop the connection: the next part comes over a new one.
    mf.OnReadFail();
    ASSERT_EQ(mf.GetNextPart(len, head, static_cast<unsigned>(sizeof(head)), status), 0);
    mf.OnPartFail();
    ASSERT_EQ(mf.GetNextPart(len, head, static_cast<unsigned>(sizeof(head)), status), 0);
    EXPECT_EQ(fetcher->Connections(), 3);
}

TEST_F(MFHandlerTest, DestroyingWithoutAFetcherReleasesNothing)
{
    MFHandler mf;
    // As if the factory had failed: the handler bound to no fetcher.
    DPObjectBase* own = mf.GetDPObjectBase();
    ReleaseMF(own);
    mf.SetHandlerBase(nullptr, GetMFFuncTable(), "MFHandler");
    EXPECT_EQ(mf.m_pDPObj, nullptr);
    EXPECT_FALSE(mf.IsValid());
    unsigned len = 7;
    int status = 7;
    EXPECT_EQ(mf.GetNextPart(len, nullptr, 0, status), 0);  // default, nothing called
    EXPECT_EQ(len, 7u);
}

TEST(DPHandlerBase, NullObjectOrTableGivesDefaultsAndWarnings)
{
    owtest::LogCapture log;
    EventBufHandler none(nullptr);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.SetStatus(true, 1), 0);
    EXPECT_TRUE(log.Contains("[EventBufHandler] Warning : set DPObjectBase as NULL\n"));

    owtest::DetHost host;
    log.Clear();
    MediaUnitHandler noTable;
    noTable.SetHandlerBase(&host.eventBuf, nullptr, "MediaUnitHandler");
    EXPECT_FALSE(noTable.IsValid());
    EXPECT_EQ(noTable.GetData(), nullptr);
    EXPECT_EQ(noTable.GetSize(), 0ul);
    const std::string text = log.Text();
    EXPECT_NE(text.find("[MediaUnitHandler] Warning : set function table as NULL\n"), std::string::npos);
    size_t skips = 0;
    for (size_t at = text.find("Skip register functor"); at != std::string::npos;
         at = text.find("Skip register functor", at + 1)) {
        ++skips;
    }
    EXPECT_EQ(skips, 5u);
    EXPECT_EQ(noTable.GetSeq.m_szClassName, std::string("MediaUnitHandler"));
    EXPECT_TRUE(host.eventBuf.Log().History().empty());
}

TEST(DPHandlerBase, MissingIdsAndOtherSignaturesStayUnbound)
{
    owtest::DetHost host;
    host.streamFifo.Push({1, 2, 3});
    DPObjectBase* unit = host.streamFifo.GetNextUnit(kFifoStartSeq);
    // A table with one id only: the others are unbound, that one works.
    std::map<int, MemFuncBase*> partial{{2, (*GetMediaUnitFuncTable())[2]}};
    MediaUnitHandler h;
    h.SetHandlerBase(unit, &partial, "MediaUnitHandler");
    EXPECT_TRUE(h.IsValid());
    EXPECT_EQ(h.GetSeq(), 1);
    EXPECT_EQ(h.GetSize(), 0ul);
    EXPECT_EQ(h.GetSize.m_pMFBase, nullptr);
    ReleaseMediaUnit(unit);

    // A handle of another signature than the delegate's calls nothing.
    EventBufHandler buf(&host.eventBuf);
    Functor<int, int, int> wrong;
    buf.Register(wrong, 0);
    EXPECT_FALSE(wrong.IsBound());
    EXPECT_EQ(wrong(1, 2), 0);
    // A handle bound to an object of another class calls nothing either.
    EventBufHandler foreign(&host.eventBufMap);
    EXPECT_EQ(foreign.SetStatus(true, 1), 0);
    EXPECT_EQ(host.eventBuf.Log().Count(), 0u);
    EXPECT_EQ(host.eventBufMap.Log().Count(), 0u);
}

TEST(DetHandlerSet, CopiesShareTheBorrowedObjects)
{
    owtest::DetHost host;
    const DetHandlerSet set = host.HandlerSet();
    DetHandlerSet copy = set;
    EXPECT_TRUE(copy.CamMediatorHdlObj.IsValid());
    EXPECT_EQ(copy.pDeviceAPI, &host.driver);
    copy.EventBufHdlObj.SetStatus(true, 2);
    set.EventBufMapHdlObj.SetStatus(1, true, 0);
    EXPECT_EQ(host.eventBuf.Log().Count(), 1u);
    EXPECT_EQ(host.eventBufMap.Log().Count(), 1u);
    EXPECT_EQ(copy.DetCamCapHdlObj.GetDPObjectBase(), &host.cap);
    EXPECT_EQ(copy.RtspFetchHdlObj.GetDPObjectBase(), &host.rtspFetch);
    EXPECT_FALSE(host.HandlerSet(0, false).RtspFetchHdlObj.IsValid());
}

}  // namespace
