#include "makers/actidetector.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "detkit/bytereader.h"
#include "detkit/triggerrule.h"
#include "deviceapi/deviceapi.h"
#include "factory/detectorregistry.h"
#include "owclock.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(ActiMD, NewSetForm);
OW_DETECTOR(ActiDIV2, NewSetForm);
OW_DETECTOR(ActiApp, NewAppListForm);
OW_DETECTOR(ActiCgiMD, NewSetForm);
OW_DETECTOR(ActiDI, NewSetForm);

namespace {

const int kHeaderBytes = 12;
const int kAuthBytes = 128;
const unsigned kReqKeepAlive = 0x30;
const unsigned kReqAfterLogin = 0x33;
const int kKeepAliveSec = 20;
const int kPassPauseMs = 300;
const int kAppResetSec = 2;

// Request codes of the analytics apps by app index.
const unsigned kAppReqCodes[] = {0x86, 0x87, 0x88, 0x8F, 0x91, 0x92, 0xA3};
// Event codes of the analytics apps by app index.
const uint32_t kAppEventCodes[] = {0x10086, 0x10087, 0x10088, 0x1008F, 0x10091, 0x10092, 0x100A3};

void PutU32LE(uint8_t* at, uint32_t v)
{
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
    at[2] = static_cast<uint8_t>(v >> 16);
    at[3] = static_cast<uint8_t>(v >> 24);
}

// Reads exactly n bytes (each wait bounded by the socket's time-out): the count read.
int ReadExactly(DPNet::OWSocket& socket, uint8_t* buf, int n)
{
    int done = 0;
    while (done < n) {
        const int r = socket.ReadData(reinterpret_cast<char*>(buf) + done, n - done);
        if (r <= 0) {
            break;
        }
        done += r;
    }
    return done;
}

}  // namespace

// ---- ActiDetector ----

ActiDetector::ActiDetector(const DetHandlerSet& set)
    : DeviceDetector(set), m_LastKeepAlive(OWClock::NowSec()), m_blAppsRequested(false), m_Driver(pDeviceAPI)
{
}

ActiDetector::~ActiDetector()
{
    StopAndLeave();
}

bool ActiDetector::IsTrig(const ActiMsgHeader&, const uint8_t*, int, int&) { return false; }

bool ActiDetector::IsTrig(const ActiMsgHeader&, int, const uint8_t*, int, int&) { return false; }

void ActiDetector::UpdateSts(const ActiMsgHeader&, const uint8_t*, int) {}

int ActiDetector::NewSocket(DPNet::OWSocket*& socket)
{
    delete socket;
    socket = nullptr;
    std::string path;
    int port = 0;
    if (m_Driver.StreamPathPort(CamMediatorHdlObj, path, port) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get control port.\n", m_CamId);
        return -1;
    }
    socket = new DPNet::OWSocket(CamMediatorHdlObj.GetHost(), port, 1, false, true);
    if (ConnectWithAuth(socket) != 0) {
        delete socket;
        socket = nullptr;
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to connect and auth.\n", m_CamId);
        return -1;
    }
    m_LastKeepAlive = OWClock::NowSec();
    return 0;
}

int ActiDetector::ConnectWithAuth(DPNet::OWSocket* socket)
{
    if (socket == nullptr) {
        return -1;
    }
    if (socket->Connect() != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to connect socket.\n", m_CamId);
        return -1;
    }
    if (socket->SetKeepAliveOpt(1, 5, 5, 3) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to set keepalive option.\n", m_CamId);
        return -1;
    }
    // The camera's login: user and password in the clear, as its protocol has it (never logged).
    uint8_t auth[kAuthBytes] = {};
    const std::string user = CamMediatorHdlObj.GetUser();
    const std::string password = CamMediatorHdlObj.GetPassword();
    memcpy(auth, user.data(), std::min<size_t>(user.size(), 31));
    PutU32LE(auth + 32, 1);
    memcpy(auth + 64, password.data(), std::min<size_t>(password.size(), 63));
    const int written = socket->WriteData(reinterpret_cast<const char*>(auth), kAuthBytes);
    memset(auth, 0, sizeof(auth));
    if (written == -1) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to write data.\n", m_CamId);
        return -1;
    }
    uint8_t reply[kAuthBytes] = {};
    const int got = socket->ReadData(reinterpret_cast<char*>(reply), kAuthBytes);
    if (got < 1) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to read data.\n", m_CamId);
        return -1;
    }
    if (reply[0] != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Response is not ok.\n", m_CamId);
        return -1;
    }
    detkit::ByteReader words(reply, kAuthBytes);
    uint32_t events1 = 0;
    uint32_t events2 = 0;
    words.Skip(28);
    words.U32LE(events1);
    words.U32LE(events2);
    TRLOG(LOG_LEVEL_DEBUG, "SupportedEvents_1: 0x%.8X.\n", events1);
    TRLOG(LOG_LEVEL_DEBUG, "SupportedEvents_2: 0x%.8X.\n", events2);
    return 0;
}

