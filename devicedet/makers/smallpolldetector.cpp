// Polled status pages of small vendors: HiSharp, Beward, Siemens (a GET over a plain socket),
// Shany, Nexcom, Grandstream, Truen and Milesight. Each class names its page and reads one
// key or text; the registered classes of a vendor share one poll per camera.
#include <string>

#include "detkit/rowentry.h"

using detkit::ClassRow;
using detkit::KeyIs;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;
using detkit::Verdict;

namespace {

const char kSiemensPage[] = "cgi-bin/GetAlarmState.cgi";
const char kShanyPage[] = "/vb.htm?getalarmstatus";
const char kNexcomPage[] = "cgi-bin/get_eventaction.cgi?alarmstatus";
const char kTruenPage[] =
    "/httpapi/GetState?action=getinput&GIS_MOTION1=0&GIS_MOTION2=0&GIS_MOTION3=0&GIS_MOTION4=0&GIS_SENSOR1=0"
    "&GIS_SENSOR2=0&GIS_SENSOR3=0&GIS_SENSOR4=0";

bool Holds(const std::string& t, const char* part) { return t.find(part) != std::string::npos; }

std::string BewardPath(RowCamera& cam)
{
    return "/cgi-bin/alarmstate_cgi?action=get&user=" + detkit::QueryValue(cam.User()) +
           "&pwd=" + detkit::QueryValue(cam.Password());
}

// The Shany status value holds one of the codes.
bool ShanyHolds(const std::string& t, const char* a, const char* b)
{
    std::string value;
    return detkit::ValueOf(t, "getalarmstatus", "=", " ", value) && (Holds(value, a) || Holds(value, b));
}

bool NexcomBit(const std::string& t, int bit)
{
    std::string value;
    return detkit::ValueOf(t, "alarmstatus", "=", "\n", value) && ((detkit::LeadingInt(value) >> bit) & 1) != 0;
}

const ClassRow kHiSharpMD{"/vb.htm?language=ie&getmotionvalue", nullptr, PortFrom::HTTP_PORT, TypeHold::LEFT, 0,
                          [](RowCamera&, int, const std::string& t, int& level) {
                              std::string value;
                              level = detkit::ValueOf(t, "MotionValue", "=", "\n", value) ? detkit::LeadingInt(value)
                                                                                          : 0;
                              return level > 0;
                          }};
const ClassRow kBewardMD{nullptr, BewardPath, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                         [](RowCamera&, int, const std::string& t, int& level) {
                             return Verdict(Holds(t, "MotionDetection"), 100, level);
                         }};
const ClassRow kBewardDI{nullptr, BewardPath, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                         [](RowCamera&, int, const std::string& t, int& level) {
                             return Verdict(Holds(t, "SensorAlarm"), 1, level);
                         }};
const ClassRow kSiemensMD{kSiemensPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                          [](RowCamera&, int, const std::string& t, int& level) {
                              return Verdict(Holds(t, "Motion"), 100, level);
                          }};
const ClassRow kSiemensDI{kSiemensPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                          [](RowCamera&, int, const std::string& t, int& level) {
                              return Verdict(Holds(t, "Alarm"), 1, level);
                          }};
const ClassRow kShanyMD{kShanyPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                        [](RowCamera&, int, const std::string& t, int& level) {
                            return Verdict(ShanyHolds(t, "00002", "00003"), 100, level);
                        }};
const ClassRow kShanyDI{kShanyPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                        [](RowCamera&, int, const std::string& t, int& level) {
                            return Verdict(ShanyHolds(t, "00001", "00003"), 1, level);
                        }};
const ClassRow kNexcomMD{kNexcomPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                         [](RowCamera&, int, const std::string& t, int& level) {
                             return Verdict(NexcomBit(t, 1), 100, level);
                         }};
const ClassRow kNexcomTD{kNexcomPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 3,
                         [](RowCamera&, int, const std::string& t, int& level) {
                             return Verdict(NexcomBit(t, 9), 100, level);
                         }};
const ClassRow kNexcomDI{kNexcomPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                         [](RowCamera&, int, const std::string& t, int& level) {
                             return Verdict(NexcomBit(t, 0), 1, level);
                         }};
const ClassRow kGrandStreamMD{"goform/motiondetect?cmd=get_md_statu", nullptr, PortFrom::HTTP_PORT, TypeHold::LEFT, 0,
                              [](RowCamera&, int, const std::string& t, int& level) {
                                  return KeyIs(t, "md_alarm_statu", "=", "\n", {"1"}, 100, level);
                              }};
const ClassRow kTruenMD{kTruenPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                        [](RowCamera&, int, const std::string& t, int& level) {
                            return KeyIs(t, "GIS_MOTION1", "=", "\n", {"1"}, 100, level);
                        }};
const ClassRow kTruenDI{kTruenPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                        [](RowCamera&, int port, const std::string& t, int& level) {
                            return KeyIs(t, "GIS_SENSOR" + std::to_string(port + 1), "=", "\n", {"1"}, 1, level);
                        }};
const ClassRow kMilesightDI{"/vb.htm?paratest=dicurstatus", nullptr, PortFrom::HTTP_PORT, TypeHold::DIRECT, 2,
                            [](RowCamera&, int, const std::string& t, int& level) {
                                return KeyIs(t, "dicurstatus", "=", "\n", {"1"}, 1, level);
                            }};
const ClassRow kMilesightV2DI{
    "/cgi-bin/operator/operator.cgi?action=get.event.configuration&format=inf", nullptr, PortFrom::HTTP_PORT,
    TypeHold::DIRECT, 2, [](RowCamera&, int port, const std::string& t, int& level) {
        const std::string kind = port == 0 ? "event_rule_triggerbygpin_" : "event_rule_triggerbygpinext_";
        std::string idle;
        std::string current;
        return Verdict(detkit::ValueOf(t, kind + "idlestate_0", "=", "\n", idle) &&
                           detkit::ValueOf(t, kind + "curstate_0", "=", "\n", current) && idle != current,
                       1, level);
    }};

// Siemens cameras answer a hand-built GET over a plain socket, with a short time-out.
detkit::PollBase SiemensBase() { return detkit::PollBase{1, CgiQueryDetector::TRANSPORT_RAW_SOCKET, 0, true, 0}; }

}  // namespace

