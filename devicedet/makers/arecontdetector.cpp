// Arecont, Sanyo and Compro detectors: polled status pages. Arecont addresses one sensor of a
// multi-sensor camera; Sanyo answers with a binary status block that its motion and input
// detectors share (one poll per camera); Compro answers with text lists.
#include <string>

#include "detkit/rowentry.h"
#include "factory/detectorregistry.h"

using detkit::ClassRow;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;
using detkit::Verdict;

namespace {

// The sensor number of a channel of a multi-sensor Arecont camera ("" for a channel it lacks).
std::string ArecontSensorMap(const std::string& channel, bool originChannelNo)
{
    static const char* const kChannels[] = {"1", "2", "3", "4"};
    static const char* const kOrigin[] = {"1", "2", "3", "4"};
    static const char* const kTurned[] = {"3", "2", "4", "1"};
    for (int i = 0; i < 4; ++i) {
        if (channel == kChannels[i]) {
            return originChannelNo ? kOrigin[i] : kTurned[i];
        }
    }
    return std::string();
}

const char kSanyoPage[] = "/liveimg.cgi?pol=1";
const int kSanyoInputByte = 33;
const int kSanyoMotionByte = 34;

std::string ArecontSensor(RowCamera& cam)
{
    if (cam.Lenses() <= 1) {
        return std::string();
    }
    return ArecontSensorMap(cam.DriverChannel(), cam.Has("ORIGIN_CHANNEL_NO"));
}

bool ByteBit(const char* reply, int length, int at, int mask)
{
    return reply != nullptr && length > at && (static_cast<unsigned char>(reply[at]) & mask) != 0;
}

const ClassRow kArecontMD{nullptr, [](RowCamera& cam) { return "get" + ArecontSensor(cam) + "?mdresult"; },
                          PortFrom::HTTP_PORT, TypeHold::LEFT, 0,
                          [](RowCamera&, int, const std::string& t, int& level) {
                              std::string value;
                              return Verdict(detkit::ValueOf(t, "mdresult", "=", "\n", value) &&
                                                 value.find("no motion") == std::string::npos,
                                             100, level);
                          }};
const ClassRow kArecontDI{nullptr, [](RowCamera& cam) { return "get" + ArecontSensor(cam) + "?auxin"; },
                          PortFrom::HTTP_PORT, TypeHold::DIRECT, 2,
                          [](RowCamera&, int, const std::string& t, int& level) {
                              return detkit::KeyHas(t, "auxin", "=", "\n", "on", 1, level);
                          }};
const ClassRow kSanyoMD{kSanyoPage, nullptr, PortFrom::HTTP_PORT, TypeHold::LEFT, 0, nullptr};
const ClassRow kSanyoDI{kSanyoPage, nullptr, PortFrom::HTTP_PORT, TypeHold::LEFT, 0, nullptr};
const ClassRow kComproMD{"cgi-bin/view/list_param.cgi?Action=List&Group=MotionDetect", nullptr, PortFrom::HTTP_PORT,
                         TypeHold::LEFT, 0, [](RowCamera&, int, const std::string& t, int& level) {
                             std::string value;
                             return Verdict(detkit::ValueOf(t, "Region", ":", "\n", value) && value != "-1", 100,
                                            level);
                         }};
const ClassRow kComproDI{"cgi-bin/admin/param2.cgi?Action=List&Group=IO", nullptr, PortFrom::HTTP_PORT,
                         TypeHold::DIRECT, 2, [](RowCamera&, int port, const std::string& t, int& level) {
                             const std::string entry = "IO.InPort" + std::to_string(port) + "=Enable";
                             return Verdict(t.find(entry) != std::string::npos, 1, level);
                         }};

}  // namespace

// The status block is binary: its bits are read from the receive buffer, not as text.
class SanyoMD final : public detkit::RowPoller {
public:
    explicit SanyoMD(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kSanyoMD) { SetDetType(1); }
    ~SanyoMD() override
    {
        StopAndLeave();
    }

protected:
    bool IsTrig(const char* reply, int length, int& level) override
    {
        return Verdict(ByteBit(reply, length, kSanyoMotionByte, 2), 100, level);
    }
};
class SanyoDI final : public detkit::RowPoller {
public:
    explicit SanyoDI(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kSanyoDI) { SetDetType(2); }
    ~SanyoDI() override
    {
        StopAndLeave();
    }

protected:
    bool IsTrig(int port, const char* reply, int length, int& level) override
    {
        return Verdict(port >= 0 && port < 8 && ByteBit(reply, length, kSanyoInputByte, 1 << port), 1, level);
    }
};

OW_ROW_POLLER(ArecontMD, detkit::Polled(1000), kArecontMD);
OW_ROW_POLLER(ArecontDI, detkit::Polled(1000), kArecontDI);
OW_DETECTOR(SanyoMD, NewSetForm);
OW_DETECTOR(SanyoDI, NewSetForm);
OW_ROW_POLLER(ComproMD, detkit::Polled(1000), kComproMD);
OW_ROW_POLLER(ComproDI, detkit::Polled(1000), kComproDI);
