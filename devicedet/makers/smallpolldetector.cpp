// Polled status pages of small vendors: HiSharp, Beward, Siemens (a GET over a plain socket),
// Shany, Nexcom, Grandstream, Truen and Milesight. Each class names its page and reads one
// key or text; the registered classes of a vendor share one poll per camera.
#include <string>

#include "detkit/rowdetector.h"
#include "factory/detectorregistry.h"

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

class HiSharpMD final : public detkit::RowPoller {
public:
    explicit HiSharpMD(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(500), kHiSharpMD) {}
};
class BewardMD final : public detkit::RowPoller {
public:
    explicit BewardMD(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kBewardMD)
    {
        m_UrlUnencodedChars = "%";
    }
};
class BewardDI final : public detkit::RowPoller {
public:
    explicit BewardDI(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kBewardDI)
    {
        m_UrlUnencodedChars = "%";
    }
};
class SiemensMD final : public detkit::RowPoller {
public:
    explicit SiemensMD(const DetHandlerSet& set) : RowPoller(set, SiemensBase(), kSiemensMD) {}
};
class SiemensDI final : public detkit::RowPoller {
public:
    explicit SiemensDI(const DetHandlerSet& set) : RowPoller(set, SiemensBase(), kSiemensDI) {}
};
class ShanyMD final : public detkit::RowPoller {
public:
    explicit ShanyMD(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kShanyMD) {}
};
class ShanyDI final : public detkit::RowPoller {
public:
    explicit ShanyDI(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kShanyDI) {}
};
class NexcomMD final : public detkit::RowPoller {
public:
    explicit NexcomMD(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kNexcomMD) {}
};
class NexcomTD final : public detkit::RowPoller {
public:
    explicit NexcomTD(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kNexcomTD) {}
};
class NexcomDI final : public detkit::RowPoller {
public:
    explicit NexcomDI(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kNexcomDI) {}
};
class GrandStreamMD final : public detkit::RowPoller {
public:
    explicit GrandStreamMD(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kGrandStreamMD) {}
};
class TruenMD final : public detkit::RowPoller {
public:
    explicit TruenMD(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kTruenMD) {}
};
class TruenDI final : public detkit::RowPoller {
public:
    explicit TruenDI(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kTruenDI) {}
};
class MilesightDI final : public detkit::RowPoller {
public:
    explicit MilesightDI(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kMilesightDI) {}
};
class MilesightV2DI final : public detkit::RowPoller {
public:
    explicit MilesightV2DI(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kMilesightV2DI) {}
};

OW_DETECTOR(HiSharpMD, NewSetForm);
OW_DETECTOR(BewardMD, NewSetForm);
OW_DETECTOR(BewardDI, NewSetForm);
OW_DETECTOR(SiemensMD, NewSetForm);
OW_DETECTOR(SiemensDI, NewSetForm);
OW_DETECTOR(ShanyMD, NewSetForm);
OW_DETECTOR(ShanyDI, NewSetForm);
OW_DETECTOR(NexcomMD, NewSetForm);
OW_DETECTOR(NexcomTD, NewSetForm);
OW_DETECTOR(NexcomDI, NewSetForm);
OW_DETECTOR(GrandStreamMD, NewSetForm);
OW_DETECTOR(TruenMD, NewSetForm);
OW_DETECTOR(TruenDI, NewSetForm);
OW_DETECTOR(MilesightDI, NewSetForm);
OW_DETECTOR(MilesightV2DI, NewSetForm);
