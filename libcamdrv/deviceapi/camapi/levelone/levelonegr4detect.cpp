// The group-4 driver's detections: motion, tampering and audio events, the alarm-input event
// and the detection parameters, each read first and updated only where it differs.
#include <string>

#include "deviceapi/camapi/levelone/levelonegr4api.h"
#include "deviceapi/camapi/levelone/levelonegr4log.h"
#include "deviceapi/camapi/levelone/levelonegr4page.h"
#include "deviceapi/camapi/levelone/levelonepaths.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

const char kGr4MotionList[] = "/cgi-bin/admin/param.cgi?action=list&group=Motion&group=Event";
const char kGr4TamperingList[] = "/cgi-bin/admin/param.cgi?action=list&group=Tampering&group=Event";
const char kGr4AudioList[] = "/cgi-bin/admin/param.cgi?action=list&group=Audio&group=Event";

// Motion window 0 over the whole picture on the camera's 40 x 30 grid.
void Gr4WholeWindow(std::map<std::string, std::string>& changes)
{
    changes["Motion.M0.Enabled"] = "yes";
    changes["Motion.M0.Left"] = "0";
    changes["Motion.M0.Right"] = "39";
    changes["Motion.M0.Top"] = "0";
    changes["Motion.M0.Bottom"] = "29";
}

// The block grid of the MD_V2 cameras: 30 rows of 40 cells, all on.
std::string Gr4MotionBlocks()
{
    std::string grid = "w40,h30,FFFFFFFFFF";
    for (int i = 1; i < 30; ++i) {
        grid += "_FFFFFFFFFF";
    }
    return grid;
}

}  // namespace

int LevelOneGr4API::SetMotion(int)
{
    // These names are read with "root." whatever the capability says, and written bare.
    kit::ParamEdit edit(*this, levelone::Gr4EditPage(kGr4MotionList, m_DevCap.GetUrlUnencodedChars()));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    const int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> wanted;
    if (levelone::Gr4Now(edit, "root.Event.E1.Enabled") == "no") {
        wanted["Event.E1.Enabled"] = "yes";
    }
    if (levelone::Gr4Now(edit, "root.Motion.M0.Enabled") == "no") {
        Gr4WholeWindow(wanted);
    }
    if (wanted.empty()) {
        return 0;  // any other value counts as enabled
    }
    if (IsApiSpecified("MD_V2")) {
        wanted["Motion.Block"] = Gr4MotionBlocks();
    }
    for (const auto& kv : wanted) {
        edit.Want(levelone::kGr4RootPrefix + kv.first, kv.second);
    }
    return edit.Commit();
}

int LevelOneGr4API::SetMDParam(const std::map<int, std::string>& params)
{
    // Both values come together; a map without either is refused before any request.
    if (params.find(1) == params.end() || params.find(3) == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int sensitivity = TextToInt(params.at(1));
    const int threshold = TextToInt(params.at(3));
    kit::ParamEdit edit(*this, levelone::Gr4EditPage(kGr4MotionList, m_DevCap.GetUrlUnencodedChars()));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    const int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    bool blNew = false;
    if (sensitivity >= 0 && std::to_string(sensitivity) != levelone::Gr4Now(edit, "root.Motion.M0.Sensitivity")) {
        edit.Want("root.Motion.M0.Sensitivity", std::to_string(sensitivity));
        blNew = true;
    }
    if (threshold >= 0 && std::to_string(threshold) != levelone::Gr4Now(edit, "root.Motion.M0.DetectionLevel")) {
        edit.Want("root.Motion.M0.DetectionLevel", std::to_string(threshold));
        blNew = true;
    }
    if (!blNew) {
        return 0;
    }
    // With new values the motion event and the whole-picture window go on; of those only the
    // values the camera does not hold yet are written.
    std::map<std::string, std::string> enable;
    enable["Event.E1.Enabled"] = "yes";
    Gr4WholeWindow(enable);
    for (const auto& kv : enable) {
        edit.Want(levelone::kGr4RootPrefix + kv.first, kv.second);
    }
    return edit.Commit();
}

int LevelOneGr4API::SetEventEnabled(const std::string& listPath, const std::string& key)
{
    // Read by the prefix rule, written bare.
    kit::ParamEdit edit(*this, levelone::Gr4EditPage(listPath, m_DevCap.GetUrlUnencodedChars()));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    return edit.Want(Gr4KeyPrefix() + key, "yes").Commit();
}

int LevelOneGr4API::SetTamperingDet()
{
    return SetEventEnabled(kGr4TamperingList, "Event.E2.Enabled");
}

int LevelOneGr4API::SetAudioDet()
{
    return SetEventEnabled(kGr4AudioList, "Event.E8.Enabled");
}

int LevelOneGr4API::SetDetText(const std::map<int, std::string>& params, int id, const std::string& listPath,
                               const std::string& key)
{
    const auto it = params.find(id);
    if (it == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    kit::ParamEdit edit(*this, levelone::Gr4EditPage(listPath, m_DevCap.GetUrlUnencodedChars()));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    const int ret = edit.Read();
    if (ret != 0 || it->second.empty()) {
        return ret;  // an empty text leaves the camera's value as it is
    }
    // The recorder's text as it is, compared byte for byte.
    return edit.Want(Gr4KeyPrefix() + key, it->second).Commit();
}

int LevelOneGr4API::SetTDParam(const std::map<int, std::string>& params)
{
    return SetDetText(params, 6, kGr4TamperingList, "Tampering.T0.MinDuration");
}

int LevelOneGr4API::SetADParam(const std::map<int, std::string>& params)
{
    return SetDetText(params, 5, kGr4AudioList, "Audio.A0.DetectionLevel");
}

int LevelOneGr4API::SetAlarm()
{
    const int count = m_DevCap.GetDICnt();
    kit::ParamEdit edit(*this, levelone::Gr4EditPage(kGr4MotionList, m_DevCap.GetUrlUnencodedChars()));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = edit.Want("root.Event.E0.Enabled", "yes").Commit();
    if (ret != 0) {
        return ret;
    }
    if (!IsApiSpecified("ENABLE_DI_SWITCH")) {
        return 0;
    }
    std::map<std::string, std::string> inputs;
    for (int k = 0; k < count; ++k) {
        inputs["root.Input.I" + std::to_string(k) + ".Trig"] = "";
    }
    kit::WaitAfterChange(3)();
    ret = Gr4List(std::string(levelone::kGr4List) + "Input", inputs);
    if (ret != 0) {
        return ret;
    }
    for (int i = 1; i <= count; ++i) {
        const bool blClosed = inputs["root.Input.I" + std::to_string(i - 1) + ".Trig"] == "closed";
        kit::QueryBuilder query;
        query.Add("didoswitch", "1").Add("eventTypes", i).Add("type", blClosed ? "1" : "0");
        ret = kit::Get(*this, query.AppendTo("/cgi-bin/alarm_ptz.cgi"), kit::RequestOptions().Timeout(30));
        if (ret != 0) {
            L1GR4LOG(LOG_LEVEL_INFO, "Enable DI switch failed.\n");
            return ret;
        }
    }
    return 0;
}
