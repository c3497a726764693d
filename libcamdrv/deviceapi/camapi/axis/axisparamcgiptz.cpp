// The parameter-CGI AXIS drivers: step, continuous and centring lens moves, the camera's
// server presets by the recorder's numbering, and the home position of generation-3 cameras.
#include "deviceapi/camapi/axis/axisparamcgi.h"

#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/presetowner.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace axispc {

namespace {

const char* const kPcPtzCgi = "axis-cgi/com/ptz.cgi";
const char* const kPcPtzConfigCgi = "axis-cgi/com/ptzconfig.cgi";
const char* const kPcHomeName = "Home";
const int kPcPresetWaitSec = 2;
const int kPcFixedPanTiltSpeed = 60;

// The lens requests of generation-3 cameras name no camera, or always camera 1.
std::string PcCameraQuery(const Drv& d, bool blNamesOne)
{
    if (d.gen == kGenV3) {
        return blNamesOne ? std::string(kPcPtzCgi) + "?camera=1&" : std::string(kPcPtzCgi) + "?";
    }
    return std::string(kPcPtzCgi) + "?camera=" + d.channel + "&";
}

int PcSendLens(const Drv& d, const std::string& path)
{
    return d.api.SendHttpGet(path, 10);
}

void PcNotSupported(const Drv& d, const char* func, int cmd)
{
    (void)OWPrintf(OW_LOG, nullptr, nullptr, d.source, __LINE__, func, "type [%d] not support\n", cmd);
}

std::string PcVector(int cmd, int speed)
{
    int x = 0;
    int y = 0;
    GetPTZVectorByDirection(cmd, speed, x, y);
    return std::to_string(x) + "," + std::to_string(y);
}

std::string PcZoomSpeedText(const Drv& d, int level)
{
    const int kZoomSpeedRangeFeature = 4;
    if (!d.cap.IsFeatureSup(kZoomSpeedRangeFeature)) {
        return "5";
    }
    return std::to_string(GetSpeedBySpeedLevel(level, d.cap.GetZoomSpeedRange()));
}

bool PcAcceptedConfig(int ret)
{
    // The configuration CGI answers accepted changes with a body the client does not take.
    return ret == 0 || ret == RET_CAMAPI_RESPONSE_ERROR;
}

// The store, remove and home POSTs: the query stays in the path, the body is "?".
int PcPostConfig(const Drv& d, const kit::QueryBuilder& q, bool blCredFirst)
{
    std::string reply;
    return kit::Post(d.api, q.AppendTo(kPcPtzConfigCgi), "?", "application/x-www-form-urlencoded", reply,
                     kit::RequestOptions().Timeout(10).CredFirst(blCredFirst));
}

// The camera's preset names of positions 0 to count - 1 ("" for a free one), from one whole listing.
int PcListPresets(const Drv& d, int count, bool blCredFirst, std::vector<kit::ListedPreset>& entries,
                  kit::PresetListing& listing)
{
    kit::QueryBuilder q;
    q.Add("query", "presetposall").Add("camera", d.channel);
    const int ret = kit::ReadPresetListing(d.api, q.AppendTo("/axis-cgi/com/ptz.cgi"), listing,
                                           kit::RequestOptions().Timeout(10).CredFirst(blCredFirst));
    if (ret != 0) {
        return ret;
    }
    for (int i = 0; i < count; ++i) {
        kit::ListedPreset entry;
        entry.pos = i;
        kit::FindCaseFreeEnd(listing.reply, "presetposno" + std::to_string(i + 1), entry.name);
        entries.push_back(entry);
    }
    return 0;
}

bool PcLogs(const Drv& d)
{
    return d.gen != kGenV5S;
}

int PcCheckPosition(const Drv& d, int pos)
{
    const int count = d.cap.GetPresetCnt();
    if (count < 1) {
        if (PcLogs(d)) {
            DRVLOG_AS(d.source, LOG_LEVEL_INFO, "No preset cabability\n");
        }
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (pos < 0 || pos >= count) {
        if (PcLogs(d)) {
            DRVLOG_AS(d.source, LOG_LEVEL_INFO, "Invalid preset position number\n");
        }
        return RET_CAMAPI_INVALID_PARAM;
    }
    return 0;
}

}  // namespace

int LensPTZ(const Drv& d, int cmd)
{
    // Step moves; diagonal directions have no row. Generation 5 adds auto focus.
    static const kit::LensRow kGen3Steps[] = {
        {1, "move=right", nullptr, nullptr}, {9, "move=up", nullptr, nullptr},
        {17, "move=left", nullptr, nullptr}, {25, "move=down", nullptr, nullptr},
        {33, "move=home", nullptr, nullptr}, {34, "rzoom=1000", nullptr, nullptr},
        {35, "rzoom=-1000", nullptr, nullptr},
    };
    static const kit::LensRow kGen5Steps[] = {
        {1, "move=right", nullptr, nullptr}, {9, "move=up", nullptr, nullptr},
        {17, "move=left", nullptr, nullptr}, {25, "move=down", nullptr, nullptr},
        {33, "move=home", nullptr, nullptr}, {34, "rzoom=1000", nullptr, nullptr},
        {35, "rzoom=-1000", nullptr, nullptr}, {40, "autofocus=on", nullptr, nullptr},
    };
    static const kit::LensTable kGen3Table(kGen3Steps);
    static const kit::LensTable kGen5Table(kGen5Steps);
    std::string action;
    const int ret = (d.gen == kGenV5S ? kGen5Table : kGen3Table).StepText(d.api, cmd, -1, action);
    return ret != 0 ? ret : PcSendLens(d, PcCameraQuery(d, false) + action);
}

int LensPTZSpeedStart(const Drv& d, int cmd, int level)
{
    std::string action;
    if (cmd >= 1 && cmd <= 32) {
        action = "continuouspantiltmove=" + PcVector(cmd, level * d.cap.GetPTZSpeedMax() / 5);
    } else if (cmd == 34 || cmd == 35) {
        action = std::string("continuouszoommove=") + (cmd == 35 ? "-" : "") + PcZoomSpeedText(d, level);
    } else {
        PcNotSupported(d, "LensPTZSpeedStart", cmd);
        return RET_CAMAPI_INVALID_PARAM;
    }
    return PcSendLens(d, PcCameraQuery(d, true) + action);
}

int LensPTZStart(const Drv& d, int cmd)
{
    std::string action;
    switch (cmd) {
    case 33:
    case 40: return 0;
    case 34: action = "continuouszoommove=5"; break;
    case 35: action = "continuouszoommove=-5"; break;
    case 36: action = "continuousirismove=5"; break;
    case 37: action = "continuousirismove=-5"; break;
    case 38: action = "continuousfocusmove=50"; break;
    case 39: action = "continuousfocusmove=-50"; break;
    default:
        if (cmd >= 1 && cmd <= 32) {
            action = "continuouspantiltmove=" + PcVector(cmd, kPcFixedPanTiltSpeed);
        }
        break;
    }
    if (action.empty()) {
        PcNotSupported(d, "LensPTZStart", cmd);
        return RET_CAMAPI_INVALID_PARAM;
    }
    return PcSendLens(d, PcCameraQuery(d, true) + action);
}

int LensPTZStop(const Drv& d, int cmd)
{
    std::string action;
    if (cmd == 34 || cmd == 35) {
        action = "continuouszoommove=0";
    } else if (cmd >= 1 && cmd <= 32) {
        action = "continuouspantiltmove=0,0";
    } else if (d.gen == kGenV5S && (cmd == 38 || cmd == 39)) {
        action = "continuousfocusmove=0&autofocus=off";
    } else if (d.gen == kGenV5S && (cmd == 36 || cmd == 37)) {
        action = "continuousirismove=0";
    }
    if (action.empty()) {
        PcNotSupported(d, "LensPTZStop", cmd);
        return RET_CAMAPI_INVALID_PARAM;
    }
    return PcSendLens(d, PcCameraQuery(d, true) + action);
}

int LensABSPosition(const Drv& d, int x, int y)
{
    return PcSendLens(d, PcCameraQuery(d, true) + "center=" + std::to_string(x) + "," + std::to_string(y) +
                             "&imagewidth=640&imageheight=480");
}

int LensPreset(const Drv& d, int pos)
{
    const int ret = PcCheckPosition(d, pos);
    if (ret != 0) {
        return ret;
    }
    return PcSendLens(d, PcCameraQuery(d, false) + "gotoserverpresetno=" + std::to_string(pos + 1) + "&speed=50");
}

int SetPreset(const Drv& d, int pos, const std::string& name)
{
    int ret = PcCheckPosition(d, pos);
    if (ret != 0) {
        return ret;
    }
    if (name.find('~') != std::string::npos) {
        if (PcLogs(d)) {
            DRVLOG_AS(d.source, LOG_LEVEL_INFO, "Invalid preset name: %s\n", name.c_str());
        }
        return RET_CAMAPI_INVALID_PARAM;
    }
    int number = -1;
    if (name.size() > 31 || !GetPresetNoFromName(name, number) || number != pos) {
        if (PcLogs(d)) {
            DRVLOG_AS(d.source, LOG_LEVEL_INFO, "Invalid preset name: %s at Pos %d\n", name.c_str(), pos);
        }
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (PcLogs(d)) {
        DRVLOG_AS(d.source, LOG_LEVEL_INFO, "Add preset [%d:%s]\n", pos, name.c_str());
    }
    // The camera numbers a stored preset itself: the one at this number goes first.
    kit::QueryBuilder remove;
    remove.Add("camera", d.channel).Add("removeserverpresetno", pos + 1);
    ret = PcPostConfig(d, remove, true);
    if (!PcAcceptedConfig(ret)) {
        if (PcLogs(d)) {
            DRVLOG_AS(d.source, LOG_LEVEL_INFO, "Failed to del preset pos %d\n", pos);
        }
        return ret;
    }
    kit::QueryBuilder store;
    store.Add("camera", d.channel).Add("setserverpresetname", name);
    ret = PcPostConfig(d, store, true);
    if (!PcAcceptedConfig(ret)) {
        if (PcLogs(d)) {
            DRVLOG_AS(d.source, LOG_LEVEL_INFO, "Set preset failed. errno = %d\n", ret);
        }
        return ret;
    }
    kit::WaitAfterChange{kPcPresetWaitSec}();
    return 0;
}

int DelPreset(const Drv& d, int pos, const std::string& name)
{
    int ret = PcCheckPosition(d, pos);
    if (ret != 0) {
        return ret;
    }
    if (PcLogs(d)) {
        DRVLOG_AS(d.source, LOG_LEVEL_INFO, "Del preset [%d:%s]\n", pos, name.c_str());
    }
    kit::QueryBuilder remove;
    remove.Add("camera", d.channel).Add("removeserverpresetno", pos + 1);
    ret = PcPostConfig(d, remove, true);
    if (!PcAcceptedConfig(ret)) {
        if (PcLogs(d)) {
            DRVLOG_AS(d.source, LOG_LEVEL_INFO, "Failed to del preset %d. errno = %d\n", pos, ret);
        }
        return ret;
    }
    if (d.gen == kGenV5S) {
        kit::WaitAfterChange{kPcPresetWaitSec}();
    }
    return 0;
}

int GetPresets(const Drv& d, std::map<int, std::string>& presets)
{
    const int count = d.cap.GetPresetCnt();
    if (count < 1) {
        if (PcLogs(d)) {
            DRVLOG_AS(d.source, LOG_LEVEL_INFO, "No preset cabability\n");
        }
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::vector<kit::ListedPreset> entries;
    kit::PresetListing listing;
    const int ret = PcListPresets(d, count, true, entries, listing);
    if (ret != 0) {
        return ret;
    }
    if (d.gen == kGenV3 && listing.reply.find("Preset") == std::string::npos) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    for (const kit::ListedPreset& p : entries) {
        if (!p.name.empty() && !(d.gen == kGenV3 && p.name == kPcHomeName)) {
            presets[p.pos] = p.name;
        }
    }
    return 0;
}

int RemoveInvalidPreset(const Drv& d, int count)
{
    std::vector<kit::ListedPreset> entries;
    kit::PresetListing listing;
    (void)PcListPresets(d, count, true, entries, listing);
    // Only the recorder's presets (its marker with their own position, valid UTF-8) stay.
    std::map<int, std::string> own;
    return kit::PresetOwnership(kit::PresetOwnership::Rule::MarkerUtf8)
        .Settle(listing, entries, own, [&d](const kit::ListedPreset& p) {
            const int ret = d.api.DelPreset(p.pos, p.name);
            if (ret != 0 && PcLogs(d)) {
                DRVLOG_AS(d.source, LOG_LEVEL_INFO, "Delete preset error! (%d)(%s)\n", p.pos, p.name.c_str());
            }
            return ret;
        });
}

int GetHomePosition(const Drv& d, int& pos)
{
    const int count = d.cap.GetPresetCnt();
    if (count < 1) {
        DRVLOG_AS(d.source, LOG_LEVEL_INFO, "No preset cabability\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::vector<kit::ListedPreset> entries;
    kit::PresetListing listing;
    const int ret = PcListPresets(d, count, false, entries, listing);
    if (ret != 0) {
        return ret;
    }
    if (listing.reply.find("Preset") == std::string::npos) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    for (const kit::ListedPreset& p : entries) {
        if (p.name == kPcHomeName) {
            pos = p.pos;
            break;
        }
    }
    return 0;
}

int SetPTZHome(const Drv& d, int pos, const std::string& name)
{
    int home = -1;
    int ret = GetHomePosition(d, home);
    if (ret != 0) {
        return ret;
    }
    kit::QueryBuilder q;
    q.Add("camera", d.channel)
        .Add("setserverpresetname", pos < 0 || pos == home ? std::string(kPcHomeName) : name)
        .Add("home", "yes");
    ret = PcPostConfig(d, q, false);
    if (!PcAcceptedConfig(ret)) {
        DRVLOG_AS(d.source, LOG_LEVEL_INFO, "Set PTZ home failed. errno = %d\n", ret);
        return ret;
    }
    kit::WaitAfterChange{kPcPresetWaitSec}();
    return 0;
}

int GetPTZHomePosition(const Drv& d, int& pos)
{
    std::string value;
    const int ret = GetParam(d, "root.PTZ.Preset.P0.HomePosition", value);
    if (ret != 0) {
        (void)OWPrintf(OW_LOG, nullptr, nullptr, d.source, __LINE__, "GetPTZHomePosition",
                       "Can't get home position.\n");
        return ret;
    }
    pos = TextToInt(value) - 1;
    return 0;
}

}  // namespace axispc
