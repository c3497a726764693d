// Zavio detectors: the motion stream of the older lines, the detection CGI of the
// stream-profile cameras (motion, tampering, audio), and the inputs, polled input by input
// with each input's normal level asked beside it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "detkit/linescan.h"
#include "detkit/rowentry.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"

using detkit::ClassRow;
using detkit::LineVerdict;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;

namespace {

const int kLineBytes = 256;
const int kInputReplyBytes = 1024;

// The "group=%d;level=%d;threshold=%d;" lines: the first whose level passes its threshold
// triggers with that level; else `level` is the highest level (`highest`) or the last one read.
bool LevelLines(const std::string& t, bool highest, int& level)
{
    level = 0;
    int best = 0;
    bool any = false;
    const bool trig = detkit::ScanLines(t.c_str(), static_cast<int>(t.size()), kLineBytes, [&](const char* line, int) {
        int group = 0;
        int lv = 0;
        int threshold = 0;
        if (sscanf(line, "group=%d;level=%d;threshold=%d;", &group, &lv, &threshold) != 3) {
            return LineVerdict::NEXT;
        }
        if (lv > threshold) {
            level = lv;
            return LineVerdict::DECIDE_ON;
        }
        best = highest ? (any ? std::max(best, lv) : lv) : lv;
        any = true;
        return LineVerdict::NEXT;
    });
    if (!trig) {
        level = best;
    }
    return trig;
}

const ClassRow kZavioMD{nullptr, nullptr, PortFrom::DRIVER_STREAM, TypeHold::LEFT, 0,
                        [](RowCamera& cam, int, const std::string& t, int& level) {
                            const bool trig = LevelLines(t, true, level);
                            if (cam.Api() == "zaviovga") {
                                level = std::min(level, 1000) / 10;
                            }
                            return trig;
                        }};
const ClassRow kZavioV3MD{"cgi-bin/admin/detection?mode=single&type=motion&group=0,1,2,3,4,5,6,7,8,9", nullptr,
                          PortFrom::HTTP_PORT, TypeHold::LEFT, 0,
                          [](RowCamera&, int, const std::string& t, int& level) { return LevelLines(t, true, level); }};
const ClassRow kZavioTD{"cgi-bin/admin/detection?mode=single&type=tampering&group=0", nullptr, PortFrom::HTTP_PORT,
                        TypeHold::LEFT, 0, [](RowCamera&, int, const std::string& t, int& level) {
                            return detkit::Verdict(
                                detkit::ScanLines(t.c_str(), static_cast<int>(t.size()), kLineBytes,
                                                  [](const char* line, int) {
                                                      int group = 0;
                                                      int status = 0;
                                                      return sscanf(line, "group=%d;status=%d;", &group, &status) == 2 &&
                                                                     status != 0
                                                                 ? LineVerdict::DECIDE_ON
                                                                 : LineVerdict::NEXT;
                                                  }),
                                100, level);
                        }};
const ClassRow kZavioAD{"cgi-bin/admin/detection?mode=single&type=audio&group=0", nullptr, PortFrom::HTTP_PORT,
                        TypeHold::LEFT, 0,
                        [](RowCamera&, int, const std::string& t, int& level) { return LevelLines(t, false, level); }};
const ClassRow kZavioDI{"cgi-bin/admin/input?check=", nullptr, PortFrom::HTTP_PORT, TypeHold::DIRECT, 2, nullptr};

}  // namespace

// One request per input a cycle, and beside it the request of the input's normal level.
class ZavioDI final : public detkit::RowPortPoller {
public:
    explicit ZavioDI(const DetHandlerSet& set)
        : RowPortPoller(set, detkit::Polled(1000, 2), kZavioDI, kInputReplyBytes, false)
    {
    }
    ~ZavioDI() override
    {
        StopAndLeave();
    }

protected:
    bool IsTrig(int port, const char* reply, int length, int& level) override
    {
        level = 0;
        // The normal level: "H" active high, any other character active low.
        const std::string input = "Input.I" + std::to_string(port) + ".DI";
        std::vector<char> param(kInputReplyBytes, 0);
        m_HttpClient.SetPath("/cgi-bin/admin/param?action=list&group=" + input);
        if (SendRequest(param.data(), kInputReplyBytes) != 0) {
            return false;
        }
        const std::string params = detkit::MessageText(param.data(), kInputReplyBytes);
        const size_t at = params.find("root." + input);
        if (at == std::string::npos) {
            return false;
        }
        const size_t normalAt = at + input.size() + 5 + 1;
        const bool activeHigh = normalAt < params.size() && params[normalAt] == 'H';
        std::string value;
        if (!detkit::ValueOf(detkit::MessageText(reply, length), "input" + std::to_string(port + 1), ":", "\n", value)) {
            return false;
        }
        return detkit::Verdict(value == (activeHigh ? "1" : "0"), 1, level);
    }
};

OW_ROW_STREAM(ZavioMD, 10, 2, kZavioMD);
OW_ROW_POLLER(ZavioV3MD, detkit::Polled(500, 2), kZavioV3MD);
OW_ROW_POLLER(ZavioTD, detkit::Polled(500, 2), kZavioTD);
OW_ROW_POLLER(ZavioAD, detkit::Polled(500, 2), kZavioAD);
OW_DETECTOR(ZavioDI, NewSetForm);
