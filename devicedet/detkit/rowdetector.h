// Detectors as table rows: a maker's class that names one page or stream and reads one reply is
// its transport's settings, a path row and a rule row, handed to RowPoller (polled pages) or
// RowStream (multipart event streams). Such a class is one registry row (detkit/rowentry.h):
//
//   const detkit::ClassRow kAcmeMD{"cgi-bin/status.cgi", nullptr, detkit::PortFrom::HTTP_PORT,
//                                  detkit::TypeHold::SHARED, 1,
//                                  [](detkit::RowCamera&, int, const std::string& text, int& level) {
//                                      return detkit::KeyIs(text, "md", "=", "\n", {"on"}, 100, level);
//                                  }};
//   OW_ROW_POLLER(AcmeMD, detkit::Polled(1000), kAcmeMD);
//
// A class that adds a step of its own derives from RowPoller, RowPortPoller or RowStream.
//
// A rule sees the reply as text (up to its first NUL or the length the transport passes) and
// the camera through RowCamera; it is called with port -1 for the single event state and with
// the input index for the per-port form.
#pragma once

#include <initializer_list>
#include <string>

#include "detkit/lentdriver.h"
#include "transport/cgiquerydetector.h"
#include "transport/multipartdetector.h"

namespace detkit {

// How a class holds its detection type: left 0, stored directly, or registered on the camera's
// shared event channel (SetDetType).
enum class TypeHold { LEFT, DIRECT, SHARED };

// Where the channel's port (and, for the driver's detection stream, its path) comes from.
enum class PortFrom {
    HTTP_PORT,        // the camera's HTTP port (camera mediator 7)
    DRIVER_PORT,      // the lent driver's GetPort
    DRIVER_STREAM,    // the driver's detection stream of the camera's video and stream type
    DRIVER_DET_PATH,  // the driver's GetDetPathPort alone
};

// What a row may read of its camera and of the lent driver.
class RowCamera {
public:
    RowCamera(CamMediatorHandler& mediator, DetCamCapHandler& cap, LentDriver& driver, const int& diCount,
              const int& threshold, const int& camId);

    int CamId() const { return m_CamId; }
    // The DI count read when the detector was made.
    int DICount() const { return m_DICount; }
    // The DI count asked of the capability now (0 without one).
    int CapDICount() const;
    bool Has(const char* key) const;
    std::string Api() const;
    // Lenses of the camera (capability 92; 0 without a capability).
    int Lenses() const;
    // The camera mediator's channel, user and password.
    std::string Channel() const;
    std::string User() const;
    std::string Password() const;
    // The lent driver's channel and port (empty, 0 without a driver).
    std::string DriverChannel();
    int DriverPort();
    // The stored motion threshold (0 until the recorder stores parameters).
    int Threshold() const { return m_Threshold; }

private:
    CamMediatorHandler& m_Mediator;
    DetCamCapHandler& m_Cap;
    LentDriver& m_Driver;
    const int& m_DICount;
    const int& m_Threshold;
    const int& m_CamId;
};

using RowPath = std::string (*)(RowCamera& cam);
// The verdict on one reply; `port` -1 for the single event state, else the input index.
using RowRule = bool (*)(RowCamera& cam, int port, const std::string& text, int& level);

struct ClassRow {
    const char* path;  // the fixed path, or null when `pathOf` builds it
    RowPath pathOf;
    PortFrom port;
    TypeHold hold;
    int detType;
    RowRule rule;
};

// The polling transport's constructor values.
struct PollBase {
    int timeOut;
    int transport;
    int version;
    bool flag;
    int cycleMs;
    // Characters the client leaves as they are in query values (null: none).
    const char* keptChars = nullptr;
};
// The usual ones: 10 s, GET through the HTTP client, default HTTP version, flag on.
PollBase Polled(int cycleMs, int version = 0);
// The same with "%" kept: for paths whose values are percent-encoded already (QueryValue).
PollBase KeepPercent(PollBase base);

// The verdict of a row detector on one reply, as its transport would judge it, and the channel
// it names (tests and tools ask through this).
class RowJudge {
public:
    virtual ~RowJudge() = default;
    // port -1: the single event state; else the port form.
    virtual bool Judge(int port, const char* data, int length, int& level) = 0;
    virtual int PathPort(std::string& path, int& port) = 0;
};

// The channel of a row: 0, or -1 when the driver cannot name it.
int RowPathPort(const ClassRow& row, RowCamera& cam, CamMediatorHandler& mediator, LentDriver& driver,
                std::string& path, int& port);

// How a class holds its detection type (constructors call it).
void HoldType(DeviceDetector& det, int& detType, TypeHold hold, int type);
// A row's rule on a reply (level 0 first; no rule: not triggered).
bool RunRule(const ClassRow& row, RowCamera& cam, int port, const char* data, int length, int& level);

// A transport base run by rows: the path row names the channel, the rule row judges the
// single state (port -1) and each input port.
template <class Transport>
class RowDetector : public Transport, public RowJudge {
public:
    template <class... TransportArgs>
    RowDetector(const DetHandlerSet& set, const ClassRow& row, TransportArgs... args)
        : Transport(set, args...),
          m_Driver(this->pDeviceAPI),
          m_Camera(this->CamMediatorHdlObj, this->DetCamCapHdlObj, m_Driver, this->m_DICnt, this->m_Threshold,
                   this->m_CamId),
          m_Row(row)
    {
        HoldType(*this, this->m_DetType, row.hold, row.detType);
    }
    ~RowDetector() override { this->StopAndLeave(); }

