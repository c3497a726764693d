#include "makers/axisdetector.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "detkit/camclient.h"
#include "detkit/linescan.h"
#include "detkit/pacedloop.h"
#include "detkit/triggerrule.h"
#include "deviceapi/deviceapi.h"
#include "factory/detectorregistry.h"
#include "stream/detrecvctrler.h"
#include "transport/sharedchannel.h"

OW_DETECTOR(AxisMD, NewSetForm);
OW_DETECTOR(AxisDI, NewSetForm);
OW_DETECTOR(AxisRelay, NewSetForm);
OW_DETECTOR(AxisDoorbell, NewSetForm);

namespace {

const int kLineSize = 256;
const int kDIReplySize = 1024;
const int kSingleModeAttempts = 10;

// An I/O page's answer for one port: a line must hold something, then the key of the port
// must read "active" somewhere in the reply. The single page is judged on its first line (ten
// attempts, each an empty line when it is empty); the combined page on its first non-empty
// line.
bool IsPortActive(int camId, const char* reply, int size, const std::string& key, bool combined)
{
    const detkit::TriggerRule active{detkit::KeyVal(key, "=", "\n"), detkit::Equals("active"), detkit::Fixed(1)};
    const std::string text = detkit::MessageText(reply, size);
    const size_t firstEnd = text.find_first_of("\r\n");
    if (!combined && (firstEnd == 0 || text.empty())) {
        for (int i = 0; i < kSingleModeAttempts; ++i) {
            TRLOG(LOG_LEVEL_INFO, "Cam[%d]: The input line is empty.\n", camId);
        }
        return false;
    }
    return detkit::ScanLines(
        reply, size, kDIReplySize,
        [&](const char* line, int /*len*/) {
            if (line[0] == '\0') {
                TRLOG(LOG_LEVEL_INFO, "Cam[%d]: The input line is empty.\n", camId);
                return detkit::LineVerdict::NEXT;
            }
            int level = 0;
            return detkit::Judge(active, text, level) ? detkit::LineVerdict::DECIDE_ON
                                                      : detkit::LineVerdict::DECIDE_OFF;
        },
        true);
}

}  // namespace

// ---- AxisMD ----

AxisMD::AxisMD(const DetHandlerSet& set) : MultipartDetector(set, 10, 0), m_Driver(pDeviceAPI) {}

AxisMD::~AxisMD() { Stop(); }

int AxisMD::GetPathPort(std::string& path, int& port)
{
    if (m_Driver.StreamPathPort(CamMediatorHdlObj, path, port) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det path & port.\n", m_CamId);
        return -1;
    }
    return 0;
}

bool AxisMD::IsTrig(const char* data, int size, int& level)
{
    level = 0;
    return detkit::ScanLines(data, size, kLineSize, [&](const char* line, int /*len*/) {
        level = 0;
        char group = 0;
        int threshold = 0;
        const int fields = sscanf(line, "group=%c;level=%d;threshold=%d;", &group, &level, &threshold);
        return fields == 3 && threshold < level ? detkit::LineVerdict::DECIDE_ON : detkit::LineVerdict::NEXT;
    });
}

// ---- AxisDI ----

AxisDI::AxisDI(const DetHandlerSet& set) : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 1000)
{
    m_DetType = 2;
}

AxisDI::~AxisDI() { Stop(); }

