// Brickcom, Storage Options and Canon detectors: one status page each, one key of its
// key=value reply. The Storage Options and Canon detectors of a camera share one poll.
#include <string>

#include "detkit/rowentry.h"

using detkit::ClassRow;
using detkit::KeyIs;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;

namespace {

const char kStoragePage[] = "get_status.cgi";
const char kCanonPage[] = "/-wvhttp-01-/info.cgi";

const ClassRow kBrickcomMD{"cgi-bin/motiondetection.cgi?action=getStatus", nullptr, PortFrom::HTTP_PORT,
                           TypeHold::LEFT, 0, [](RowCamera&, int, const std::string& t, int& level) {
                               for (const char* key : {"window1", "window2", "window3"}) {
                                   if (KeyIs(t, key, "=", "\n", {"1"}, 100, level)) {
                                       return true;
                                   }
                               }
                               return false;
                           }};
const ClassRow kBrickcomDI{"cgi-bin/gpio.cgi?action=get", nullptr, PortFrom::HTTP_PORT, TypeHold::DIRECT, 2,
                           [](RowCamera&, int port, const std::string& t, int& level) {
                               return KeyIs(t, "di" + std::to_string(port + 1) + ".status", "=", "\n", {"0"}, 1, level);
                           }};
const ClassRow kStorageMD{kStoragePage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                          [](RowCamera&, int, const std::string& t, int& level) {
                              return KeyIs(t, "alarm_status", "=", ";", {"1", "3"}, 100, level);
                          }};
const ClassRow kStorageDI{kStoragePage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                          [](RowCamera&, int, const std::string& t, int& level) {
                              return KeyIs(t, "alarm_status", "=", ";", {"2", "3"}, 1, level);
                          }};
const ClassRow kCanonMD{kCanonPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 1,
                        [](RowCamera&, int, const std::string& t, int& level) {
                            return KeyIs(t, "m.1:", "=", "\n", {"1"}, 100, level);
                        }};
const ClassRow kCanonAD{kCanonPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 4,
                        [](RowCamera&, int, const std::string& t, int& level) {
                            return KeyIs(t, "a.1.detect:", "=", "\n", {"1"}, 100, level);
                        }};
const ClassRow kCanonDI{kCanonPage, nullptr, PortFrom::HTTP_PORT, TypeHold::SHARED, 2,
                        [](RowCamera&, int port, const std::string& t, int& level) {
                            return KeyIs(t, "i." + std::to_string(port + 1) + ":", "=", "\n", {"1"}, 1, level);
                        }};

}  // namespace

OW_ROW_POLLER(BrickcomMD, detkit::Polled(500), kBrickcomMD);
OW_ROW_POLLER(BrickcomDI, detkit::Polled(500), kBrickcomDI);
OW_ROW_POLLER(StorageMD, detkit::Polled(1000), kStorageMD);
OW_ROW_POLLER(StorageDI, detkit::Polled(1000), kStorageDI);
OW_ROW_POLLER(CanonMD, detkit::Polled(1000), kCanonMD);
OW_ROW_POLLER(CanonAD, detkit::Polled(1000), kCanonAD);
OW_ROW_POLLER(CanonDI, detkit::Polled(1000), kCanonDI);
