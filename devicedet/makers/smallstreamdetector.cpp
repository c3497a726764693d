// Multipart event streams of small vendors: D-Link DCS generation 9 V2, Oncam Grandeye,
// Acumen and Eneo (second generation). Each class names its stream and reads one key or text
// of a part; the registered classes of a vendor share one stream per camera.
#include <string>

#include "detkit/rowentry.h"

using detkit::ClassRow;
using detkit::KeyIs;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;
using detkit::Verdict;

namespace {

const char kAcumenStream[] = "getalarmmotion";
const char kEneoStream[] = "/stream/event_stream.php?ch=1&strm=1";

const ClassRow kDLinkV9V2MD{"mdjpeg.cgi", nullptr, PortFrom::DRIVER_PORT, TypeHold::SHARED, 1,
                            [](RowCamera&, int, const std::string& t, int& level) {
                                return Verdict(!t.empty(), 100, level);
                            }};
const ClassRow kDLinkV9V2DI{"iocontrol.cgi", nullptr, PortFrom::DRIVER_PORT, TypeHold::SHARED, 2,
                            [](RowCamera&, int port, const std::string& t, int& level) {
                                const std::string entry = "Trigger" + std::to_string(port + 1) + "=1";
                                return Verdict(t.find(entry) != std::string::npos, 1, level);
                            }};
const ClassRow kOncamGrandeyeMD{"io/motiondata.cgi", nullptr, PortFrom::DRIVER_PORT, TypeHold::LEFT, 0,
                                [](RowCamera&, int, const std::string& t, int& level) {
                                    return KeyIs(t, "alarm", "=", "\n", {"1"}, 100, level);
                                }};
const ClassRow kOncamGrandeyeDI{"io/input.cgi", nullptr, PortFrom::DRIVER_PORT, TypeHold::DIRECT, 2,
                                [](RowCamera&, int, const std::string& t, int& level) {
                                    return KeyIs(t, "state0", ":", "\n", {"L"}, 100, level);
                                }};
const ClassRow kAcumenMD{kAcumenStream, nullptr, PortFrom::DRIVER_PORT, TypeHold::SHARED, 1,
                         [](RowCamera&, int, const std::string& t, int& level) {
                             return KeyIs(t, "MotionDetect", "=", "\n", {"1"}, 100, level);
                         }};
const ClassRow kAcumenDI{kAcumenStream, nullptr, PortFrom::DRIVER_PORT, TypeHold::SHARED, 2,
                         [](RowCamera&, int, const std::string& t, int& level) {
                             return KeyIs(t, "AlarmInputDetect", "=", "\n", {"1"}, 1, level);
                         }};
const ClassRow kEneoMD{kEneoStream, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                       [](RowCamera&, int, const std::string& t, int& level) {
                           return KeyIs(t, "motion", "=", "\n", {"1"}, 100, level);
                       }};
const ClassRow kEneoTD{kEneoStream, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 3,
                       [](RowCamera&, int, const std::string& t, int& level) {
                           return KeyIs(t, "tampering", "=", "\n", {"1"}, 100, level);
                       }};
const ClassRow kEneoDI{kEneoStream, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                       [](RowCamera&, int port, const std::string& t, int& level) {
                           return KeyIs(t, "alarm" + std::to_string(port + 1), "=", "\n", {"1"}, 100, level);
                       }};

}  // namespace

OW_ROW_STREAM(DLinkV9V2MD, 10, 0, kDLinkV9V2MD);
// Built, but no decision row makes it: the camera's input detection has no factory case.
OW_ROW_STREAM(DLinkV9V2DI, 10, 0, kDLinkV9V2DI);
OW_ROW_STREAM(OncamGrandeyeMD, 10, 0, kOncamGrandeyeMD);
OW_ROW_STREAM(OncamGrandeyeDI, 10, 0, kOncamGrandeyeDI);
OW_ROW_STREAM(AcumenMD, 10, 0, kAcumenMD);
OW_ROW_STREAM(AcumenDI, 10, 0, kAcumenDI);
OW_ROW_STREAM(EneoMD, 10, 0, kEneoMD);
OW_ROW_STREAM(EneoTD, 10, 0, kEneoTD);
OW_ROW_STREAM(EneoDI, 10, 0, kEneoDI);
