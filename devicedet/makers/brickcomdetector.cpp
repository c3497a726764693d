// Brickcom, Storage Options and Canon detectors: one status page each, one key of its
// key=value reply. The Storage Options and Canon detectors of a camera share one poll.
#include <string>

#include "detkit/rowdetector.h"
#include "factory/detectorregistry.h"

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

class BrickcomMD final : public detkit::RowPoller {
public:
    explicit BrickcomMD(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(500), kBrickcomMD) {}
};
class BrickcomDI final : public detkit::RowPoller {
public:
    explicit BrickcomDI(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(500), kBrickcomDI) {}
};
class StorageMD final : public detkit::RowPoller {
public:
    explicit StorageMD(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kStorageMD) {}
};
class StorageDI final : public detkit::RowPoller {
public:
    explicit StorageDI(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kStorageDI) {}
};
class CanonMD final : public detkit::RowPoller {
public:
    explicit CanonMD(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kCanonMD) {}
};
class CanonAD final : public detkit::RowPoller {
public:
    explicit CanonAD(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kCanonAD) {}
};
class CanonDI final : public detkit::RowPoller {
public:
    explicit CanonDI(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kCanonDI) {}
};

OW_DETECTOR(BrickcomMD, NewSetForm);
OW_DETECTOR(BrickcomDI, NewSetForm);
OW_DETECTOR(StorageMD, NewSetForm);
OW_DETECTOR(StorageDI, NewSetForm);
OW_DETECTOR(CanonMD, NewSetForm);
OW_DETECTOR(CanonAD, NewSetForm);
OW_DETECTOR(CanonDI, NewSetForm);
