// Sumpple, TVT, GeoVision and AVer detectors: one status page polled once a second, one value
// read from it (key=value text, an XML element, parameter lists, HTML line breaks).
#include <string>

#include "detkit/rowentry.h"
#include "transport/sharedchannel.h"

using detkit::ClassRow;
using detkit::KeyIs;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;

namespace {

// The text of one XML element of a reply (the opening tag may carry attributes); logged when
// found.
bool ParseNodeValueByKey(const std::string& reply, const std::string& name, std::string& value)
{
    if (!detkit::ElementText(reply, name, value)) {
        return false;
    }
    TRLOG(LOG_LEVEL_INFO, "%s : %s\n", name.c_str(), value.c_str());
    return true;
}

const char kSumpplePage[] = "cgi-bin/get_real_status.cgi";

const ClassRow kSumppleMD{kSumpplePage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                          [](RowCamera&, int, const std::string& t, int& level) {
                              return KeyIs(t, "ret_realstatus_motion", "=", ";", {"1"}, 100, level);
                          }};
const ClassRow kSumppleAD{kSumpplePage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 4,
                          [](RowCamera&, int, const std::string& t, int& level) {
                              return KeyIs(t, "ret_realstatus_alstatus", "=", ";", {"1"}, 100, level);
                          }};
const ClassRow kTVTMD{"/GetAlarmStatus", nullptr, PortFrom::HTTP_PORT, TypeHold::LEFT, 0,
                      [](RowCamera&, int, const std::string& t, int& level) {
                          std::string value;
                          return detkit::Verdict(ParseNodeValueByKey(t, "motionAlarm", value) && value == "true", 100,
                                                 level);
                      }};
const ClassRow kGeoVisionMD{"geo-cgi/param.cgi?action=list&group=MD_Video1.CurrentStatus", nullptr,
                            PortFrom::HTTP_PORT, TypeHold::DIRECT, 1,
                            [](RowCamera&, int, const std::string& t, int& level) {
                                return KeyIs(t, "MD_Video1.CurrentStatus", "=", "\n", {"Start"}, 100, level);
                            }};
const ClassRow kGeoVisionDI{"geo-cgi/param.cgi?action=list&group=DI1.CurrentStatus", nullptr, PortFrom::HTTP_PORT,
                            TypeHold::DIRECT, 2, [](RowCamera&, int, const std::string& t, int& level) {
                                return KeyIs(t, "DI1.CurrentStatus", "=", "\n", {"Start"}, 100, level);
                            }};
// The camera's threshold is the level, in both states.
const ClassRow kAVerMD{"motionget.htm", nullptr, PortFrom::HTTP_PORT, TypeHold::DIRECT, 1,
                       [](RowCamera&, int, const std::string& t, int& level) {
                           int unused = 0;
                           const bool trig = KeyIs(t, "MotionAlarm1", "=", "<BR>", {"1"}, 100, unused);
                           std::string threshold;
                           level = detkit::ValueOf(t, "MotionThreshold1", "=", "<BR>", threshold)
                                       ? detkit::LeadingInt(threshold)
                                       : 0;
                           return trig;
                       }};

}  // namespace

OW_ROW_POLLER(SumppleMD, detkit::Polled(1000), kSumppleMD);
OW_ROW_POLLER(SumppleAD, detkit::Polled(1000), kSumppleAD);
OW_ROW_POLLER(TVTMD, detkit::Polled(1000), kTVTMD);
OW_ROW_POLLER(GeoVisionMD, detkit::Polled(1000), kGeoVisionMD);
OW_ROW_POLLER(GeoVisionDI, detkit::Polled(1000), kGeoVisionDI);
OW_ROW_POLLER(AVerMD, detkit::Polled(1000), kAVerMD);
