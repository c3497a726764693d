// Messoa detectors, one pair per firmware dialect: the status pages polled for motion and
// inputs (the dialects whose pair shares one poll per camera register their types), and the
// A02 motion stream.
#include <string>

#include "detkit/linescan.h"
#include "detkit/rowentry.h"
#include "factory/detectorregistry.h"
#include "utils/dputils.h"

using detkit::ClassRow;
using detkit::KeyHas;
using detkit::KeyIs;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;
using detkit::Verdict;

namespace {

// The alarm status of the Pro dialect: the number at the start of "Alarm.Status" (0 when it
// does not start with one), -1 when the key is missing.
int MessoaProAlarmStatus(const std::string& reply)
{
    std::string value;
    if (!detkit::ValueOf(reply, "Alarm.Status", "=", " ", value) &&
        !detkit::ValueOf(reply, "Alarm.Status", "=", "\n", value)) {
        return -1;
    }
    return detkit::LeadingInt(value);
}

const char kAlarmStatusPage[] = "cgi-bin/admin/param.cgi?type=Get&group=AlarmStatus";
const char kProPage[] = "cgi-bin/admin/param.cgi?action=list&group=Alarm";
const char kSdk05Group11Page[] = "cgi-bin/get?system.motion_alarm.status&system.external_alarm_input1.status";
const char kSdk05Page[] = "cgi-bin/get_event_status.cgi";
const char kA02StateKey[] = "surveillance.eventdido.di_current_state";

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// "Mode " followed by a digit that the test accepts, on any line of the reply.
template <class Accept>
bool ModeLine(const std::string& text, Accept accept)
{
    return detkit::ScanLines(text.c_str(), static_cast<int>(text.size()), 256, [&](const char* line, int len) {
        const std::string l(line, static_cast<size_t>(len));
        for (size_t at = l.find("Mode "); at != std::string::npos; at = l.find("Mode ", at + 1)) {
            if (at + 5 < l.size() && accept(l[at + 5], l, at + 5)) {
                return detkit::LineVerdict::DECIDE_ON;
            }
        }
        return detkit::LineVerdict::NEXT;
    });
}

std::string A02Path(RowCamera& cam)
{
    if (cam.DICount() <= 0) {
        return std::string();
    }
    std::string path = std::string("/operator/get_param.cgi?") + kA02StateKey;
    for (int n = 2; n <= cam.DICount(); ++n) {
        path += std::string("&") + kA02StateKey + "_" + std::to_string(n);
    }
    return path;
}

const ClassRow kMessoaMD{kAlarmStatusPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                         [](RowCamera&, int, const std::string& t, int& level) {
                             return KeyIs(t, "Mode", " ", "\n", {"2", "3"}, 100, level);
                         }};
const ClassRow kMessoaDI{kAlarmStatusPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                         [](RowCamera&, int, const std::string& t, int& level) {
                             return KeyIs(t, "Mode", " ", "\n", {"1", "3"}, 1, level);
                         }};
const ClassRow kMessoaProMD{kProPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                            [](RowCamera&, int, const std::string& t, int& level) {
                                const int s = MessoaProAlarmStatus(t);
                                return Verdict(s == 2 || s == 3, 100, level);
                            }};
const ClassRow kMessoaProDI{kProPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                            [](RowCamera&, int, const std::string& t, int& level) {
                                const int s = MessoaProAlarmStatus(t);
                                return Verdict(s == 1 || s == 3 || s == 40, 1, level);
                            }};
const ClassRow kMessoaSDK05MDGroup11{kSdk05Group11Page, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                                     [](RowCamera&, int, const std::string& t, int& level) {
                                         return Verdict(Contains(t, "\"system.motion_alarm.status\":[\"ok\",\"on\"]"),
                                                        100, level);
                                     }};
const ClassRow kMessoaSDK05MD{kSdk05Page, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                              [](RowCamera&, int, const std::string& t, int& level) {
                                  return KeyHas(t, "motion_status", "=", "\n", "on", 100, level);
                              }};
const ClassRow kMessoaSDK05DIGroup11{
    kSdk05Group11Page, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
    [](RowCamera&, int, const std::string& t, int& level) {
        return Verdict(Contains(t, "\"system.external_alarm_input1.status\":[\"ok\",\"on\"]"), 100, level);
    }};
const ClassRow kMessoaSDK05DI{kSdk05Page, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                              [](RowCamera& cam, int port, const std::string& t, int& level) {
                                  const std::string key = cam.DICount() == 1
                                                              ? std::string("alarm_status")
                                                              : "alarm_" + std::to_string(port) + "_status";
                                  return KeyHas(t, key, "=", "\n", "on", 1, level);
                              }};
const ClassRow kMessoaA02MD{"/operator/get_md.cgi", nullptr, PortFrom::HTTP_PORT, TypeHold::LEFT, 0,
                            [](RowCamera&, int, const std::string& t, int& level) {
                                for (const std::string& line : String2StrList(t, "\n")) {
                                    std::string value;
                                    std::string size;
                                    if (!detkit::ValueOf(line, "value", "=", ";", value) ||
                                        !detkit::ValueOf(line, "objectsize", "=", ";", size)) {
                                        continue;
                                    }
                                    const int v = detkit::LeadingInt(value);
                                    if (v < 1) {
                                        continue;
                                    }
                                    level = v;
                                    if (v >= detkit::LeadingInt(size)) {
                                        return true;
                                    }
                                }
                                return false;
                            }};
const ClassRow kMessoaA02DI{nullptr, A02Path, PortFrom::HTTP_PORT, TypeHold::DIRECT, 2,
                            [](RowCamera&, int port, const std::string& t, int& level) {
                                const std::string key = port == 0 ? std::string(kA02StateKey)
                                                                  : kA02StateKey + ("_" + std::to_string(port + 1));
                                return KeyIs(t, key, "=", "\n", {"1"}, 100, level);
                            }};
const ClassRow kMessoa03MD{kAlarmStatusPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                           [](RowCamera& cam, int, const std::string& t, int& level) {
                               const std::string number = std::to_string(cam.CapDICount() + 1);
                               return Verdict(ModeLine(t,
                                                       [&](char, const std::string& l, size_t at) {
                                                           return l.compare(at, number.size(), number) == 0;
                                                       }),
                                              100, level);
                           }};
const ClassRow kMessoa03DI{kAlarmStatusPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                           [](RowCamera& cam, int, const std::string& t, int& level) {
                               const int count = cam.CapDICount();
                               return Verdict(ModeLine(t,
                                                       [&](char c, const std::string&, size_t) {
                                                           return c >= '1' && c <= '9' && c - '0' <= count;
                                                       }),
                                              1, level);
                           }};

}  // namespace

