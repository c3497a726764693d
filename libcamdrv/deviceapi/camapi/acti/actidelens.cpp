// The DE driver's lens, PTZ and presets: steps, continuous moves and their stops from the
// kit's lens command table, focus and iris steps, and the camera's presets (numbered from 1).
#include <cstdio>

#include "deviceapi/camapi/acti/actideapi.h"
#include "deviceapi/camapi/acti/actidepage.h"
#include "deviceapi/camapi/acti/actiexchange.h"
#include "deviceapi/camapi/acti/actipresetlist.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/waits.h"

namespace {

// Focus and iris (36 to 40) have steps of their own; their rows only let the table pass them.
const kit::LensRow kActiDeLensRows[] = {
    {1, "MOVE=RIGHT,3", "MOVE=RIGHT,{p}", "MOVE=STOP"},
    {5, "MOVE=UPRIGHT,3,3", "MOVE=UPRIGHT,{p},{p}", "MOVE=STOP"},
    {9, "MOVE=UP,3", "MOVE=UP,{p}", "MOVE=STOP"},
    {13, "MOVE=UPLEFT,3,3", "MOVE=UPLEFT,{p},{p}", "MOVE=STOP"},
    {17, "MOVE=LEFT,3", "MOVE=LEFT,{p}", "MOVE=STOP"},
    {21, "MOVE=DOWNLEFT,3,3", "MOVE=DOWNLEFT,{p},{p}", "MOVE=STOP"},
    {25, "MOVE=DOWN,3", "MOVE=DOWN,{p}", "MOVE=STOP"},
    {29, "MOVE=DOWNRIGHT,3,3", "MOVE=DOWNRIGHT,{p},{p}", "MOVE=STOP"},
    {33, "MOVE=HOME", nullptr, nullptr},
    {34, "STEPPED_ZOOM=TELE,20", "ZOOM=TELE,{z}", "ZOOM=STOP"},
    {35, "STEPPED_ZOOM=WIDE,20", "ZOOM=WIDE,{z}", "ZOOM=STOP"},
    {36, "", nullptr, nullptr},
    {37, "", nullptr, nullptr},
    {38, "", nullptr, nullptr},
    {39, "", nullptr, nullptr},
    {40, "", nullptr, nullptr},
};
const kit::LensTable kActiDeLens(kActiDeLensRows);

const int kActiDePresetWaitSec = 3;
const int kActiDeListWaitSec = 4;
const int kActiDeZoomRangeFeature = 4;

// One lens request: "/cgi-bin/cmd/encoder?CHANNEL=<n>" and the pairs in their order.
int ActiDeLensSend(DeviceAPI& api, int channel, const actide::Pairs& pairs)
{
    return actide::WritePairs(api, acti::ChannelPath(acti::kCmdEncoder, channel), pairs);
}

// "KEY=value" of a lens text as one pair.
actide::Pairs ActiDeLensPair(const std::string& text)
{
    const size_t eq = text.find('=');
    return {{text.substr(0, eq), eq == std::string::npos ? "" : text.substr(eq + 1)}};
}

std::string ActiDePresetNumber(int pos)
{
    return std::to_string(pos + 1);
}

}  // namespace

std::string ACTiAPI_DE::GetZoomSpeedText(int level)
{
    const int speed = m_DevCap.IsFeatureSup(kActiDeZoomRangeFeature)
                          ? kit::LensZoomSpeed(level, m_DevCap.GetZoomSpeedRange())
                          : 3;
    char text[16];
    snprintf(text, sizeof(text), "0x%x", static_cast<unsigned>(speed));
    return text;
}

int ACTiAPI_DE::LensPTZ(int cmd, int option)
{
    std::string text;
    const int ret = kActiDeLens.StepText(*this, cmd, -1, text);
    if (ret != 0) {
        return ret;
    }
    if (cmd == 36 || cmd == 37) {
        return SetManualIris(cmd);
    }
    if (cmd == 38 || cmd == 39) {
        return SetManualFocus(cmd);
    }
    if (cmd == 40) {
        text = m_DevCap.IsApiSpecified("AF_REFOCUS") ? "FOCUS=REFOCUS" : "FOCUS=AUTO";
    }
    return ActiDeLensSend(*this, option, ActiDeLensPair(text));
}

int ACTiAPI_DE::LensPTZStart(int cmd, int /*option*/)
{
    return LensPTZSpeedStart(cmd, 3, -1);
}

int ACTiAPI_DE::LensPTZSpeedStart(int cmd, int speed, int option)
{
    const int pan = kit::LensPanSpeed(speed, GetPTZSpeedMax(), kit::PanSpeedMax::Clamp(1, 5));
    std::string text;
    const int ret = kActiDeLens.StartText(*this, cmd, -1, kit::LensSpeeds{std::to_string(pan), GetZoomSpeedText(speed)},
                                          text);
    if (ret != 0) {
        return ret;
    }
    // Stream -1 is the saved live stream, as the stop addresses it.
    return ActiDeLensSend(*this, option == -1 ? m_LiveStm.StmNo : option, ActiDeLensPair(text));
}