OW_ROW_POLLER(HiSharpMD, detkit::Polled(500), kHiSharpMD);
OW_ROW_POLLER(BewardMD, detkit::KeepPercent(detkit::Polled(1000)), kBewardMD);
OW_ROW_POLLER(BewardDI, detkit::KeepPercent(detkit::Polled(1000)), kBewardDI);
OW_ROW_POLLER(SiemensMD, SiemensBase(), kSiemensMD);
OW_ROW_POLLER(SiemensDI, SiemensBase(), kSiemensDI);
OW_ROW_POLLER(ShanyMD, detkit::Polled(1000), kShanyMD);
OW_ROW_POLLER(ShanyDI, detkit::Polled(1000), kShanyDI);
OW_ROW_POLLER(NexcomMD, detkit::Polled(1000), kNexcomMD);
OW_ROW_POLLER(NexcomTD, detkit::Polled(1000), kNexcomTD);
OW_ROW_POLLER(NexcomDI, detkit::Polled(1000), kNexcomDI);
OW_ROW_POLLER(GrandStreamMD, detkit::Polled(1000), kGrandStreamMD);
OW_ROW_POLLER(TruenMD, detkit::Polled(1000), kTruenMD);
OW_ROW_POLLER(TruenDI, detkit::Polled(1000), kTruenDI);
OW_ROW_POLLER(MilesightDI, detkit::Polled(1000), kMilesightDI);
OW_ROW_POLLER(MilesightV2DI, detkit::Polled(1000), kMilesightV2DI);
