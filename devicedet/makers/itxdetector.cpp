// ITX, Raylios, Hitron and A-Linking detectors: the ITX event status action ("rise_" lines),
// the Raylios JSON motion strength, and the key=value and status event streams of Hitron and
// A-Linking (one stream per camera for all detection types).
#include <cstdio>
#include <string>
#include <strings.h>

#include <json/value.h>

#include "detkit/linescan.h"
#include "detkit/rowentry.h"
#include "utils/dputils.h"

using detkit::ClassRow;
using detkit::LineVerdict;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;
using detkit::Verdict;

namespace {

const char kItxPage[] = "/cgi-bin/action.fcgi?api=get_setup.event.status";
const char kHitronStream[] = "/stream/event_stream.php?ch=1";
const char kAlinkingStream[] = "eventdata.cgi?refreshtime=1000&type=input,md,bd&format=status";
const int kLineBytes = 256;
const int kMaxSkippedLines = 100;
const int kValueChars = 31;

// The value after `prefix` on the first line that begins with it (case ignored for the test,
// not for the read); the scan ends at an empty line or after 100 other lines. True with
// `value` when a line begins with it and its value can be read.
bool RiseValue(const std::string& t, const char* prefix, std::string& value)
{
    const size_t n = std::string(prefix).size();
    int skipped = 0;
    bool read = false;
    detkit::ScanLines(
        t.c_str(), static_cast<int>(t.size()), kLineBytes,
        [&](const char* line, int len) {
            if (len == 0) {
                return LineVerdict::DECIDE_OFF;
            }
            if (static_cast<size_t>(len) < n || strncasecmp(line, prefix, n) != 0) {
                return ++skipped >= kMaxSkippedLines ? LineVerdict::DECIDE_OFF : LineVerdict::NEXT;
            }
            char buf[kValueChars + 1] = {};
            const std::string format = std::string(prefix) + "%31s";
            read = sscanf(line, format.c_str(), buf) == 1;
            value = buf;
            return LineVerdict::DECIDE_OFF;
        },
        true);
    return read;
}

// Any '1' among the first `count` characters of the value.
bool AnyOne(const std::string& value, int count)
{
    return value.substr(0, static_cast<size_t>(count)).find('1') != std::string::npos;
}

// The first element of the reply's top-level array: its `threshold` and `level` members.
bool JsonStrength(const std::string& t, const char* thresholdKey, const char* levelKey, int& level)
{
    Json::Value root;
    std::string text = t;
    if (JsonParse(text, root) != 0 || !root.isArray() || root.empty() || !root[0].isObject()) {
        return false;
    }
    const Json::Value& first = root[0];
    for (const char* key : {thresholdKey, levelKey}) {
        if (first.isMember(key) && !first[key].isNumeric()) {
            return false;
        }
    }
    const int threshold = first.isMember(thresholdKey) ? first[thresholdKey].asInt() : 0;
    level = first.isMember(levelKey) ? first[levelKey].asInt() : 0;
    return threshold < level;
}

// The first line of the form `format` ("Name=\"%d\";") decides: 1 triggers with `on`.
bool StatusLine(const std::string& t, const char* format, int on, int& level)
{
    return Verdict(detkit::ScanLines(t.c_str(), static_cast<int>(t.size()), kLineBytes,
                                     [&](const char* line, int) {
                                         int n = 0;
                                         if (sscanf(line, format, &n) != 1) {
                                             return LineVerdict::NEXT;
                                         }
                                         return n == 1 ? LineVerdict::DECIDE_ON : LineVerdict::DECIDE_OFF;
                                     }),
                   on, level);
}

const ClassRow kItxMD{kItxPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                      [](RowCamera&, int, const std::string& t, int& level) {
                          std::string value;
                          return Verdict(RiseValue(t, "rise_motion=", value) && AnyOne(value, 4), 100, level);
                      }};
const ClassRow kItxDI{kItxPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                      [](RowCamera& cam, int, const std::string& t, int& level) {
                          std::string value;
                          level = 0;
                          const int count = cam.DICount() < kValueChars ? cam.DICount() : kValueChars;
                          return RiseValue(t, "rise_alarm=", value) && count > 0 && AnyOne(value, count);
                      }};
const ClassRow kRayliosMD{"sray/motionDetectionStatus.cgi", nullptr, PortFrom::HTTP_PORT, TypeHold::LEFT, 0,
                          [](RowCamera&, int, const std::string& t, int& level) {
                              return JsonStrength(t, "cfg", "level", level);
                          }};
const ClassRow kRayliosV2MD{"sray/getMotionDetectionWindowStrength.cgi", nullptr, PortFrom::HTTP_PORT, TypeHold::LEFT,
                            0, [](RowCamera&, int, const std::string& t, int& level) {
                                return JsonStrength(t, "threshold", "strength", level);
                            }};
const ClassRow kHitronMD{kHitronStream, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                         [](RowCamera&, int, const std::string& t, int& level) {
                             return detkit::KeyIs(t, "motion", "=", "\n", {"1"}, 100, level);
                         }};
const ClassRow kHitronDI{kHitronStream, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                         [](RowCamera&, int, const std::string& t, int& level) {
                             return detkit::KeyIs(t, "alarm", "=", "\n", {"1"}, 100, level);
                         }};
const ClassRow kAlinkingMD{kAlinkingStream, nullptr, PortFrom::DRIVER_PORT, TypeHold::SHARED, 1,
                           [](RowCamera&, int, const std::string& t, int& level) {
                               return StatusLine(t, "Motion.M0.Status=\"%d\";", 99, level);
                           }};
const ClassRow kAlinkingDI{kAlinkingStream, nullptr, PortFrom::DRIVER_PORT, TypeHold::SHARED, 2,
                           [](RowCamera&, int, const std::string& t, int& level) {
                               return StatusLine(t, "Input.I0.Status=\"%d\";", 1, level);
                           }};
const ClassRow kAlinkingTD{kAlinkingStream, nullptr, PortFrom::DRIVER_PORT, TypeHold::SHARED, 3,
                           [](RowCamera&, int, const std::string& t, int& level) {
                               return StatusLine(t, "Blind.B0.Status=\"%d\";", 100, level);
                           }};

}  // namespace

OW_ROW_POLLER(ItxMD, detkit::Polled(1000), kItxMD);
OW_ROW_POLLER(ItxDI, detkit::Polled(1000), kItxDI);
OW_ROW_POLLER(RayliosMD, detkit::Polled(500), kRayliosMD);
OW_ROW_POLLER(RayliosV2MD, detkit::Polled(500), kRayliosV2MD);
OW_ROW_STREAM(HitronMD, 10, 0, kHitronMD);
OW_ROW_STREAM(HitronDI, 10, 0, kHitronDI);
OW_ROW_STREAM(AlinkingMD, 10, 0, kAlinkingMD);
OW_ROW_STREAM(AlinkingDI, 10, 0, kAlinkingDI);
OW_ROW_STREAM(AlinkingTD, 10, 0, kAlinkingTD);
