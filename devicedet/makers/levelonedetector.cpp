#include "makers/levelonedetector.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "deviceapi/deviceapi.h"
#include "detkit/httppage.h"
#include "detkit/pacedloop.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "owhttp.h"
#include "owsocket.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(LevelOneGr1DI, NewSetForm);
OW_DETECTOR(LevelOneGr2MD, NewSetForm);
OW_DETECTOR(LevelOneGr4TD, NewSetForm);
OW_DETECTOR(LevelOneGr4AD, NewSetForm);
OW_DETECTOR(LevelOneGr4MD, NewSetForm);
OW_DETECTOR(LevelOneGr4DI, NewSetForm);
OW_DETECTOR(LevelOneGr4MDCgiQuery, NewSetForm);
OW_DETECTOR(LevelOneGr4DICgiQuery, NewSetForm);
OW_DETECTOR(LevelOneGr5DI, NewSetForm);

namespace {

const int kEventLineBytes = 64;
const int kLineBytes = 1024;
// Body lines of the motion parameter page read at most.
const int kMaxParamLines = 4096;

// "Triggered=1" anywhere triggers; "Level=<n>;" is the level.
bool EventDataTrig(const char* text, int size, int& level)
{
    level = 0;
    const std::string body = detkit::MessageText(text, size);
    std::string value;
    if (detkit::FindValue(detkit::KeyVal("Level", "=", ";"), body, value)) {
        level = static_cast<int>(strtol(value.c_str(), nullptr, 10));
    }
    return body.find("Triggered=1") != std::string::npos;
}

// The position of the last '$' of the line (its first `size` bytes up to a NUL), or -1.
int LastDollar(const char* line, int size, int& length)
{
    const std::string text = detkit::MessageText(line, size);
    length = static_cast<int>(text.size());
    const size_t at = text.rfind('$');
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Tokens as strtok cuts them: leading delimiters skipped, the token up to the next delimiter,
// which is consumed. False when no token is left.
bool NextToken(const std::string& text, size_t& pos, const char* delims, std::string& token)
{
    pos = text.find_first_not_of(delims, pos);
    if (pos == std::string::npos) {
        pos = text.size();
        return false;
    }
    const size_t end = text.find_first_of(delims, pos);
    token = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? text.size() : end + 1;
    return true;
}

}  // namespace

// ---- LevelOneGr1DI ----

LevelOneGr1DI::LevelOneGr1DI(const DetHandlerSet& set) : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 1000)
{
    m_DetType = 2;
}

LevelOneGr1DI::~LevelOneGr1DI() { Stop(); }

int LevelOneGr1DI::GetPathPort(std::string& path, int& port)
{
    return detkit::HttpPage(CamMediatorHdlObj, "io/query_io.cgi", path, port);
}

bool LevelOneGr1DI::IsTrig(int port, const char* reply, int size, int& level)
{
    const detkit::TriggerRule input{detkit::KeyVal(detkit::PortKey("input_%d", port), "=", "\n"), detkit::Equals("1"),
                                    detkit::Fixed(1)};
    return detkit::Judge(input, detkit::MessageText(reply, size), level);
}

// ---- LevelOneGr4TD ----

LevelOneGr4TD::LevelOneGr4TD(const DetHandlerSet& set) : MultipartDetector(set, 10, 0) { m_DetType = 3; }

LevelOneGr4TD::~LevelOneGr4TD() { Stop(); }

int LevelOneGr4TD::GetPathPort(std::string& path, int& port)
{
    return detkit::HttpPage(CamMediatorHdlObj, "/cgi-bin/admin/eventdata.cgi?action=monitor&group=T0", path, port);
}

bool LevelOneGr4TD::IsTrig(const char* part, int size, int& level)
{
    const bool trig = detkit::MessageText(part, size).find("Triggered=1") != std::string::npos;
    level = trig ? 100 : 0;
    return trig;
}

// ---- LevelOneGr4AD ----

LevelOneGr4AD::LevelOneGr4AD(const DetHandlerSet& set) : MultipartDetector(set, 10, 0) { m_DetType = 4; }

