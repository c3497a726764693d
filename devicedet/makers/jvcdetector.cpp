#include "makers/jvcdetector.h"

#include "detkit/bytereader.h"
#include "detkit/portpages.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"

OW_DETECTOR(JvcJpgMD, NewFlagForm);
OW_DETECTOR(JvcDI, NewSetForm);

namespace {

const int kCommentMarker = 0xFE;
// The comment byte that reads "1" while motion is detected.
const size_t kMotionByte = 233;
const char kInputParam[] = "/api/param?peripheral.input_pin.pin";

// "(n).status" of input number n.
std::string PinStatus(int number) { return "(" + std::to_string(number) + ").status"; }

}  // namespace

// ---- JvcJpgMD ----

JvcJpgMD::JvcJpgMD(const DetHandlerSet& set, bool fromFifo)
    : JpgHdrDetector(set, kCommentMarker, fromFifo ? SOURCE_FIFO : SOURCE_HTTP), m_Driver(pDeviceAPI)
{
}

JvcJpgMD::~JvcJpgMD() { Stop(); }

int JvcJpgMD::GetPathPort(std::string& path, int& port) { return m_Driver.DetPathPort(1, 2, path, port) != 0 ? -1 : 0; }

bool JvcJpgMD::IsTrig(const char* payload, int size, int& level)
{
    if (payload == nullptr || size <= 0) {
        return false;
    }
    level = 0;
    uint8_t b = 0;
    if (!detkit::ByteReader(payload, static_cast<size_t>(size)).ByteAt(kMotionByte, b) || b != '1') {
        return false;
    }
    level = 100;
    return true;
}

// ---- JvcDI ----

JvcDI::JvcDI(const DetHandlerSet& set) : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 1000) { m_DetType = 2; }

JvcDI::~JvcDI() { Stop(); }

int JvcDI::GetPathPort(std::string& path, int& port)
{
    path = kInputParam;
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

int JvcDI::DetMain()
{
    std::string path;
    int port = 0;
    if (GetPathPort(path, port) != 0) {
        return 0;
    }
    detkit::RunInputPages({*this, m_HttpClient, CamMediatorHdlObj, EventBufMapHdlObj, m_CycleMs, m_DICnt}, path, port,
                          [&path](int number) { return path + PinStatus(number); },
                          [this](int p, const char* reply, int size, int& level) { return IsTrig(p, reply, size, level); });
    return 0;
}

bool JvcDI::IsTrig(int port, const char* reply, int size, int& level)
{
    const detkit::TriggerRule pin{detkit::KeyVal("peripheral.input_pin.pin" + PinStatus(port + 1), "=", " "),
                                  detkit::Equals("make&200"), detkit::Fixed(1)};
    return detkit::Judge(pin, detkit::MessageText(reply, size), level);
}
