// The decision rows of the detector factories: which detector class (and which constructor
// values) a camera gets for one detection type, from its driver key, quirk flags and stream.
//
// A row holds when the key is one of its keys (or, with an "or quirk", the camera has that
// quirk whatever its key) and every further condition of the row holds. The rows are walked top
// to bottom and the first holding row decides: it names a class, or none (the "else null" of a
// key whose stream fits no detector). Several rows of the same keys express an inner choice;
// a key that no row holds gives no detector.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/detappparam.h"
#include "factory/detectorregistry.h"

// Video types of the detection stream (camera mediator id 10).
enum DetVdoType { DET_VDO_MJPEG = 1, DET_VDO_MPEG4 = 2, DET_VDO_H264 = 3 };

// What the rows look at, read from the lent objects by the factory (or set by a test).
struct DetContext {
    std::string key;    // the driver key ("" when the capability cannot answer)
    int vdoType = 0;    // video type of the detection stream
    bool fifo = false;  // a stream FIFO was lent
    std::string model;
    int diCnt = 0;
    bool onvifDOSup = false;
    std::vector<DetAppParam> apps;  // the watched applications (application factory)
    // Whether the camera's capability names a quirk flag; null: no quirks.
    std::function<bool(const std::string&)> hasQuirk;

    bool Quirk(const char* name) const { return hasQuirk && hasQuirk(name); }
    bool Mjpeg() const { return vdoType == DET_VDO_MJPEG; }
};

// Where a row's flag argument comes from.
enum class DetFlag : uint8_t { None, Fifo, FifoMjpeg, Quirk };

using DetAppsFn = std::vector<DetAppParam> (*)(const DetContext& ctx);

struct DetRule {
    std::vector<std::string> keys;
    const char* orQuirk = nullptr;    // the row also holds with this quirk, whatever the key
    const char* quirk = nullptr;      // the row holds only with this quirk
    uint32_t vdoMask = 0;             // bit (1 << video type) of the types it holds for; 0: any
    bool needFifoMjpeg = false;       // holds only with a FIFO and MJPEG
    std::vector<std::string> models;  // holds only for these models; empty: any
    int diCnt = -1;                   // holds only for this input count; -1: any
    bool needOnvifDOSup = false;
    bool needApps = false;            // holds only with at least one watched application
    const char* detector = nullptr;   // the class; null: the row gives no detector
    DetFlag flag = DetFlag::None;
    const char* flagQuirk = nullptr;
    int first = 0;
    int second = 0;
    DetAppsFn apps = nullptr;

    // Row builders: Rule({"acti", "actide"}).WithQuirk("MD_CGI").Make("ActiCgiMD").
    DetRule& OrQuirk(const char* q) { orQuirk = q; return *this; }
    DetRule& WithQuirk(const char* q) { quirk = q; return *this; }
    DetRule& Vdo(std::initializer_list<int> types);
    DetRule& FifoMjpeg() { needFifoMjpeg = true; return *this; }
    DetRule& Models(std::initializer_list<const char*> names);
    DetRule& DICount(int n) { diCnt = n; return *this; }
    DetRule& OnvifDOSup() { needOnvifDOSup = true; return *this; }
    DetRule& NeedApps() { needApps = true; return *this; }
    DetRule& Make(const char* cls) { detector = cls; return *this; }
    DetRule& None() { detector = nullptr; return *this; }
    DetRule& Flag(DetFlag f, const char* q = nullptr) { flag = f; flagQuirk = q; return *this; }
    DetRule& Ints(int a, int b = 0) { first = a; second = b; return *this; }
    DetRule& Apps(DetAppsFn fn) { apps = fn; return *this; }
};

DetRule Rule(std::initializer_list<const char*> keys);
// A row that holds for every key (further conditions still apply).
DetRule AnyKey();

using DetRules = std::vector<DetRule>;

// The decision: the row that held (null: none held) and the constructor values it gives.
struct DetDecision {
    const DetRule* rule = nullptr;
    DetectorArgs args;
    // The class decided, or null (no row held, or the row gives no detector).
    const char* Detector() const { return rule ? rule->detector : nullptr; }
};

bool RuleHolds(const DetRule& rule, const DetContext& ctx);
DetDecision Decide(const DetRules& rules, const DetContext& ctx);

// The rows of each detection type.
const DetRules& MotionRules();
const DetRules& TamperingRules();
const DetRules& AudioRules();
const DetRules& DIRules();
const DetRules& DIORules();
const DetRules& RelayRules();
const DetRules& DoorbellRules();
const DetRules& AppRules();
const DetRules& PIRRules();
const DetRules& QRCodeRules();
// Every table above with its detection type, for checks over all rows.
struct DetRuleTable {
    int detType;
    const DetRules* rules;
};
std::vector<DetRuleTable> AllDetRuleTables();