    bool Judge(int port, const char* data, int length, int& level) override
    {
        return port < 0 ? IsTrig(data, length, level) : IsTrig(port, data, length, level);
    }
    int PathPort(std::string& path, int& port) override { return GetPathPort(path, port); }

protected:
    int GetPathPort(std::string& path, int& port) override
    {
        return RowPathPort(m_Row, m_Camera, this->CamMediatorHdlObj, m_Driver, path, port);
    }
    bool IsTrig(const char* data, int length, int& level) override
    {
        return RunRule(m_Row, m_Camera, -1, data, length, level);
    }
    bool IsTrig(int port, const char* data, int length, int& level) override
    {
        return RunRule(m_Row, m_Camera, port < 0 ? 0 : port, data, length, level);
    }

    LentDriver m_Driver;
    RowCamera m_Camera;
    const ClassRow& m_Row;
};

class RowPoller : public RowDetector<CgiQueryDetector> {
public:
    RowPoller(const DetHandlerSet& set, const PollBase& base, const ClassRow& row)
        : RowDetector(set, row, base.timeOut, base.transport, base.version, base.flag, base.cycleMs)
    {
        if (base.keptChars != nullptr) {
            m_UrlUnencodedChars = base.keptChars;
        }
    }
};

// A row detector with the loop of cameras that answer one page per input: every cycle, for
// input n = 1 .. DI count the row's path followed by n, judged by the port form (port n - 1)
// and reported at once; a failed request reports that input not triggered. The client asks
// the camera over HTTPS when the camera is reached so (camera mediator 15).
class RowPortPoller : public RowPoller {
public:
    RowPortPoller(const DetHandlerSet& set, const PollBase& base, const ClassRow& row, int replyBytes,
                  bool encodeQuery);
    ~RowPortPoller() override;

protected:
    int DetMain() override;

    int m_ReplyBytes;
    bool m_blEncodeQuery;
};

class RowStream : public RowDetector<MultipartDetector> {
public:
    RowStream(const DetHandlerSet& set, int timeOut, int version, const ClassRow& row)
        : RowDetector(set, row, timeOut, version)
    {
    }
};

// ---- rule helpers ----

// `level` set to `on` when `trig`, else 0; returns `trig`.
bool Verdict(bool trig, int on, int& level);
// The value of `key` (FindKeyVal, exact-key flag off) with the key/value separators and the
// line end given.
bool ValueOf(const std::string& text, const std::string& key, const char* sep, const char* lineEnd,
             std::string& value);
// The key found with one of `values`: the verdict with level `on`.
bool KeyIs(const std::string& text, const std::string& key, const char* sep, const char* lineEnd,
           std::initializer_list<const char*> values, int on, int& level);
// The key found with a value that holds `part`.
bool KeyHas(const std::string& text, const std::string& key, const char* sep, const char* lineEnd,
            const char* part, int on, int& level);
// A user name or password as one percent-encoded query value; a poller that sends it keeps
// "%" as it is (m_UrlUnencodedChars), so the value is encoded once.
std::string QueryValue(const std::string& text);
// The text of an XML element: from the ">" after the first occurrence of `name` up to the "<"
// before the next "/" + `name`. False when either is missing.
bool ElementText(const std::string& text, const std::string& name, std::string& value);
// The leading decimal number of a text (optional sign; 0 without digits).
int LeadingInt(const std::string& text);

}  // namespace detkit
