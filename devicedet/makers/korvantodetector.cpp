#include "makers/korvantodetector.h"

#include <cstdlib>
#include <cstring>

#include "detkit/bytereader.h"
#include "factory/detectorregistry.h"
#include "owncam/korvcamutils.h"
#include "transport/sharedchannel.h"

OW_DETECTOR(KorvantoMD, NewSetForm);
OW_DETECTOR(KorvantoTD, NewSetForm);
OW_DETECTOR(KorvantoAD, NewSetForm);
OW_DETECTOR(KorvantoDIO, NewSetForm);
OW_DETECTOR(KorvantoQR, NewSetForm);

namespace {

// Detection types as the message helpers name them.
const int kTypeMD = 1;
const int kTypeTD = 3;
const int kTypeAD = 4;
const int kTypeQR = 9;
const int kTypeDIO = 10;

const int kHeaderSize = 8;
const int kFlagOffset = 1;
const int kMaskOffset = 2;
const int kTableOffset = 6;
const int kHoldSec = 2;
const int kAudioBlockSize = 4;
const int kIORecordSize = 8;
const int kQRCodeCount = 5;
const int kQRTableSize = 2 * kQRCodeCount;
const int kQRTextMax = 48;
// Event-mask bits below the digital I/O block's and below the QR block's.
const uint32_t kBitsToDIO = 0xFu;
const uint32_t kBitsToQR = 0x1FFFu;

char* MsgOf(const char* data) { return const_cast<char*>(data); }

uint32_t MaskOf(const char* data)
{
    const auto* b = reinterpret_cast<const unsigned char*>(data + kMaskOffset);
    return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
           (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]);
}

// Entries of the length table: the set bits of the event mask, or with `withFlags` of bytes 1
// to 5 (the digital I/O and QR readers count the flag byte too). Needs a present message.
int TableSize(const char* data, bool withFlags)
{
    int count = CountOne(MaskOf(data));
    if (withFlags) {
        count += CountOne(static_cast<unsigned char>(data[kFlagOffset]));
    }
    return count;
}

// The message carries the event of `detType` and its length table lies inside it. A message
// whose table reaches past its end carries no event.
bool HasEvent(const char* data, int length, int detType, bool withFlags)
{
    return HasKorvcamEvent(MsgOf(data), length, detType) && kTableOffset + 2 * TableSize(data, withFlags) <= length;
}

struct Block {
    int offset = 0;
    int length = 0;
};

// Block `n` (1-based) of a message whose table fits: its offset and length. Length 0 when `n`
// lies outside the table or the block does not fit the message (then it counts as absent).
Block LocateBlock(const char* data, int length, int n, bool withFlags)
{
    Block block;
    const int entries = TableSize(data, withFlags);
    const detkit::ByteReader reader(data, static_cast<size_t>(length));
    block.offset = kTableOffset + 2 * entries;
    if (n < 1 || n > entries) {
        return block;
    }
    for (int i = 1; i <= n; ++i) {
        uint16_t entry = 0;
        if (!reader.U16BEAt(static_cast<size_t>(kTableOffset + 2 * (i - 1)), entry)) {
            return Block{};
        }
        if (i < n) {
            block.offset += entry;
        } else {
            block.length = entry;
        }
    }
    if (block.offset + block.length > length) {
        block.length = 0;
    }
    return block;
}

int16_t S16At(const char* at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return static_cast<int16_t>(static_cast<uint16_t>((b[0] << 8) | b[1]));
}

int HexNibble(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 0;
}

// Whether `kHoldSec` have passed since the stamp, either way round.
bool HoldOver(const detkit::HoldLatch& latch) { return std::llabs(latch.SecondsSince()) >= kHoldSec; }

// Sets or clears the latch and stamps the message time either way.
void Mark(detkit::HoldLatch& latch, bool on)
{
    if (on) {
        latch.Raise();
    } else {
        latch.Drop();
        latch.Touch();
    }
}

}  // namespace

// ---- KorvantoMD ----

KorvantoMD::KorvantoMD(const DetHandlerSet& set) : RtpHdrDetector(set), m_Width(32), m_Height(18), m_ValidCnt(0)
{
    if (DetCamCapHdlObj.IsApiSpecified(std::string("CUSTOM_MD_REGION"))) {
        m_Width = 24;
        m_Height = 24;
    }
    const int size = CalcKorvcamOWRDetMDSize(m_Width, m_Height);
    m_Region.assign(static_cast<size_t>(size), 0);
    std::string region = CamMediatorHdlObj.GetMDRegion();
    if (static_cast<int>(region.size()) != size) {
        region.assign(static_cast<size_t>(size), 'F');
    }
    for (int k = 0; 2 * k + 1 < size; ++k) {
        const int byte = (HexNibble(region[2 * k]) << 4) | HexNibble(region[2 * k + 1]);
        m_Region[static_cast<size_t>(k)] = static_cast<unsigned char>(byte);
        m_ValidCnt += CountOne(static_cast<unsigned>(byte));
    }
    SetDetType(kTypeMD);
}

