#include "makers/ipuxdetector.h"

#include "core/mutexlock.h"
#include "detkit/fifounit.h"
#include "detkit/pacedloop.h"
#include "factory/detectorregistry.h"

OW_DETECTOR(IpuxDI, NewSetForm);
OW_DETECTOR(IpuxMD, NewSetForm);
OW_DETECTOR(IpuxStmFifoMD, NewSetForm);
OW_DETECTOR(IpuxStmFifoDI, NewSetForm);

namespace {

const int kTimeOutSec = 10;
const int kCycleMs = 1000;
const int kFirstSeq = 10001;
const int kHttpStmType = 2;
const unsigned long kLevelByte = 24;
const unsigned long kInputByte = 27;
const unsigned char kInputBits = 0x07;
const int kInputLevel = 1;

// 100 for the camera that gives the level as a percentage, 255 for a raw byte.
int MaxRawLevel(const std::string& api) { return api == "ipux5m" ? 100 : 255; }

// The motion rule on a block: the level (a raw byte rescaled to 0-99, or a percentage cut to
// 100) above the threshold. A block without the level byte leaves `level` alone.
bool MotionOf(const unsigned char* block, unsigned long length, int maxRaw, int threshold, int& level)
{
    if (block == nullptr || length <= kLevelByte) {
        return false;
    }
    const int raw = block[kLevelByte];
    int value = maxRaw == 255 ? static_cast<int>(0.5 + (raw + 1) * 99.0 / 256.0) : raw;
    if (value > 100) {
        value = 100;
    }
    level = value;
    return value > threshold;
}

// Any of the three input bits set: every input triggered, level 1.
bool InputsOf(const unsigned char* block, unsigned long length, int& level)
{
    level = 0;
    if (block == nullptr || length <= kInputByte || (block[kInputByte] & kInputBits) == 0) {
        return false;
    }
    level = kInputLevel;
    return true;
}

// Active-low inputs: the bit of the port's number in the input byte clear (a port past the
// byte's eight bits tests a bit that is always clear), level 1 once the byte is there.
bool LowInputOf(int port, const unsigned char* block, unsigned long length, int& level)
{
    level = 0;
    if (block == nullptr || length <= kInputByte || port < 0) {
        return false;
    }
    level = kInputLevel;
    return port >= 8 || ((block[kInputByte] >> port) & 1) == 0;
}

const unsigned char* Bytes(const char* part) { return reinterpret_cast<const unsigned char*>(part); }

// The part's own bytes: the transport hands over its whole buffer, zeroed past the part.
unsigned long LengthOf(int length, int partLength)
{
    const int n = length < partLength ? length : partLength;
    return n < 0 ? 0 : static_cast<unsigned long>(n);
}

}  // namespace

IpuxStreamDetector::IpuxStreamDetector(const DetHandlerSet& set)
    : MultipartDetector(set, kTimeOutSec, 0), m_Driver(pDeviceAPI)
{
}

IpuxStreamDetector::~IpuxStreamDetector() = default;

int IpuxStreamDetector::GetPathPort(std::string& path, int& port)
{
    return m_Driver.DetPathPort(CamMediatorHdlObj.GetDetVdoType(), kHttpStmType, path, port) == 0 ? 0 : -1;
}

IpuxMD::IpuxMD(const DetHandlerSet& set)
    : IpuxStreamDetector(set), m_MaxRawLevel(MaxRawLevel(DetCamCapHdlObj.GetAPIName()))
{
    SetDetType(1);
}

IpuxMD::~IpuxMD()
{
    StopAndLeave();
}

bool IpuxMD::IsTrig(const char* part, int length, int& level)
{
    int threshold = 0;
    {
        MutexLock lock(m_Mutex);
        threshold = m_Threshold;
    }
    return MotionOf(Bytes(part), LengthOf(length, PartLength()), m_MaxRawLevel, threshold, level);
}

IpuxDI::IpuxDI(const DetHandlerSet& set) : IpuxStreamDetector(set) { SetDetType(2); }

IpuxDI::~IpuxDI()
{
    StopAndLeave();
}

bool IpuxDI::IsTrig(int port, const char* part, int length, int& level)
{
    if (DetCamCapHdlObj.IsValid() && DetCamCapHdlObj.IsApiSpecified(std::string("DI_TRIGGER_ZERO"))) {
        return LowInputOf(port, Bytes(part), LengthOf(length, PartLength()), level);
    }
    return InputsOf(Bytes(part), LengthOf(length, PartLength()), level);
}

IpuxStmFifoMD::IpuxStmFifoMD(const DetHandlerSet& set)
    : DeviceDetector(set), m_MaxRawLevel(MaxRawLevel(DetCamCapHdlObj.GetAPIName()))
{
    m_CycleMs = kCycleMs;
}

IpuxStmFifoMD::~IpuxStmFifoMD() { Stop(); }

bool IpuxStmFifoMD::IsTrig(const unsigned char* data, unsigned long length, int& level)
{
    int threshold = 0;
    {
        MutexLock lock(m_Mutex);
        threshold = m_Threshold;
    }
    return MotionOf(data, length, m_MaxRawLevel, threshold, level);
}

int IpuxStmFifoMD::DetMain()
{
    int seq = kFirstSeq;
    detkit::RunPaced(m_CycleMs, [this] { return IsRunning(); }, [&] {
        bool trig = false;
        int level = 0;
        {
            detkit::FifoUnit unit(StreamFifoHdlObj, seq);
            const unsigned char* extra = nullptr;
            unsigned long length = 0;
            if (unit.ExtraData(extra, length)) {
                trig = IsTrig(extra, length, level);
            }
        }
        EventBufHdlObj.SetStatus(trig, level);
    });
    EventBufHdlObj.SetStatus(false, 0);
    return 0;
}

IpuxStmFifoDI::IpuxStmFifoDI(const DetHandlerSet& set) : DeviceDetector(set) { m_CycleMs = kCycleMs; }

IpuxStmFifoDI::~IpuxStmFifoDI() { Stop(); }

bool IpuxStmFifoDI::IsTrig(int /*port*/, const unsigned char* data, unsigned long length, int& level)
{
    return InputsOf(data, length, level);
}

int IpuxStmFifoDI::DetMain()
{
    int seq = kFirstSeq;
    detkit::RunPaced(m_CycleMs, [this] { return IsRunning(); }, [&] {
        detkit::FifoUnit unit(StreamFifoHdlObj, seq);
        const unsigned char* extra = nullptr;
        unsigned long length = 0;
        if (!unit.ExtraData(extra, length)) {
            return;
        }
        SetEachDIStatus([&](int port, int& level) { return IsTrig(port, extra, length, level); }, PortLog::None);
    });
    ResetDIStatus();
    return 0;
}
