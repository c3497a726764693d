// The object-identifier requests of the IQEYE cameras, shared by the five generations: a read
// "/get.oid?2.4&<oid>&<oid>" answered with lines "<oid>=<value>", a write
// "/set.oid?OidTR<oid>=<value>&..." whose reply is not read beyond the HTTP result. What the
// generations do differently is a row (OidForm): whether a failed read is logged, and whether an
// identifier missing from the reply fails the read (8) or reads as empty.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "deviceapi/deviceapi.h"

namespace iqeye {

// Identifier to value, in byte order of the identifiers ("1.2.10" before "1.2.6.1").
using OidMap = std::map<std::string, std::string>;

struct OidForm {
    const char* source;    // the source path the generation's log lines name
    bool blLogReadFaults;  // generation 1: read failures go to the general log
    bool blMissingEmpty;   // generation 5: a missing identifier reads as empty, no failure
};

extern const OidForm kGen1Form;
extern const OidForm kGen2Form;
extern const OidForm kGen3Form;
extern const OidForm kGen4Form;
extern const OidForm kGen5Form;

// One read-compare-write of identifiers: Read fills the map (one request, byte order; an empty
// map sends nothing), Write sends the identifiers whose value differs from the one read, and
// those not read at all, in one request (nothing when none differs).
class OidEdit {
public:
    OidEdit(DeviceAPI& api, const OidForm& form);
    ~OidEdit();
    OidEdit(const OidEdit&) = delete;
    OidEdit& operator=(const OidEdit&) = delete;

    // 0, the HTTP result, or 8 for an identifier missing from the reply (the identifiers before
    // it take their values, those after it keep what the caller gave).
    int Read(OidMap& oids);
    // 0 or the HTTP result of the write; Wrote() tells whether a write went out.
    int Write(const OidMap& oids);
    bool Wrote() const { return m_blWrote; }

private:
    struct Impl;
    DeviceAPI& m_Api;
    const OidForm& m_Form;
    std::unique_ptr<Impl> m_Impl;
    OidMap m_Read;
    bool m_blWrote = false;
};

// Reads one identifier: 0, the HTTP result, or 8 when missing (value untouched).
int GetOid(DeviceAPI& api, const OidForm& form, const std::string& oid, std::string& value);
// Writes every pair of the map in one request, read or not ("/set.oid" alone for an empty map).
int SetOids(DeviceAPI& api, const OidForm& form, const OidMap& oids);
// Switches the sensor mode: "/set.oid?OidSB1.17.2.6=<mode>".
int SetSensorMode(DeviceAPI& api, const std::string& mode);
// The connection test: GET "/accessset.html".
int TestAccessPage(DeviceAPI& api);

// The period of a frame rate for the server-push path: "%.3f" of 1 / the leading number of the
// text, "1.000" for 0 or less ("30" gives "0.033", "7.5" gives "0.143").
std::string FramePeriod(const std::string& fps);
// A write's result where the camera's odd reply to a set counts as success: 6 becomes 0.
inline int SetAccepted(int ret)
{
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;
}
// Motion sensitivity 0 to 100 as the camera's window value, 255 (least) to 1 (most sensitive).
std::string MotionSensitivityValue(int sensitivity);
// Motion percentage 0 to 100 as the camera's fraction ("35" is "0.35"; 100 and above "0.01").
std::string MotionFractionValue(int percentage);
// Whether the recorder's motion map holds sensitivity (1) and percentage (2); their numbers.
bool MotionParams(const std::map<int, std::string>& params, int& sensitivity, int& percentage);
// The rows of an OID's motion check: "1.3.19" is `on` and one of windows 1 to `windows`
// ("1.11.1.7.<n>") is `on`; any failure counts as off.
bool IsMotionOn(DeviceAPI& api, const OidForm& form, int windows, const std::string& on);

}  // namespace iqeye