LevelOneGr4AD::~LevelOneGr4AD() { Stop(); }

int LevelOneGr4AD::GetPathPort(std::string& path, int& port)
{
    return detkit::HttpPage(CamMediatorHdlObj, "/cgi-bin/admin/eventdata.cgi?action=monitor&group=Audio", path, port);
}

bool LevelOneGr4AD::IsTrig(const char* part, int size, int& level) { return EventDataTrig(part, size, level); }

// ---- LevelOneGr4MD ----

LevelOneGr4MD::LevelOneGr4MD(const DetHandlerSet& set) : BinStreamDetector(set, "", kEventLineBytes, CONN_TCP_LINE, 3, true)
{
}

LevelOneGr4MD::~LevelOneGr4MD() { Stop(); }

bool LevelOneGr4MD::IsTrig(const char* line, int size, int& level)
{
    if (line == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Incorrect parameters!\n", m_CamId);
        return false;
    }
    int length = 0;
    const int p = LastDollar(line, size, length);
    if (p < 2) {
        return false;
    }
    level = StringHex2Decimal(line + p - 2, 2);
    return level <= 100 && level > m_Threshold;
}

// ---- LevelOneGr4DI ----

LevelOneGr4DI::LevelOneGr4DI(const DetHandlerSet& set) : BinStreamDetector(set, "", kEventLineBytes, CONN_TCP_LINE, 3, true)
{
    m_DetType = 2;
}

LevelOneGr4DI::~LevelOneGr4DI() { Stop(); }

bool LevelOneGr4DI::IsTrig(int /*port*/, const char* line, int size, int& /*level*/)
{
    if (line == nullptr) {
        return false;
    }
    int length = 0;
    const int p = LastDollar(line, size, length);
    if (p < 0 || p + 12 >= length) {
        return false;
    }
    const int a = StringHex2Decimal(line + p + 11, 2);
    const int b = StringHex2Decimal(line + p + 7, 2);
    return (a & 0x0F) != (b & 0x0F);
}

// ---- LevelOneGr4MDCgiQuery ----

LevelOneGr4MDCgiQuery::LevelOneGr4MDCgiQuery(const DetHandlerSet& set)
    : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 1000)
{
    m_DetType = 1;
}

LevelOneGr4MDCgiQuery::~LevelOneGr4MDCgiQuery() { Stop(); }

int LevelOneGr4MDCgiQuery::GetPathPort(std::string& path, int& port)
{
    detkit::HttpPage(CamMediatorHdlObj, "/cgi-bin/admin/eventdata.cgi?action=get&group=Motion", path, port);
    if (DetCamCapHdlObj.IsValid() && DetCamCapHdlObj.GetMultilensCnt() > 1) {
        // The lens of the channel: the first reads group Motion, the n-th Motion<n - 1>.
        static const std::map<std::string, std::string> kLensSuffix = {
            {"cam1", ""}, {"cam2", "1"}, {"cam3", "2"}, {"cam4", "3"}};
        const auto it = kLensSuffix.find(CamMediatorHdlObj.GetChannel());
        if (it != kLensSuffix.end()) {
            path += it->second;
        }
    }
    return 0;
}

bool LevelOneGr4MDCgiQuery::IsTrig(const char* reply, int size, int& level) { return EventDataTrig(reply, size, level); }

// ---- LevelOneGr4DICgiQuery ----

LevelOneGr4DICgiQuery::LevelOneGr4DICgiQuery(const DetHandlerSet& set)
    : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 500)
{
    m_DetType = 2;
}

LevelOneGr4DICgiQuery::~LevelOneGr4DICgiQuery() { Stop(); }

int LevelOneGr4DICgiQuery::GetPathPort(std::string& path, int& port)
{
    detkit::HttpPage(CamMediatorHdlObj, "cgi-bin/io/input.cgi?checkactive=1", path, port);
    const int inputs = DetCamCapHdlObj.IsValid() ? DetCamCapHdlObj.GetDICnt() : 0;
    if (inputs > 1) {
        path += "," + detkit::PortNumberList(2, inputs - 1);
    }
    return 0;
}