class MessoaSDK05MD final : public detkit::RowPoller {
public:
    MessoaSDK05MD(const DetHandlerSet& set, bool blGroup11)
        : RowPoller(set, detkit::Polled(1000), blGroup11 ? kMessoaSDK05MDGroup11 : kMessoaSDK05MD),
          m_blGroup11(blGroup11)
    {
    }

private:
    bool m_blGroup11;
};
class MessoaSDK05DI final : public detkit::RowPoller {
public:
    MessoaSDK05DI(const DetHandlerSet& set, bool blGroup11)
        : RowPoller(set, detkit::Polled(1000), blGroup11 ? kMessoaSDK05DIGroup11 : kMessoaSDK05DI),
          m_blGroup11(blGroup11)
    {
    }

private:
    bool m_blGroup11;
};

OW_ROW_POLLER(MessoaMD, detkit::Polled(500), kMessoaMD);
OW_ROW_POLLER(MessoaDI, detkit::Polled(500), kMessoaDI);
OW_ROW_POLLER(MessoaProMD, detkit::Polled(500), kMessoaProMD);
OW_ROW_POLLER(MessoaProDI, detkit::Polled(500), kMessoaProDI);
OW_DETECTOR(MessoaSDK05MD, NewFlagForm);
OW_DETECTOR(MessoaSDK05DI, NewFlagForm);
OW_ROW_STREAM(MessoaA02MD, 10, 0, kMessoaA02MD);
OW_ROW_POLLER(MessoaA02DI, detkit::Polled(1000), kMessoaA02DI);
OW_ROW_POLLER(Messoa03MD, detkit::Polled(500), kMessoa03MD);
OW_ROW_POLLER(Messoa03DI, detkit::Polled(500), kMessoa03DI);
