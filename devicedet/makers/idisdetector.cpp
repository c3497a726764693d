// IDIS, VDI, Sunell and Jovision detectors: key=value status CGIs. The four IDIS detection
// types of a camera share one poll of the system status page; the others poll on their own.
#include <string>

#include "detkit/rowentry.h"
#include "transport/sharedchannel.h"

using detkit::ClassRow;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;
using detkit::Verdict;

namespace {

const char kIdisPage[] = "/cgi-bin/webSetup.cgi?action=systemStatus&mode=1";
const char kSunellMotionBlock[] = "alarmMajorType=1\r\nalarmMinorType=2";

// The IDIS rule of one key: "on" triggers.
bool IdisKey(const std::string& t, const char* key, int& level)
{
    std::string value;
    bool trig = false;
    if (!detkit::ValueOf(t, key, "=", "&", value)) {
        TRLOG(LOG_LEVEL_INFO, "Event trigger key[%s] not found in buffer[%s].\n", key, t.c_str());
    } else {
        trig = value == "on";
    }
    Verdict(trig, 100, level);
    TRLOG(LOG_LEVEL_DEBUG, "blTrig: %d, Level: %d\n", trig, level);
    return trig;
}

std::string VdiPath(RowCamera& cam)
{
    return "/cgi-bin/alarmstate_cgi?action=get&user=" + detkit::QueryValue(cam.User()) +
           "&pwd=" + detkit::QueryValue(cam.Password());
}

std::string SunellPath(RowCamera& cam)
{
    return "/cgi-bin/alarm.cgi?userName=" + detkit::QueryValue(cam.User()) +
           "&password=" + detkit::QueryValue(cam.Password()) + "&action=get&type=currentAlarmStatus";
}

const ClassRow kIDISMD{kIdisPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                       [](RowCamera&, int, const std::string& t, int& level) {
                           return IdisKey(t, "motionDetection", level);
                       }};
const ClassRow kIDISTD{kIdisPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 3,
                       [](RowCamera&, int, const std::string& t, int& level) { return IdisKey(t, "tampering", level); }};
const ClassRow kIDISAD{kIdisPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 4,
                       [](RowCamera&, int, const std::string& t, int& level) {
                           return IdisKey(t, "audioDetection", level);
                       }};
const ClassRow kIDISDI{kIdisPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                       [](RowCamera&, int, const std::string& t, int& level) { return IdisKey(t, "alarmIn", level); }};
const ClassRow kVDIMD{nullptr, VdiPath, PortFrom::HTTP_PORT, TypeHold::LEFT, 0,
                      [](RowCamera&, int, const std::string& t, int& level) {
                          std::string value;
                          bool trig = false;
                          if (!detkit::ValueOf(t, "Alarm Type", "=", "\n", value)) {
                              TRLOG(LOG_LEVEL_INFO, "Event trigger key[%s] not found in buffer[%s].\n", "Alarm Type",
                                    t.c_str());
                          } else {
                              trig = value.find("MotionDetection") != std::string::npos;
                          }
                          Verdict(trig, 100, level);
                          TRLOG(LOG_LEVEL_DEBUG, "blTrig: %d, Level: %d\n", trig, level);
                          return trig;
                      }};
const ClassRow kSunellMD{nullptr, SunellPath, PortFrom::HTTP_PORT, TypeHold::DIRECT, 1,
                         [](RowCamera&, int, const std::string& t, int& level) {
                             const size_t block = t.rfind(kSunellMotionBlock);
                             std::string value;
                             if (block == std::string::npos ||
                                 !detkit::ValueOf(t.substr(block), "alarmFlag", "=", "\n", value)) {
                                 TRLOG(LOG_LEVEL_DEBUG2, "MD trigger key not found. [%s]\n", t.c_str());
                                 return false;
                             }
                             return Verdict(value == "1", 100, level);
                         }};
const ClassRow kJovisionMD{"/cgi-bin/jvsweb.cgi?cmd=webmdetect 1&action=balarm", nullptr, PortFrom::HTTP_PORT,
                           TypeHold::DIRECT, 1, [](RowCamera&, int, const std::string& t, int& level) {
                               std::string value;
                               if (!detkit::ValueOf(t, "balarming", ":", "\n", value)) {
                                   TRLOG(LOG_LEVEL_NOTICE, "Failed to get pBuf[%s].\n", t.c_str());
                                   return false;
                               }
                               return Verdict(value == "true", 100, level);
                           }};

}  // namespace

OW_ROW_POLLER(IDISMD, detkit::Polled(1000), kIDISMD);
OW_ROW_POLLER(IDISTD, detkit::Polled(1000), kIDISTD);
OW_ROW_POLLER(IDISAD, detkit::Polled(1000), kIDISAD);
OW_ROW_POLLER(IDISDI, detkit::Polled(1000), kIDISDI);
OW_ROW_POLLER(VDIMD, detkit::KeepPercent(detkit::Polled(1000)), kVDIMD);
OW_ROW_POLLER(SunellMD, detkit::KeepPercent(detkit::Polled(1000)), kSunellMD);
OW_ROW_POLLER(JovisionMD, detkit::Polled(500), kJovisionMD);
