// Foscam detectors: the older cameras' get_status.cgi and the newer cameras' device-state
// command, each page polled once a second for every detection type of the camera.
#include <string>

#include "detkit/rowentry.h"
#include "factory/detectorregistry.h"

using detkit::ClassRow;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;

namespace {

const char kStatusPage[] = "get_status.cgi";

// The device-state command with the camera's credentials, each one encoded query value.
std::string DevStatePath(RowCamera& cam)
{
    return "cgi-bin/CGIProxy.fcgi?usr=" + detkit::QueryValue(cam.User()) +
           "&pwd=" + detkit::QueryValue(cam.Password()) + "&cmd=getDevState";
}

// An element line <name>2</name> read with ">" as separator: the value "2</name>".
bool ElementAlarm(const std::string& t, const std::string& name)
{
    std::string value;
    return detkit::ValueOf(t, name, ">", "\n", value) && value == "2</" + name + ">";
}

const ClassRow kFoscamMD{kStatusPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                         [](RowCamera& cam, int, const std::string& t, int& level) {
                             return detkit::KeyIs(t, cam.Has("MD_KEY_V2") ? "status_alarm" : "alarm_status", "=", ";",
                                                  {"1"}, 100, level);
                         }};
const ClassRow kFoscamDI{kStatusPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                         [](RowCamera& cam, int, const std::string& t, int& level) {
                             return detkit::KeyIs(t, cam.Has("DI_LEVEL_V2") ? "status_alarm" : "alarm_status", "=",
                                                  ";", {"2"}, 1, level);
                         }};
const ClassRow kFoscamV2MD{nullptr, DevStatePath, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                           [](RowCamera&, int, const std::string& t, int& level) {
                               for (const char* key : {"motionDetectAlarm", "humanDetectAlarmState", "carDetectAlarmState"}) {
                                   if (ElementAlarm(t, key)) {
                                       return detkit::Verdict(true, 100, level);
                                   }
                               }
                               return false;
                           }};
const ClassRow kFoscamV2AD{nullptr, DevStatePath, PortFrom::HTTP_PORT, TypeHold::SHARED, 4,
                           [](RowCamera&, int, const std::string& t, int& level) {
                               return detkit::Verdict(ElementAlarm(t, "soundAlarm"), 100, level);
                           }};
const ClassRow kFoscamV2DI{nullptr, DevStatePath, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                           [](RowCamera&, int, const std::string& t, int& level) {
                               return detkit::Verdict(ElementAlarm(t, "IOAlarm"), 100, level);
                           }};

}  // namespace

// The device-state request of the newer cameras: TLS 1.2 where the capability asks for it.
class FoscamV2Detector : public detkit::RowPoller {
public:
    FoscamV2Detector(const DetHandlerSet& set, const ClassRow& row) : RowPoller(set, detkit::Polled(1000), row)
    {
        m_UrlUnencodedChars = "%";
        if (m_Camera.Has("TLS_VERSION_1_2")) {
            m_TlsVersion = DPNet::TLS_VERSION_1_2;
        }
    }
};
class FoscamV2MD final : public FoscamV2Detector {
public:
    explicit FoscamV2MD(const DetHandlerSet& set) : FoscamV2Detector(set, kFoscamV2MD) {}
};
class FoscamV2AD final : public FoscamV2Detector {
public:
    explicit FoscamV2AD(const DetHandlerSet& set) : FoscamV2Detector(set, kFoscamV2AD) {}
};
class FoscamV2DI final : public FoscamV2Detector {
public:
    explicit FoscamV2DI(const DetHandlerSet& set) : FoscamV2Detector(set, kFoscamV2DI) {}
};

OW_ROW_POLLER(FoscamMD, detkit::Polled(1000), kFoscamMD);
OW_ROW_POLLER(FoscamDI, detkit::Polled(1000), kFoscamDI);
OW_DETECTOR(FoscamV2MD, NewSetForm);
OW_DETECTOR(FoscamV2AD, NewSetForm);
OW_DETECTOR(FoscamV2DI, NewSetForm);
