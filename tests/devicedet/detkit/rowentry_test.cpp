// Row detectors declared by their registry row alone (detkit/rowentry.h): the row carries the
// class name and makes the transport with its settings and the class row.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/detectorbase.h"
#include "dethost.h"
#include "detkit/rowentry.h"
#include "detregistrycheck.h"
#include "fakedevice.h"
#include "interface/dpobjectbase.h"
#include "transport/cgiquerydetector.h"
#include "transport/multipartdetector.h"

namespace {

bool KitRowRule(detkit::RowCamera&, int, const std::string& text, int& level)
{
    return detkit::KeyIs(text, "md", "=", "\n", {"on"}, 100, level);
}

const detkit::ClassRow kKitRowPage{"/state.cgi?pwd=a%26b", nullptr, detkit::PortFrom::HTTP_PORT,
                                   detkit::TypeHold::DIRECT, 1, KitRowRule};
const detkit::ClassRow kKitRowStream{"/events.cgi", nullptr, detkit::PortFrom::HTTP_PORT, detkit::TypeHold::DIRECT,
                                     4, KitRowRule};

}  // namespace

OW_ROW_POLLER(KitRowPoller, detkit::Polled(500), kKitRowPage);
OW_ROW_POLLER(KitRowKeptPoller, detkit::KeepPercent(detkit::Polled(500)), kKitRowPage);
OW_ROW_STREAM(KitRowStream, 10, 0, kKitRowStream);

namespace {

using RowEntry = owtest::DetRegistryTest;

const std::map<std::string, std::string> kKitRowCap = {{"api", "acme"}};

std::unique_ptr<DPObjectBase> MakeOf(const DetectorRow& row, const DetHandlerSet& set)
{
    return std::unique_ptr<DPObjectBase>(row.make(set, DetectorArgs()));
}

}  // namespace

// Each row makes its transport, judges with the class row and names its page.
TEST_F(RowEntry, RowMakesTheTransportWithTheClassRow)
{
    struct Case {
        const DetectorRow& row;
        const char* name;
        bool polled;
        const char* path;
    };
    const Case cases[] = {
        {kDetectorRow_KitRowPoller, "KitRowPoller", true, "/state.cgi?pwd=a%26b"},
        {kDetectorRow_KitRowKeptPoller, "KitRowKeptPoller", true, "/state.cgi?pwd=a%26b"},
        {kDetectorRow_KitRowStream, "KitRowStream", false, "/events.cgi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.name, c.row.name);
        owtest::DetHost host(kKitRowCap);
        CamMediatorInfo info = host.mediator.Info();
        info.httpPort = 8080;
        host.mediator.SetInfo(info);
        const std::unique_ptr<DPObjectBase> det = MakeOf(c.row, host.HandlerSet());
        ASSERT_NE(nullptr, det);
        EXPECT_EQ(c.polled, dynamic_cast<CgiQueryDetector*>(det.get()) != nullptr);
        EXPECT_EQ(!c.polled, dynamic_cast<MultipartDetector*>(det.get()) != nullptr);
        detkit::RowJudge* judge = dynamic_cast<detkit::RowJudge*>(det.get());
        ASSERT_NE(nullptr, judge);
        std::string path;
        int port = -1;
        EXPECT_EQ(0, judge->PathPort(path, port));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(8080, port);
        for (const auto& reply : {std::make_pair(std::string("x=1\nmd=on\n"), 100),
                                  std::make_pair(std::string("md=off\n"), 0)}) {
            const std::string& text = reply.first;
            int level = -1;
            EXPECT_EQ(reply.second != 0, judge->Judge(-1, text.data(), static_cast<int>(text.size()), level));
            EXPECT_EQ(reply.second, level);
        }
    }
}

// On the wire: the poller asks for the row's page; KeepPercent leaves the "%" of a value that
// is encoded already as it is.
TEST_F(RowEntry, PollerAsksForTheRowsPage)
{
    struct Case {
        const DetectorRow& row;
        const char* target;
    };
    const Case cases[] = {
        {kDetectorRow_KitRowPoller, "/state.cgi?pwd=a%2526b"},
        {kDetectorRow_KitRowKeptPoller, "/state.cgi?pwd=a%26b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.name);
        owtest::FakeDevice dev;
        owtest::DetHost host(kKitRowCap);
        host.PointAt(dev.Host(), dev.Port());
        dev.On("GET", "/state.cgi").Replies({owtest::FakeReply::Ok("md=on\n", "text/plain")});
        {
            const std::unique_ptr<DPObjectBase> det = MakeOf(c.row, host.HandlerSet());
            DetectorBase& base = dynamic_cast<DetectorBase&>(*det);
            ASSERT_EQ(0, base.Start());
            ASSERT_TRUE(host.eventBuf.Log().WaitForCount(1, 100000LL * 1000000));
            base.Stop();
        }
        ASSERT_LE(1u, dev.RequestCount());
        EXPECT_EQ(c.target, dev.Request(0).target);
        const auto first = host.eventBuf.Log().History().front();
        EXPECT_EQ(std::make_pair(true, 100), std::make_pair(first.trig, first.level));
    }
}