int ActiDetector::SendReq(DPNet::OWSocket* socket, unsigned code)
{
    uint8_t req[kHeaderBytes] = {'A', 'C', 'T', 'i'};
    PutU32LE(req + 4, code);
    PutU32LE(req + 8, 0);
    if (socket == nullptr || socket->WriteData(reinterpret_cast<const char*>(req), kHeaderBytes) <= 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to write data.\n", m_CamId);
        return -1;
    }
    return 0;
}

int ActiDetector::SendKeepAlive(DPNet::OWSocket* socket)
{
    if (difftime(static_cast<time_t>(OWClock::NowSec()), static_cast<time_t>(m_LastKeepAlive)) < kKeepAliveSec) {
        return 0;
    }
    const int ret = SendReq(socket, kReqKeepAlive);
    if (ret == 0) {
        m_LastKeepAlive = OWClock::NowSec();
    }
    return ret;
}

std::vector<DetAppParam> ActiDetector::AppsToRequest(bool& any)
{
    std::vector<DetAppParam> apps;
    any = false;
    ForEachSharedDet([&](DeviceDetector& det) {
        ActiDetector* acti = dynamic_cast<ActiDetector*>(&det);
        if (acti != nullptr && acti->GetDetType() == 5) {
            apps = acti->m_AppParamList;
            any = true;
        }
    });
    if (!any && m_DetType == 5) {
        apps = m_AppParamList;
        any = true;
    }
    return apps;
}

int ActiDetector::SendAppReq(DPNet::OWSocket* socket)
{
    bool any = false;
    for (const DetAppParam& app : AppsToRequest(any)) {
        const bool known = app.appIndex >= 0 && app.appIndex < static_cast<int>(sizeof(kAppReqCodes) / sizeof(kAppReqCodes[0]));
        if (SendReq(socket, known ? kAppReqCodes[app.appIndex] : 0) != 0) {
            TRLOG(LOG_LEVEL_INFO, "SendReq failed AppIdx[%d].\n", app.appIndex);
            return -1;
        }
    }
    m_blAppsRequested = true;
    return 0;
}

int ActiDetector::Detect(DPNet::OWSocket* socket)
{
    const int ready = socket->DoEpoll(DPNet::OWSocket::SELECT_READ);
    if (ready == 0) {
        // Silence within the socket's time-out: an idle tick.
        const ActiMsgHeader idle{0, 0, kPayloadBytes};
        uint8_t nothing[kPayloadBytes] = {};
        UpdateAllTrigger(idle, nothing, kPayloadBytes);
        return 0;
    }
    if (ready < 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: TCP keepalive timeout.\n", m_CamId);
        return -1;
    }
    uint8_t head[kHeaderBytes] = {};
    if (ReadExactly(*socket, head, kHeaderBytes) != kHeaderBytes) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Incomplete socket header.\n", m_CamId);
        return -1;
    }
    ActiMsgHeader header{};
    detkit::ByteReader reader(head, kHeaderBytes);
    reader.U32LE(header.magic);
    reader.U32LE(header.msg_type);
    reader.U32LE(header.length);
    const int32_t announced = static_cast<int32_t>(header.length);
    if (announced <= 0) {
        UpdateAllTrigger(header, nullptr, 0);
        return 0;
    }
    if (header.length > kMaxPayloadBytes) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Payload of %u bytes refused.\n", m_CamId, header.length);
        return -1;
    }
    uint8_t payload[kPayloadBytes] = {};
    const int kept = announced < kPayloadBytes ? announced : kPayloadBytes;
    const int got = ReadExactly(*socket, payload, kept);
    if (got <= 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to read data.\n", m_CamId);
        return -1;
    }
    if (got != kept) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Read data len not matched.\n", m_CamId);
        return -1;
    }
    // The rest of a longer payload is read and dropped, so the next header is read in place.
    for (int rest = announced - kept; rest > 0;) {
        uint8_t drop[kPayloadBytes];
        const int n = rest < kPayloadBytes ? rest : kPayloadBytes;
        if (ReadExactly(*socket, drop, n) != n) {
            TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Read data len not matched.\n", m_CamId);
            return -1;
        }
        rest -= n;
    }
    UpdateAllTrigger(header, payload, got);
    return 0;
}

void ActiDetector::UpdateAllTrigger(const ActiMsgHeader& header, const uint8_t* payload, int length)
{
    if (header.msg_type != 0) {
        TRLOG(LOG_LEVEL_DEBUG, "msg_type: 0x%.8X.\n", header.msg_type);
    }
    UpdateTrigger(header, payload, length);
    dettransport::ServeRegistered<ActiDetector>(
        *this, m_Mutex, [&](ActiDetector& member) { member.UpdateTrigger(header, payload, length); });
}