bool LevelOneGr4DICgiQuery::IsTrig(int port, const char* reply, int size, int& level)
{
    const detkit::TriggerRule input{detkit::KeyVal(detkit::PortKey("Input%d", port), "=", "\n"),
                                    detkit::Equals("active"), detkit::Fixed(100)};
    return detkit::Judge(input, detkit::MessageText(reply, size), level);
}

// ---- LevelOneGr5DI ----

LevelOneGr5DI::LevelOneGr5DI(const DetHandlerSet& set)
    : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 500), m_Driver(pDeviceAPI)
{
    m_DetType = 2;
}

LevelOneGr5DI::~LevelOneGr5DI() { Stop(); }

int LevelOneGr5DI::GetDetTrigValue()
{
    std::string value;
    if (m_Driver.Call([&](DeviceAPI& d) { return d.GetDiTrigValue(value); }) != 0) {
        return -1;
    }
    m_strTrigValue = value;
    return 0;
}

int LevelOneGr5DI::GetPathPort(std::string& path, int& port)
{
    return detkit::HttpPage(CamMediatorHdlObj, "cgi-bin/config_dido.cgi?Act=1", path, port);
}

bool LevelOneGr5DI::IsTrig(int /*port*/, const char* reply, int size, int& level)
{
    const detkit::TriggerRule stats{detkit::KeyVal("Di_Stats", "=", "\n"), detkit::Equals(m_strTrigValue),
                                    detkit::Fixed(100)};
    return detkit::Judge(stats, detkit::MessageText(reply, size), level);
}

// ---- LevelOneGr2MD ----

LevelOneGr2MD::LevelOneGr2MD(const DetHandlerSet& set) : DeviceDetector(set) {}

LevelOneGr2MD::~LevelOneGr2MD() { Stop(); }

int LevelOneGr2MD::GetMotionWin()
{
    DPNet::OWHttpClient client(CamMediatorHdlObj.GetHost(), CamMediatorHdlObj.GetHttpPort(),
                               "cgi-bin/admin/param?action=list&group=Motion", CamMediatorHdlObj.GetUser(),
                               CamMediatorHdlObj.GetPassword(), 5, CamMediatorHdlObj.IsHttps(), true, true, true,
                               DPNet::HTTP_VER_DEF, "", true, false, "", Json::Value(Json::objectValue),
                               DPNet::TLS_VERSION_DEF);
    if (client.SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", "application/xml; charset=UTF-8") != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to send request.\n", m_CamId);
        return -1;
    }
    int code = 0;
    if (client.CheckResponse(code) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to response, HttpCode: %d.\n", m_CamId, code);
        return -1;
    }
    for (MotionWin& w : m_Win) {
        w = MotionWin();
    }
    char buf[kLineBytes];
    for (int n = 0; n < kMaxParamLines; ++n) {
        memset(buf, 0, sizeof(buf));
        if (client.ReadToLineEnd(buf, kLineBytes - 1) < 1 || buf[0] == '\0') {
            break;
        }
        ParseWindowLine(buf);
    }
    for (int i = 0; i < 3; ++i) {
        const MotionWin& w = m_Win[i];
        TRLOG(LOG_LEVEL_INFO, "M%d: Enabled = %s \n\n", i, w.enabled ? "yes" : "no");
        TRLOG(LOG_LEVEL_INFO, "M%d: Sensitivity = %d \n\n", i, w.sensitivity);
        TRLOG(LOG_LEVEL_INFO, "M%d: Threshold = %d \n\n", i, w.threshold);
        TRLOG(LOG_LEVEL_INFO, "M%d: Left = %d \n\n", i, w.left);
        TRLOG(LOG_LEVEL_INFO, "M%d: Top = %d \n\n", i, w.top);
        TRLOG(LOG_LEVEL_INFO, "M%d: Right = %d \n\n", i, w.right);
        TRLOG(LOG_LEVEL_INFO, "M%d: Bottom = %d \n\n", i, w.bottom);
        TRLOG(LOG_LEVEL_INFO, "------------------ \n\n");
    }
    return 0;
}