int AxisDI::GetPathPort(std::string& path, int& port)
{
    path = DetCamCapHdlObj.GetDIOCnt() > 0 ? "axis-cgi/io/port.cgi?checkactive=" : "axis-cgi/io/input.cgi?checkactive=";
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

int AxisDI::DetMain()
{
    std::vector<char> buf(kDIReplySize, 0);
    std::string basePath;
    int port = 0;
    if (GetPathPort(basePath, port) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det path & port.\n", m_CamId);
        return 0;
    }
    // Credentials only after the camera's challenge; TLS as the camera is reached.
    detkit::InitCamClient(m_HttpClient, CamMediatorHdlObj, basePath, port, {30, DPNet::HTTP_VER_DEF});
    detkit::RunPaced(
        m_CycleMs, [this] { return IsRunning(); },
        [&] {
            const int doorbells = DetCamCapHdlObj.GetDoorbellCnt();
            if (DetCamCapHdlObj.IsApiSpecified(std::string("COMBINED_DI_CMD"))) {
                memset(buf.data(), 0, buf.size());
                m_HttpClient.SetPath(basePath + detkit::PortNumberList(doorbells + 1, m_DICnt));
                if (SendRequest(buf.data(), kDIReplySize) != 0) {
                    return;
                }
                for (int i = 0; i < m_DICnt; ++i) {
                    int level = 0;
                    const bool trig = IsTrig(doorbells + i, buf.data(), kDIReplySize, level);
                    EventBufMapHdlObj.SetStatus(i, trig, level);
                }
                return;
            }
            detkit::PollEachPort(
                m_DICnt,
                [&](int i, bool& trig, int& level) {
                    memset(buf.data(), 0, buf.size());
                    const int n = doorbells + i;
                    m_HttpClient.SetPath(basePath + std::to_string(n + 1));
                    if (SendRequest(buf.data(), kDIReplySize) != 0) {
                        return false;
                    }
                    trig = IsTrig(n, buf.data(), kDIReplySize, level);
                    return true;
                },
                [this](int i, bool trig, int level) { EventBufMapHdlObj.SetStatus(i, trig, level); });
        });
    ResetDIStatus();
    return 0;
}

bool AxisDI::IsTrig(int port, const char* reply, int size, int& level)
{
    level = 0;
    const std::string key = detkit::PortKey(DetCamCapHdlObj.GetDIOCnt() > 0 ? "port%d" : "input%d", port);
    const bool trig =
        IsPortActive(m_CamId, reply, size, key, DetCamCapHdlObj.IsApiSpecified(std::string("COMBINED_DI_CMD")));
    if (trig) {
        level = 1;
    }
    return trig;
}

// ---- AxisDoorbell ----

AxisDoorbell::AxisDoorbell(const DetHandlerSet& set) : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 500)
{
    m_DetType = 7;
}

AxisDoorbell::~AxisDoorbell() { Stop(); }

int AxisDoorbell::GetPathPort(std::string& path, int& port)
{
    path = "axis-cgi/io/input.cgi?checkactive=1";
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool AxisDoorbell::IsTrig(const char* reply, int size, int& level)
{
    const bool trig = IsPortActive(m_CamId, reply, size, "input1", false);
    level = trig ? 1 : 0;
    return trig;
}

// ---- AxisRelay ----

AxisRelay::AxisRelay(const DetHandlerSet& set)
    : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 1000), m_OutputNo(0)
{
    m_DetType = 8;
    m_OutputNo = CamMediatorHdlObj.GetOutputNo();
}

AxisRelay::~AxisRelay() { Stop(); }