void ActiDetector::UpdateTrigger(const ActiMsgHeader& header, const uint8_t* payload, int length)
{
    if (m_DetType == 2) {
        UpdateDITrigger(header, payload, length);
        return;
    }
    if (m_DetType == 5) {
        UpdateAppTrigger(header, payload, length);
        return;
    }
    int level = 0;
    if (!IsRunning()) {
        EventBufHdlObj.SetStatus(false, 0);
        return;
    }
    const bool trig = IsTrig(header, payload, length, level);
    EventBufHdlObj.SetStatus(trig, level);
    TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: Trig: %d, Level: %d\n", m_CamId, trig, level);
}

void ActiDetector::UpdateDITrigger(const ActiMsgHeader& header, const uint8_t* payload, int length)
{
    if (!EventBufMapHdlObj.IsValid()) {
        return;
    }
    if (!IsRunning()) {
        ResetDIStatus();
        return;
    }
    // The level is set once, before the first port: a port that leaves it keeps the last one's.
    SetEachDIStatus([&](int port, int& level) { return IsTrig(header, port, payload, length, level); },
                    PortLog::PortDebug, true);
}

void ActiDetector::UpdateAppTrigger(const ActiMsgHeader& header, const uint8_t* payload, int length)
{
    if (!EventBufMapHdlObj.IsValid()) {
        return;
    }
    if (IsRunning()) {
        UpdateSts(header, payload, length);
    } else {
        ResetAppStatus();
    }
}

void ActiDetector::CloseConnection(DPNet::OWSocket*& socket)
{
    delete socket;
    socket = nullptr;
    m_blAppsRequested = false;
}

int ActiDetector::DetMain()
{
    if (dettransport::ServedByOwner(*this)) {
        return 0;
    }
    DPNet::OWSocket* socket = nullptr;
    while (IsRunning()) {
        if (socket == nullptr) {
            if (NewSocket(socket) != 0) {
                OWClock::SleepSec(1);
                continue;
            }
            if (SendReq(socket, kReqAfterLogin) != 0) {
                CloseConnection(socket);
                continue;
            }
        }
        bool anyApps = false;
        AppsToRequest(anyApps);
        if (!m_blAppsRequested && anyApps && SendAppReq(socket) != 0) {
            CloseConnection(socket);
            continue;
        }
        if (Detect(socket) != 0 || SendKeepAlive(socket) != 0) {
            CloseConnection(socket);
        }
        OWClock::SleepMs(kPassPauseMs);
    }
    ResetDetStatus();
    CloseConnection(socket);
    return 0;
}

// ---- ActiMD ----

ActiMD::ActiMD(const DetHandlerSet& set) : ActiDetector(set), m_MotionCode(0x10039), m_LastState(false)
{
    SetDetType(1);
}

ActiMD::~ActiMD()
{
    StopAndLeave();
}

bool ActiMD::IsTrig(const ActiMsgHeader& header, const uint8_t* payload, int length, int& level)
{
    if (header.msg_type != m_MotionCode) {
        return m_LastState;
    }
    m_LastState = detkit::AnyNonZero(payload, length > 0 ? static_cast<size_t>(length) : 0, 0,
                                     length > 0 ? static_cast<size_t>(length) : 0);
    level = m_LastState ? 100 : 0;
    return m_LastState;
}

// ---- ActiDIV2 ----

ActiDIV2::ActiDIV2(const DetHandlerSet& set) : ActiDetector(set), m_InputCode1(0x10034), m_InputCode2(0x10033)
{
    m_Inputs.assign(m_DICnt > 0 ? static_cast<size_t>(m_DICnt) : 0, false);
    SetDetType(2);
}

ActiDIV2::~ActiDIV2()
{
    StopAndLeave();
}

bool ActiDIV2::IsTrig(const ActiMsgHeader& header, int port, const uint8_t* payload, int length, int& level)
{
    if (port < 0 || static_cast<size_t>(port) >= m_Inputs.size()) {
        return false;
    }
    const size_t p = static_cast<size_t>(port);
    if (length <= 0) {
        return m_Inputs[p];
    }
    bool bit = false;
    // Input n is bit n % 8 of byte n / 8 (a 0 bit: triggered); a payload that does not reach
    // the input keeps its state.
    if ((header.msg_type == m_InputCode1 || header.msg_type == m_InputCode2) &&
        detkit::BitAt(payload, static_cast<size_t>(length), static_cast<unsigned>(port), bit)) {
        m_Inputs[p] = !bit;
    }
    level = m_Inputs[p] ? 100 : 0;
    return m_Inputs[p];
}

// ---- ActiApp ----