int ACTiAPI_DE::LensPTZStop(int cmd, int /*option*/)
{
    std::string text;
    const int ret = kActiDeLens.StopText(*this, cmd, -1, text);
    if (ret != 0 || text.empty()) {
        return ret;
    }
    return ActiDeLensSend(*this, m_LiveStm.StmNo, ActiDeLensPair(text));
}

int ACTiAPI_DE::SetManualFocus(int cmd)
{
    if (cmd != 38 && cmd != 39) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::map<std::string, std::string> values{{"FOCUS", ""}};
    const int ret = actide::ReadKeys(*this, actide::kEncoderPath, values);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get focus mode.\n");
        return ret;
    }
    actide::Pairs pairs;
    if (values["FOCUS"] != "MANUAL") {
        pairs.emplace_back("FOCUS", "MANUAL");
    }
    pairs.emplace_back("STEPPED_FOCUS", cmd == 38 ? "NEAR,10" : "FAR,10");
    return ActiDeLensSend(*this, m_LiveStm.StmNo, pairs);
}

int ACTiAPI_DE::SetManualIris(int cmd)
{
    if (cmd != 36 && cmd != 37) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::map<std::string, std::string> values{{"IRIS_CAP", ""}, {"IRIS_NUMBER", ""}, {"VIDEO_EXPOSURE_MODE", ""}};
    const int ret = actide::ReadKeys(*this, actide::kEncoderPath, values);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get iris information.\n");
        return ret;
    }
    const std::string& cap = values["IRIS_CAP"];
    const size_t comma = cap.find(',');
    std::vector<std::string> irises;
    for (const std::string& f : actide::SplitFields(comma == std::string::npos ? cap : cap.substr(comma + 1))) {
        if (!f.empty()) {
            irises.push_back(f);
        }
    }
    std::string value = values["IRIS_NUMBER"];
    if (!irises.empty()) {
        size_t at = 0;
        while (at < irises.size() && irises[at] != value) {
            ++at;
        }
        if (at == irises.size()) {
            value = cmd == 36 ? irises.back() : irises.front();
        } else if (cmd == 36 && at > 0) {
            value = irises[at - 1];
        } else if (cmd == 37 && at + 1 < irises.size()) {
            value = irises[at + 1];
        }
    }
    actide::Pairs pairs;
    if (values["VIDEO_EXPOSURE_MODE"] != "MANUAL") {
        pairs.emplace_back("VIDEO_EXPOSURE_MODE", "MANUAL");
    }
    pairs.emplace_back("IRIS_NUMBER", value);
    return ActiDeLensSend(*this, m_LiveStm.StmNo, pairs);
}

int ACTiAPI_DE::SetPreset(int pos, std::string name)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    // A comma would end the name inside the camera's value, and the listing would read back
    // another name.
    if (IsPresetNameValid(pos, name, false) != 0 || name.find(',') != std::string::npos) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Invalid preset name: %s\n", name.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    ACTIDELOG(LOG_LEVEL_INFO, "Add preset [%d:%s]\n", pos, name.c_str());
    ret = SetParam("encoder", "PTZ_PRESET_SET", ActiDePresetNumber(pos) + ",1,0,0,65535,3,3,5,10," + name);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to add preset pos %d\n", pos);
        return ret;
    }
    kit::WaitAfterChange{kActiDePresetWaitSec}();
    return 0;
}

int ACTiAPI_DE::DelPreset(int pos, std::string /*name*/)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    ret = SetParam("encoder", "PTZ_PRESET_SET", ActiDePresetNumber(pos) + ",0");
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to del preset pos %d\n", pos);
        return ret;
    }
    kit::WaitAfterChange{kActiDePresetWaitSec}();
    return 0;
}

int ACTiAPI_DE::LensPreset(int pos, std::string name)
{
    const int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    ACTIDELOG(LOG_LEVEL_INFO, "Go preset [%d:%s]\n", pos, name.c_str());
    return SetParam("encoder", "PTZ_PRESET_GO", ActiDePresetNumber(pos));
}

int ACTiAPI_DE::GetPresets(std::map<int, std::string>& presets)
{
    const int count = GetPresetCnt();
    if (count < 1) {
        ACTIDELOG(LOG_LEVEL_INFO, "[%s::%s] No preset cabability\n", m_DevCap.GetVendor().c_str(),
                  m_DevCap.GetModel().c_str());
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::WaitAfterChange{kActiDeListWaitSec}();
    const int ret = acti::SettlePresets(*this, count, presets, [this](int number) {
        const int r = SetParam("encoder", "PTZ_PRESET_SET", std::to_string(number) + ",0");
        if (r != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to del preset pos %d\n", number - 1);
        }
        return r;
    });
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get preset position failed\n");
    }
    return ret;
}