void LevelOneGr2MD::ParseWindowLine(const std::string& line)
{
    static const std::map<std::string, int MotionWin::*> kFields = {
        {"Sensitivity", &MotionWin::sensitivity}, {"Threshold", &MotionWin::threshold}, {"Left", &MotionWin::left},
        {"Top", &MotionWin::top},                 {"Right", &MotionWin::right},         {"Bottom", &MotionWin::bottom},
    };
    MotionWin* win = &m_Win[0];
    size_t pos = 0;
    std::string token;
    const char* delims = " .=";
    while (NextToken(line, pos, delims, token)) {
        delims = ".=";
        if (token.compare(0, 2, "M0") == 0) {
            win = &m_Win[0];
        } else if (token == "M1") {
            win = &m_Win[1];
        } else if (token == "M2") {
            win = &m_Win[2];
        } else if (token == "Enabled") {
            std::string value;
            win->enabled = NextToken(line, pos, delims, value) && value == "no" ? 0 : 1;
        } else {
            const auto field = kFields.find(token);
            std::string value;
            if (field != kFields.end() && NextToken(line, pos, delims, value)) {
                win->*(field->second) = atoi(value.c_str());
            }
        }
    }
}

int LevelOneGr2MD::ReadLine(char* line, int size)
{
    DPNet::OWSocket socket(CamMediatorHdlObj.GetHost(), kEventPort, 5, true, true);
    if (socket.Connect() != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to connect socket.\n", m_CamId);
        return -1;
    }
    if (socket.ReadToLineEnd(line, size - 1) < 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to read line.\n", m_CamId);
        return -1;
    }
    return 0;
}

int LevelOneGr2MD::IsTrig(const char* line, int size, int* level)
{
    int levels[3] = {0, 0, 0};
    const std::string text = detkit::MessageText(line, size);
    size_t pos = 0;
    std::string token;
    const char* delims = " ,.=";
    while (NextToken(text, pos, delims, token)) {
        delims = ".=";
        for (int i = 0; i < 3; ++i) {
            std::string value;
            if (token.compare(0, 2, "R" + std::to_string(i + 1)) == 0 && NextToken(text, pos, " ,.=", value)) {
                levels[i] = atoi(value.c_str());
                break;
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        TRLOG(LOG_LEVEL_INFO, "Win%d Level = %d / %d\n", i, levels[i], m_Win[i].threshold);
    }
    bool trig = false;
    int taken = 0;
    for (int i = 0; i < 3; ++i) {
        if (!m_Win[i].enabled) {
            continue;
        }
        if (m_Win[i].threshold < levels[i]) {
            TRLOG(LOG_LEVEL_INFO, "Alert!!! Level = %d\n", levels[i]);
            taken = levels[i];
            trig = true;
            break;
        }
        taken = std::max(taken, levels[i]);
    }
    if (level != nullptr) {
        *level = std::min(taken, 1000) / 10;
    }
    return trig ? 1 : 0;
}

int LevelOneGr2MD::DetMain()
{
    // A camera whose window page fails is asked again every cycle; its status stays as it is
    // until the windows are known.
    bool windowsKnown = false;
    bool failureLogged = false;
    char line[kLineBytes];
    detkit::RunPaced(
        m_CycleMs, [this] { return IsRunning(); },
        [&] {
            if (!windowsKnown) {
                if (GetMotionWin() != 0) {
                    if (!failureLogged) {
                        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get motion window.\n", m_CamId);
                        failureLogged = true;
                    }
                    return;
                }
                windowsKnown = true;
            }
            memset(line, 0, sizeof(line));
            int level = 0;
            bool trig = false;
            if (ReadLine(line, kLineBytes) == 0) {
                trig = IsTrig(line, kLineBytes, &level) != 0;
            }
            EventBufHdlObj.SetStatus(trig, level);
        });
    EventBufHdlObj.SetStatus(false, 0);
    return 0;
}