namespace {

int AppIndexOfEvent(uint32_t code)
{
    for (int i = 0; i < static_cast<int>(sizeof(kAppEventCodes) / sizeof(kAppEventCodes[0])); ++i) {
        if (kAppEventCodes[i] == code) {
            return i;
        }
    }
    return -1;
}

bool IsAppEventTrig(uint32_t code, const uint8_t* payload, int length)
{
    const size_t len = length > 0 ? static_cast<size_t>(length) : 0;
    for (size_t i = 0; i < len; ++i) {
        TRLOG(LOG_LEVEL_DEBUG, "i: %d, 0x%.2X\n", static_cast<int>(i), payload[i]);
    }
    switch (code) {
    case 0x10086:
    case 0x10088:
    case 0x100A3:
        return len >= 16 && detkit::AnyNonZero(payload, len, 12, 14) && detkit::AnyNonZero(payload, len, 14, 16);
    case 0x10087:
    case 0x10091:
    case 0x10092:
        return len >= 16 && detkit::AnyNonZero(payload, len, 12, 16);
    case 0x1008F:
        return len >= 13 && detkit::AnyNonZero(payload, len, 12, 13);
    default:
        return false;
    }
}

}  // namespace

ActiApp::ActiApp(const DetHandlerSet& set, const std::vector<DetAppParam>& apps) : ActiDetector(set)
{
    m_AppParamList = apps;
    SetDetType(5);
}

ActiApp::~ActiApp()
{
    StopAndLeave();
}

void ActiApp::UpdateSts(const ActiMsgHeader& header, const uint8_t* payload, int length)
{
    const int index = AppIndexOfEvent(header.msg_type);
    const int64_t now = OWClock::NowSec();
    if (length <= 0) {
        return;
    }
    for (const DetAppParam& app : m_AppParamList) {
        int64_t& last = m_LastStatus[app.appIndex];
        if (app.appIndex == index) {
            const bool trig = IsAppEventTrig(header.msg_type, payload, length);
            const int level = trig ? 100 : 0;
            TRLOG(LOG_LEVEL_DEBUG, "Cam[%d] App[%d]: SetStatus[blTrig: %d, Level: %d] to EventBufMapHdlObj.\n", m_CamId,
                  app.appIndex, trig, level);
            last = now;
            EventBufMapHdlObj.SetStatus(app.appIndex, trig, level);
        } else if (GetTimeDiff(static_cast<long>(now), static_cast<long>(last)) >= kAppResetSec) {
            TRLOG(LOG_LEVEL_DEBUG, "Cam[%d] App[%d]: Reset trigger status to EventBufMapHdlObj.\n", m_CamId, app.appIndex);
            last = now;
            EventBufMapHdlObj.SetStatus(app.appIndex, false, 0);
        }
    }
}

// ---- ActiDI ----

ActiDI::ActiDI(const DetHandlerSet& set)
    : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 1000), m_Driver(pDeviceAPI)
{
    m_DetType = 2;
}

ActiDI::~ActiDI() { Stop(); }

int ActiDI::GetPathPort(std::string& path, int& port)
{
    if (m_Driver.Call([&](DeviceAPI& d) { return d.GetAlarmPathPort(path, port); }) != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Failed to get alarm path.\n");
    }
    return 0;
}

bool ActiDI::IsTrig(int port, const char* reply, int size, int& level)
{
    level = 0;
    if (reply == nullptr || size <= 0 || port < 0) {
        return false;
    }
    // Ports 0 to 3 are bits 0 to 3, ports 4 to 7 bits 8 to 11, ...; a 0 bit: triggered.
    const int bit = (port / 4) * 8 + port % 4;
    const detkit::TriggerRule input{detkit::KeyVal("DIO_STATUS", " :=", "\n"), detkit::BitClear(bit, 16), detkit::Fixed(1)};
    return detkit::Judge(input, detkit::MessageText(reply, size), level);
}

// ---- ActiCgiMD ----

ActiCgiMD::ActiCgiMD(const DetHandlerSet& set) : BinStreamDetector(set, "", 2048, CONN_ACTI, 20, true)
{
    m_DetType = 1;
}

ActiCgiMD::~ActiCgiMD() { Stop(); }

bool ActiCgiMD::IsTrig(const char* data, int size, int& level)
{
    static const char kCall[] = "window.parent.update(0,";
    const std::string text = detkit::MessageText(data, size);
    const size_t at = text.find(kCall);
    if (at == std::string::npos) {
        return false;
    }
    const std::string rest = text.substr(at + sizeof(kCall) - 1);
    const size_t comma = rest.find(',');
    level = static_cast<int>(strtol(rest.c_str(), nullptr, 10));
    const int threshold = comma == std::string::npos ? 0 : static_cast<int>(strtol(rest.c_str() + comma + 1, nullptr, 10));
    return level != 0 && level >= threshold;
}
