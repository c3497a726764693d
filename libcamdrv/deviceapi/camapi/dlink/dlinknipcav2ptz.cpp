// NIPCA generation 2: relative moves, zoom and focus steps, home, moves to a point of the
// picture and the camera's named presets.
#include "deviceapi/camapi/dlink/dlinknipcav2api.h"

#include <list>
#include <vector>

#include "deviceapi/camapi/dlink/dlinkpage.h"
#include "deviceapi/camapi/dlink/dlinkpaths.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/retcamapi.h"
#include "utils/dputils.h"
#include "utils/textint.h"
#include "vbaseutf8.h"

namespace {

const int kNipca2MoveStep = 16;
const size_t kNipca2PresetNameMax = 30;

// The value between two tags of the view-angle reply, both searched from its start.
bool Nipca2TagValue(const std::string& reply, const std::string& tag, int& value)
{
    const std::string open = "<" + tag + ">";
    const size_t b = reply.find(open);
    const size_t e = reply.find("</" + tag + ">");
    if (b == std::string::npos || e == std::string::npos) {
        return false;
    }
    const size_t from = b + open.size();
    value = TextToInt(e > from ? reply.substr(from, e - from) : std::string());
    return true;
}

}  // namespace

int DLinkNIPCAAPI_V2::LensPTZ(int cmd, int /*option*/)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (cmd >= 1 && cmd <= 32) {
        int p = 0;
        int t = 0;
        GetPTZVectorByDirection(cmd, kNipca2MoveStep, p, t);
        return dlink::SendCommand(*this, dlink::kMoveRelPage, {{"p", itos(p)}, {"t", itos(t)}, {"z", "0"}});
    }
    switch (cmd) {
    case 33:
        return dlink::SendCommand(*this, dlink::kPtzHomePage, {{"act", "go"}});
    case 34:
        return dlink::SendCommand(*this, dlink::kMoveRelPage, {{"p", "0"}, {"t", "0"}, {"z", "2"}});
    case 35:
        return dlink::SendCommand(*this, dlink::kMoveRelPage, {{"p", "0"}, {"t", "0"}, {"z", "-2"}});
    case 38:
        return dlink::SendCommand(*this, dlink::kPtdcPage, {{"command", "set_relative_focus"}, {"focus_step", "15"}});
    case 39:
        return dlink::SendCommand(*this, dlink::kPtdcPage,
                                  {{"command", "set_relative_focus"}, {"focus_step", "-15"}});
    default:
        return RET_CAMAPI_INVALID_PARAM;
    }
}

int DLinkNIPCAAPI_V2::SetPTZHome(int /*pos*/, const std::string& /*name*/)
{
    const int ret = dlink::SendCommand(*this, dlink::kPtdcPage, {{"command", "set_home"}});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Set PTZ home failed.\n");
    }
    return ret;
}

int DLinkNIPCAAPI_V2::GetViewAngle(int& horizontal, int& vertical)
{
    std::string reply;
    const int ret = SendHttpGet(std::string(dlink::kPtdcPage) + "?command=get_view_angle", reply, 10, 8192);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Get view angle failed.\n");
        return ret;
    }
    if (!Nipca2TagValue(reply, "viewAngleHorizontal", horizontal) ||
        !Nipca2TagValue(reply, "viewAngleVertical", vertical)) {
        DRVLOG(LOG_LEVEL_NOTICE, "Get view angle failed.\n");
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    return 0;
}

