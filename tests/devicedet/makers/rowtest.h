// Table tests of the row detectors (detkit/rowdetector.h): each class is made through the
// pack's detector table by its name and judged on replies (single state or per input port),
// and the channel it names is checked against a driver that answers GetCH and GetPort.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "detkit/rowdetector.h"
#include "dethost.h"
#include "factory/detectortable.h"
#include "interface/dpobjectbase.h"
#include "vendortest.h"

namespace rowtest {

using vendortest::TrigStates;

// The driver of a camera whose channel and port the detectors ask for.
class ChannelDriver : public owtest::TestDetDriver {
public:
    std::string channel;
    int port = 0;
    std::string GetCH() override { return channel; }
    int GetPort() override { return port; }
};

// A camera without a device: the recorder's objects and the driver above.
struct Host {
    explicit Host(const std::map<std::string, std::string>& cap, int camId = 1) : host(cap, camId) {}
    DetHandlerSet Set()
    {
        DetHandlerSet set = host.HandlerSet();
        set.pDeviceAPI = &driver;
        return set;
    }
    owtest::DetHost host;
    ChannelDriver driver;
};

// A detector made by its table row (or by the row given).
inline std::unique_ptr<DPObjectBase> Make(const char* cls, const DetHandlerSet& set, const DetectorArgs& args = {})
{
    const DetectorMaker make = BuiltinDetectorRegistry().Find(cls);
    EXPECT_NE(nullptr, make) << cls;
    return std::unique_ptr<DPObjectBase>(make ? make(set, args) : nullptr);
}

inline detkit::RowJudge* JudgeOf(const std::unique_ptr<DPObjectBase>& det)
{
    return det ? dynamic_cast<detkit::RowJudge*>(det.get()) : nullptr;
}

enum Form { ONE, PORTS };

// One reply judged by a fresh detector: the single state, or the state of ports 0 .. n - 1.
struct RuleCase {
    const char* cls;
    std::map<std::string, std::string> cap;
    std::string reply;
    Form form;
    TrigStates expected;
    bool flag = false;  // the constructor's flag (quirk or stream FIFO)
};

inline TrigStates JudgeReply(detkit::RowJudge& judge, const std::string& reply, Form form, size_t ports)
{
    TrigStates got;
    for (size_t i = 0; i < (form == ONE ? 1 : ports); ++i) {
        int level = -1;
        const bool trig = judge.Judge(form == ONE ? -1 : static_cast<int>(i), reply.data(),
                                      static_cast<int>(reply.size()), level);
        got.emplace_back(trig, level);
    }
    return got;
}

inline void RunRuleCases(const std::vector<RuleCase>& cases)
{
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " on [" + c.reply + "]");
        Host h(c.cap);
        DetectorArgs args;
        args.flag = c.flag;
        const std::unique_ptr<DPObjectBase> det = Make(c.cls, h.Set(), args);
        detkit::RowJudge* judge = JudgeOf(det);
        ASSERT_NE(nullptr, judge);
        // No reply at all is never a trigger (asked first: some detectors keep their last state).
        int level = -1;
        EXPECT_FALSE(judge->Judge(c.form == ONE ? -1 : 0, nullptr, 0, level));
        EXPECT_EQ(c.expected, JudgeReply(*judge, c.reply, c.form, c.expected.size()));
    }
}

// The channel a class names: path and port, with the camera's channel, the driver's channel
// and port.
struct PathCase {
    const char* cls;
    std::map<std::string, std::string> cap;
    std::string channel;        // camera mediator
    std::string driverChannel;  // the driver's GetCH
    std::string path;
    int port;                   // 0: the camera's HTTP port (8080 here); the driver's is 9090
    bool flag = false;
    std::string user = "admin";
    std::string password = "pw";
};

inline void RunPathCases(const std::vector<PathCase>& cases)
{
    for (const PathCase& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.path);
        Host h(c.cap);
        CamMediatorInfo info = h.host.mediator.Info();
        info.httpPort = 8080;
        info.channel = c.channel;
        info.user = c.user;
        info.password = c.password;
        h.host.mediator.SetInfo(info);
        h.driver.channel = c.driverChannel;
        h.driver.port = 9090;
        h.driver.detPath = "/driver/stream";
        h.driver.detPort = 7070;
        DetectorArgs args;
        args.flag = c.flag;
        const std::unique_ptr<DPObjectBase> det = Make(c.cls, h.Set(), args);
        detkit::RowJudge* judge = JudgeOf(det);
        ASSERT_NE(nullptr, judge);
        std::string path;
        int port = -1;
        EXPECT_EQ(0, judge->PathPort(path, port));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.port == 0 ? 8080 : c.port, port);
    }
}

// A poll reply.
inline owtest::FakeReply Page(const std::string& body) { return owtest::FakeReply::Ok(body, "text/plain"); }

}  // namespace rowtest
