// DivioTec detectors: the event code of the first generation's status line, and the
// per-channel motion and sabotage lists of the second generation, whose multi-lens cameras
// number their channels their own way.
#include <cstdio>
#include <string>
#include <vector>

#include "detkit/rowentry.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

using detkit::ClassRow;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;

namespace {

// The camera's suffix of a channel: "1" -> "2", "2" -> "3", "3" -> "1", "4" -> "4", else "".
std::string RemapChannel(const std::string& channel)
{
    static const char* const kFrom[] = {"1", "2", "3", "4"};
    static const char* const kTo[] = {"2", "3", "1", "4"};
    for (int i = 0; i < 4; ++i) {
        if (channel == kFrom[i]) {
            return kTo[i];
        }
    }
    return std::string();
}

// A second-generation status value: its second comma-separated field, stripped, is "on".
bool CheckTrigger(const std::string& value)
{
    const std::vector<std::string> fields = String2StrVector(value, ",");
    TRLOG(LOG_LEVEL_DEBUG, "Content:%s\n", value.c_str());
    if (fields.size() < 2) {
        return false;
    }
    std::string second = fields[1];
    StripStr(second);
    return second == "on";
}

const char kV1Page[] = "admin/getparam.cgi?Eventaction.Status";

std::string Suffix(RowCamera& cam) { return cam.Lenses() < 2 ? std::string() : RemapChannel(cam.Channel()); }

std::string V2Path(RowCamera& cam)
{
    char path[128];
    const std::string s = Suffix(cam);
    snprintf(path, sizeof(path), "cgi-bin/get.cgi?event.motion%s.status&event.sabotage%s.status", s.c_str(), s.c_str());
    return path;
}

bool V2Status(RowCamera& cam, const std::string& t, const char* keyFormat, int& level)
{
    if (t.size() < 2) {
        return false;
    }
    char key[32];
    snprintf(key, sizeof(key), keyFormat, Suffix(cam).c_str());
    std::string value;
    return detkit::Verdict(detkit::ValueOf(t.substr(2), key, ":", "],", value) && CheckTrigger(value), 100, level);
}

const ClassRow kDivioTecMD{kV1Page, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                           [](RowCamera&, int, const std::string& t, int& level) {
                               return detkit::KeyIs(t, "Eventaction.Status", "=", "\n", {"0002"}, 100, level);
                           }};
const ClassRow kDivioTecTD{kV1Page, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 3,
                           [](RowCamera&, int, const std::string& t, int& level) {
                               return detkit::KeyIs(t, "Eventaction.Status", "=", "\n", {"0080"}, 100, level);
                           }};
const ClassRow kDivioTecV2MD{nullptr, V2Path, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                             [](RowCamera& cam, int, const std::string& t, int& level) {
                                 return V2Status(cam, t, "event.motion%s.status", level);
                             }};
const ClassRow kDivioTecV2TD{nullptr, V2Path, PortFrom::HTTP_PORT, TypeHold::SHARED, 3,
                             [](RowCamera& cam, int, const std::string& t, int& level) {
                                 return V2Status(cam, t, "event.sabotage%s.status", level);
                             }};

}  // namespace

OW_ROW_POLLER(DivioTecMD, detkit::Polled(1000), kDivioTecMD);
OW_ROW_POLLER(DivioTecTD, detkit::Polled(1000), kDivioTecTD);
OW_ROW_POLLER(DivioTecV2MD, detkit::Polled(1000), kDivioTecV2MD);
OW_ROW_POLLER(DivioTecV2TD, detkit::Polled(1000), kDivioTecV2TD);