int DLinkNIPCAAPI_V2::LensABSPosition(int x, int y)
{
    int horizontal = 0;
    int vertical = 0;
    // Without the view angle the point cannot be turned into a move.
    const int ret = GetViewAngle(horizontal, vertical);
    if (ret != 0) {
        return ret;
    }
    const int h = horizontal / 2;
    const int v = vertical / 2;
    const int posX = static_cast<int>(static_cast<float>(x) / 640.0f * static_cast<float>(2 * h) - static_cast<float>(h));
    const int posY = static_cast<int>(static_cast<float>(v) - static_cast<float>(y) / 480.0f * static_cast<float>(2 * v));
    DRVLOG(LOG_LEVEL_INFO, "PosX:%d , PosY:%d , posX=%d&posY=%d\n", x, y, posX, posY);
    return dlink::SendCommand(*this, dlink::kPtdcPage,
                              {{"command", "set_relative_pos"}, {"posX", itos(posX)}, {"posY", itos(posY)}});
}

int DLinkNIPCAAPI_V2::SetPreset(int pos, std::string name)
{
    int ret = IsPresetValid(pos, name, false);
    if (ret != 0) {
        return ret;
    }
    if (name.size() > kNipca2PresetNameMax) {
        DRVLOG(LOG_LEVEL_INFO, "Invalid preset name: %s\n", name.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    DRVLOG(LOG_LEVEL_INFO, "Add preset [%d:%s]\n", pos, name.c_str());
    ret = dlink::SendCommand(*this, dlink::kPresetPage, {{"act", "add"}, {"name", name}});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to add preset pos %d, err %d\n", pos, ret);
        return ret;
    }
    kit::WaitAfterChange(dlink::kPresetWaitSec)();
    return 0;
}

int DLinkNIPCAAPI_V2::LensPreset(int pos, std::string name)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    DRVLOG(LOG_LEVEL_INFO, "Go preset [%d:%s]\n", pos, name.c_str());
    ret = dlink::SendCommand(*this, dlink::kPresetPage, {{"act", "go"}, {"name", name}}, false, 30);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to move to pos %d, err %d\n", pos, ret);
        return ret;
    }
    kit::WaitAfterChange(dlink::kPresetWaitSec)();
    return 0;
}

int DLinkNIPCAAPI_V2::DelPreset(int pos, std::string name)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    DRVLOG(LOG_LEVEL_INFO, "Del preset [%d:%s]\n", pos, name.c_str());
    ret = dlink::SendCommand(*this, dlink::kPresetPage, {{"act", "del"}, {"name", name}});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to delete preset pos %d, err %d\n", pos, ret);
        return ret;
    }
    kit::WaitAfterChange(dlink::kPresetWaitSec)();
    return 0;
}

int DLinkNIPCAAPI_V2::GetPresets(std::map<int, std::string>& presets)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count < 1) {
        DRVLOG(LOG_LEVEL_NOTICE, "No preset capability.\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    dlink::Pairs list{{"presets", ""}};
    (void)dlink::ReadKeys(*this, dlink::kPresetListPage, list, false);
    if (list["presets"].empty()) {
        DRVLOG(LOG_LEVEL_NOTICE, "No presets exists.\n");
        return 0;
    }
    std::vector<std::string> unnumbered;
    int idx = 0;
    for (const std::string& name : String2StrList(list["presets"], ",")) {
        const bool blUtf8 = VBASEUnicodeIsUTF8(name.c_str());
        int number = -1;
        const bool blValid = GetPresetNoFromName(name, number);
        if (blUtf8 && blValid) {
            if (number >= 0 && number < count) {
                presets[number] = name;
            }
        } else if (blUtf8) {
            unnumbered.push_back(name);
        }
        DRVLOG(LOG_LEVEL_DEBUG, "preset: [name:%s] [utf8:%d] [valid:%d] [idx:%d] [posno:%d]\n", name.c_str(),
               blUtf8 ? 1 : 0, blValid ? 1 : 0, idx, number);
        ++idx;
    }
    int free = 0;
    for (const std::string& name : unnumbered) {
        while (free < count && presets.count(free) != 0) {
            ++free;
        }
        if (free >= count) {
            break;
        }
        presets[free] = name;
    }
    kit::WaitAfterChange(dlink::kPresetWaitSec)();
    return 0;
}