KorvantoMD::~KorvantoMD()
{
    StopAndLeave();
}

int KorvantoMD::GetPathPort(std::string& path, int& port)
{
    path.clear();
    port = 0;
    return 0;
}

bool KorvantoMD::IsTrig(const char* data, int length, int& level)
{
    if (!HasKorvcamEvent(MsgOf(data), length) || length == kHeaderSize) {
        TRLOG(LOG_LEVEL_NOTICE, "No MD event or invalid MD data.\n");
        return false;
    }
    char* grid = nullptr;
    short width = 0;
    short height = 0;
    if (GetKorvcamMDArray(MsgOf(data), length, grid, width, height) == 0) {
        TRLOG(LOG_LEVEL_INFO, "GetKorvcamMDArray failed.\n");
        return false;
    }
    const bool same = width == m_Width && height == m_Height;
    const bool swapped = width == m_Height && height == m_Width;
    if (!same && !swapped) {
        TRLOG(LOG_LEVEL_INFO, "Invalid MD data length. Expect width:%d height:%d, but get width:%d height:%d\n",
              m_Width, m_Height, width, height);
        return false;
    }
    level = m_ValidCnt == 0 ? 0 : GetMDTrigLevel(grid, width, height);
    return true;
}

int KorvantoMD::GetMDTrigLevel(const char* grid, short width, short height)
{
    const int gridSize = CalcKorvcamMDSize(width, height);
    int trigCnt = 0;
    for (int i = 0; i < gridSize && static_cast<size_t>(i) < m_Region.size(); ++i) {
        trigCnt += CountOne(static_cast<unsigned char>(grid[i]) & m_Region[static_cast<size_t>(i)]);
    }
    TRLOG(LOG_LEVEL_DEBUG2, "Detect TrigCount:%d ValidGridCount:%d\n", trigCnt, m_ValidCnt);
    return 100 * trigCnt / m_ValidCnt;
}

// ---- KorvantoTD ----

KorvantoTD::KorvantoTD(const DetHandlerSet& set) : RtpHdrDetector(set) { SetDetType(kTypeTD); }

KorvantoTD::~KorvantoTD()
{
    StopAndLeave();
}

int KorvantoTD::GetPathPort(std::string& path, int& port)
{
    path.clear();
    port = 0;
    return 0;
}

bool KorvantoTD::IsTrig(const char* data, int length, int& level)
{
    if (HasEvent(data, length, kTypeTD, false)) {
        m_Latch.Raise();
    } else if (HoldOver(m_Latch)) {
        m_Latch.Drop();
    }
    level = m_Latch.IsSet() ? 100 : 0;
    return m_Latch.IsSet();
}

// ---- KorvantoAD ----

KorvantoAD::KorvantoAD(const DetHandlerSet& set) : RtpHdrDetector(set), m_LastLevel(0) { SetDetType(kTypeAD); }

KorvantoAD::~KorvantoAD()
{
    StopAndLeave();
}

int KorvantoAD::GetPathPort(std::string& path, int& port)
{
    path.clear();
    port = 0;
    return 0;
}

bool KorvantoAD::IsTrig(const char* data, int length, int& level)
{
    if (HasEvent(data, length, kTypeAD, false)) {
        // The audio block follows the motion block when there is one.
        const int position = HasKorvcamEvent(MsgOf(data), length, kTypeMD) ? 2 : 1;
        const Block block = LocateBlock(data, length, position, false);
        bool alarm = false;
        m_LastLevel = 0;
        if (block.length == kAudioBlockSize) {
            m_LastLevel = S16At(data + block.offset);
            alarm = S16At(data + block.offset + 2) > 0;
        }
        Mark(m_Latch, alarm);
    } else if (HoldOver(m_Latch)) {
        m_Latch.Drop();
        m_LastLevel = 0;
    }
    level = m_LastLevel;
    return m_Latch.IsSet();
}

// ---- KorvantoDIO ----

KorvantoDIO::KorvantoDIO(const DetHandlerSet& set)
    : RtpHdrDetector(set),
      m_Latch(static_cast<size_t>(m_DICnt > 0 ? m_DICnt : 0))
{
    SetDetType(kTypeDIO);
}

KorvantoDIO::~KorvantoDIO()
{
    StopAndLeave();
}

int KorvantoDIO::GetPathPort(std::string& path, int& port)
{
    path.clear();
    port = 0;
    return 0;
}

void KorvantoDIO::DoUpdateTrigger(const char* data, int length, int /*result*/) { DoUpdateDITrigger(data, length); }

void KorvantoDIO::ResetDetStatus()
{
    RtpHdrDetector::ResetDetStatus();
    ResetDIStatus();
}