int AxisRelay::GetPathPort(std::string& path, int& port)
{
    path = "axis-cgi/io/output.cgi?checkactive=" + std::to_string(m_OutputNo);
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool AxisRelay::IsTrig(int port, const char* reply, int size, int& level)
{
    level = 0;
    const bool trig = IsPortActive(m_CamId, reply, size, detkit::PortKey("output%d", port), false);
    if (trig) {
        level = 1;
    }
    return trig;
}

// ---- AxisJpgDetector ----

AxisJpgDetector::AxisJpgDetector(const DetHandlerSet& set, int streamOpt, int detType)
    : JpgHdrDetector(set, 0xFE, streamOpt), m_Driver(pDeviceAPI)
{
    if (!HasSharedDet()) {
        const int prefix[] = {0x0A, 0x03};
        SetMarkerPrefix(prefix, 2);
    }
    SetDetType(detType);
}

AxisJpgDetector::~AxisJpgDetector() { Stop(); }

int AxisJpgDetector::GetPathPort(std::string& path, int& port)
{
    if (m_Driver.Call([&](DeviceAPI& d) { return d.GetPathPort(path, port); }) != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: Failed to get det path & port.\n", m_CamId);
        return -1;
    }
    return 0;
}

bool AxisJpgDetector::IsTrig(const char* payload, int size, int& level)
{
    return axisdet::HeaderTrig(m_DetType, m_CamId, DetCamCapHdlObj, CamMediatorHdlObj, payload, size, level);
}

bool AxisJpgDetector::IsTrig(int port, const char* payload, int size, int& level)
{
    return axisdet::HeaderPortTrig(m_CamId, port, payload, size, level);
}

// ---- AxisMp4Detector ----

AxisMp4Detector::AxisMp4Detector(const DetHandlerSet& set, int /*unused*/, int detType) : RtpHdrDetector(set)
{
    SetDetType(detType);
}

AxisMp4Detector::~AxisMp4Detector()
{
    StopAndLeave();
}

int AxisMp4Detector::GetPathPort(std::string& path, int& port)
{
    path.clear();
    port = 0;
    return 0;
}

ReceiverCtrler* AxisMp4Detector::NewRecvCtrler() { return new AxisMp4DetRecvCtrler(this); }

bool AxisMp4Detector::IsTrig(const char* data, int size, int& level)
{
    return axisdet::HeaderTrig(m_DetType, m_CamId, DetCamCapHdlObj, CamMediatorHdlObj, data, size, level);
}

bool AxisMp4Detector::IsTrig(int port, const char* data, int size, int& level)
{
    return axisdet::HeaderPortTrig(m_CamId, port, data, size, level);
}

int AxisMp4Detector::FetchExtData(char*& buf, int& capacity, int& length, RtspFetchHandler& fetch)
{
    if (!fetch.ReadData.IsBound()) {
        length = 0;
        return 2;
    }
    if (buf == nullptr) {
        buf = new char[512];
        capacity = 512;
    }
    if (fetch.Enable.IsBound()) {
        fetch.Enable(true);
    }
    length = static_cast<int>(fetch.ReadData(buf, static_cast<unsigned>(capacity)));
    return length != 0 ? 0 : 2;
}

// ---- header helpers ----

namespace axisdet {

std::string ToZeroBasedChannel(const std::string& channel)
{
    if (channel == "0") {
        return channel;
    }
    const int n = atoi(channel.c_str()) - 1;
    return n < 0 ? "N" : std::to_string(n);
}

bool MatchTrigPattern(const char* data, int length, int& level, const std::string& pattern)
{
    level = 0;
    const int plen = static_cast<int>(pattern.size());
    if (pattern.empty() || length <= 0 || data == nullptr || plen > length) {
        return false;
    }
    for (int i = 0; i + plen <= length; ++i) {
        int k = 0;
        while (k < plen && (pattern[k] == 'N' || pattern[k] == data[i + k])) {
            ++k;
        }
        if (k == plen) {
            level = 100;
            return true;
        }
    }
    return false;
}

bool HeaderTrig(int detType, int camId, DetCamCapHandler& cap, CamMediatorHandler& mediator, const char* data,
                int size, int& level)
{
    std::string channel = "0";
    if (cap.IsApiSpecified(std::string("MULTI_CHANNEL_TD")) || cap.IsApiSpecified(std::string("MULTI_CHANNEL_MD"))) {
        channel = ToZeroBasedChannel(mediator.GetChannel());
    }
    bool trig = false;
    switch (detType) {
    case 3:
        trig = MatchTrigPattern(data, size, level, "T" + channel + ":1");
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: TD trig = %d\n", camId, trig);
        return trig;
    case 4:
        trig = MatchTrigPattern(data, size, level, "A" + channel + ":1");
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: AD trig = %d\n", camId, trig);
        return trig;
    case 1:
        level = 0;
        if (data != nullptr && size > 7) {
            trig = ParseAxisMotionHdr(data, size, level, channel);
        }
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: MD trig = %d\n", camId, trig);
        return trig;
    default:
        TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: Unknown detection type %d\n", camId, detType);
        return false;
    }
}

bool HeaderPortTrig(int camId, int port, const char* data, int size, int& level)
{
    const bool trig = MatchTrigPattern(data, size, level, "IO" + std::to_string(port) + ":1");
    TRLOG(LOG_LEVEL_INFO, "Cam[%d]: DI[%d] trig = %d\n", camId, port, trig);
    return trig;
}

bool ParseAxisMotionHdr(const char* data, int length, int& level, const std::string& channel)
{
    level = 0;
    bool trig = false;
    if (data == nullptr) {
        return false;
    }
    for (int i = 0; i + 5 <= length; ++i) {
        if (data[i] == 'M' && data[i + 2] == ':' && data[i + 3] == '1' && data[i + 4] == ';') {
            trig = true;
            if (channel == "N") {
                level = 100;
            }
            break;
        }
    }
    int sum = level;
    int count = 0;
    int i = 0;
    while (i < length - 7) {
        if (data[i] == 'M' && data[i + 1] == 'L' && data[i + 3] == ':' && data[i + 7] == ';') {
            const char digits[4] = {data[i + 4], data[i + 5], data[i + 6], '\0'};
            sum += atoi(digits);
            ++count;
            i += 8;
        } else {
            ++i;
        }
    }
    level = count > 0 ? sum / count : sum;
    return trig;
}

}  // namespace axisdet