bool KorvantoDIO::IsTrig(int port, const char* data, int length, int& level)
{
    level = 0;
    if (port < 0 || static_cast<size_t>(port) >= m_Latch.size()) {
        return false;
    }
    detkit::HoldLatch& latch = m_Latch[static_cast<size_t>(port)];
    if (!HasEvent(data, length, kTypeDIO, true)) {
        if (HoldOver(latch)) {
            latch.Drop();
        }
    } else {
        const Block block = LocateBlock(data, length, CountOne(MaskOf(data) & kBitsToDIO), true);
        Mark(latch, block.length != 0 && ParseDIOData(port, data + block.offset, block.length));
    }
    level = latch.IsSet() ? 100 : 0;
    return latch.IsSet();
}

bool KorvantoDIO::ParseDIOData(int port, const char* block, int blockLen)
{
    const detkit::ByteReader reader(block, static_cast<size_t>(blockLen));
    // Whole records only: a record cut by the block's end is not read.
    for (int i = 0; kIORecordSize * (i + 1) <= blockLen; ++i) {
        const size_t at = static_cast<size_t>(kIORecordSize * i);
        uint16_t portIdx = 0;
        uint16_t portType = 0;
        uint16_t normalType = 0;
        uint16_t isActive = 0;
        reader.U16BEAt(at, portIdx);
        reader.U16BEAt(at + 2, portType);
        reader.U16BEAt(at + 4, normalType);
        reader.U16BEAt(at + 6, isActive);
        TRLOG(LOG_LEVEL_DEBUG2, "[%d]: DI PortIdx: %d, PortType: %d, NormalType: %d, IsActive: %d\n", i, portIdx,
              portType, normalType, isActive);
        if (portIdx != port) {
            continue;
        }
        if (portType == 1) {
            return isActive != 0;
        }
        return (isActive ^ normalType) == 1;
    }
    return false;
}

// ---- KorvantoQR ----

KorvantoQR::KorvantoQR(const DetHandlerSet& set) : RtpHdrDetector(set)
{
    m_InfoList.reserve(kQRCodeCount);
    SetDetType(kTypeQR);
}

KorvantoQR::~KorvantoQR()
{
    StopAndLeave();
}

int KorvantoQR::GetPathPort(std::string& path, int& port)
{
    path.clear();
    port = 0;
    return 0;
}

bool KorvantoQR::IsTrig(const char* data, int length, int& level)
{
    for (int i = 0; data != nullptr && i < length; ++i) {
        TRLOG(LOG_LEVEL_DEBUG2, "[%u]: [%x]\n", static_cast<unsigned>(i), static_cast<unsigned char>(data[i]));
    }
    if (HasEvent(data, length, kTypeQR, true)) {
        m_Latch.Raise();
    } else if (HoldOver(m_Latch)) {
        m_Latch.Drop();
        SetInfoList({});
    }
    level = m_Latch.IsSet() ? 100 : 0;
    return m_Latch.IsSet();
}

void KorvantoQR::DoUpdateTrigger(const char* data, int length, int result)
{
    if (!IsRunning()) {
        EventBufHdlObj.SetStatus(false, 0);
        return;
    }
    if (result != 0) {
        return;
    }
    int level = 0;
    const bool trig = IsTrig(data, length, level);
    // The texts are in place before the recorder hears of the trigger.
    if (trig && HasEvent(data, length, kTypeQR, true)) {
        const Block block = LocateBlock(data, length, CountOne(MaskOf(data) & kBitsToQR), true);
        SetInfoList(ParseQRCodeData(data + block.offset, block.length));
    }
    TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: Trig: %d, Level: %d\n", m_CamId, trig, level);
    EventBufHdlObj.SetStatus(trig, level);
}

std::vector<std::string> KorvantoQR::ParseQRCodeData(const char* block, int blockLen)
{
    std::vector<std::string> texts;
    const detkit::ByteReader reader(block, static_cast<size_t>(blockLen));
    if (blockLen < kQRTableSize) {
        return texts;
    }
    int offset = kQRTableSize;
    for (int i = 0; i < kQRCodeCount; ++i) {
        uint16_t entry = 0;
        reader.U16BEAt(static_cast<size_t>(2 * i), entry);
        const int textLen = entry;
        if (textLen == 0) {
            break;
        }
        if (textLen > kQRTextMax) {
            TRLOG(LOG_LEVEL_NOTICE, "Length of QR code content exceeds the limit. [%d]\n", textLen);
            offset += textLen;
            continue;
        }
        if (offset + textLen > blockLen) {
            TRLOG(LOG_LEVEL_NOTICE, "QR code content beyond its block. [%d]\n", textLen);
            break;
        }
        char text[kQRTextMax + 1] = {0};
        std::memcpy(text, block + offset, static_cast<size_t>(textLen));
        texts.emplace_back(text);
        offset += textLen;
    }
    return texts;
}

void KorvantoQR::SetInfoList(std::vector<std::string> texts)
{
    std::lock_guard<std::mutex> lock(m_InfoMutex);
    m_InfoList.swap(texts);
}

std::vector<std::string> KorvantoQR::GetInfoList()
{
    std::lock_guard<std::mutex> lock(m_InfoMutex);
    return m_InfoList;
}
