// Compro pan, tilt, zoom and focus through the camera-move CGI; presets in compropresets.cpp.
#include "comproapi.h"

#include "compropaths.h"
#include "compropresets.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"

namespace {

// One step of each lens command, and the continuous pan/tilt vector ("{p}" the speed).
const kit::LensRow kComproStepRows[] = {
    {1, "move=right", nullptr, nullptr},      {5, "move=rightup", nullptr, nullptr},
    {9, "move=up", nullptr, nullptr},         {13, "move=leftup", nullptr, nullptr},
    {17, "move=left", nullptr, nullptr},      {21, "move=leftdown", nullptr, nullptr},
    {25, "move=down", nullptr, nullptr},      {29, "move=rightdown", nullptr, nullptr},
    {33, "move=home", nullptr, nullptr},      {34, "move=rZoomIn", nullptr, nullptr},
    {35, "move=rZoomOut", nullptr, nullptr},  {38, "move=nFocus", nullptr, nullptr},
    {39, "move=fFocus", nullptr, nullptr},    {40, "autoFocus=on", nullptr, nullptr},
};
const kit::LensTable kComproStep(kComproStepRows);
const kit::LensRow kComproMoveRows[] = {
    {1, nullptr, "{p},0", "0,0"},       {5, nullptr, "{p},{p}", "0,0"},   {9, nullptr, "0,{p}", "0,0"},
    {13, nullptr, "-{p},{p}", "0,0"},   {17, nullptr, "-{p},0", "0,0"},   {21, nullptr, "-{p},-{p}", "0,0"},
    {25, nullptr, "0,-{p}", "0,0"},     {29, nullptr, "{p},-{p}", "0,0"},
};
// The camera moves whatever the capability says of continuous moves.
const kit::LensTable kComproMove(kComproMoveRows, kit::LensTable::CapCheck::Skip);
const char* const kComproSpeeds[] = {"10", "20", "20", "30", "30"};

}  // namespace

int COMPROAPI::LensPTZ(int cmd, int)
{
    std::string text;
    const int ret = kComproStep.StepText(*this, cmd, -1, text);
    return ret != 0 ? ret : compro::CamMove(*this, text);
}

int COMPROAPI::LensPTZStart(int cmd, int)
{
    return LensPTZSpeedStart(cmd, 3, -1);
}

int COMPROAPI::LensPTZSpeedStart(int cmd, int speed, int)
{
    if (kComproMove.Find(cmd) == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (speed < 1 || speed > 5) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string text;
    const int ret = kComproMove.StartText(*this, cmd, -1, kit::LensSpeeds{kComproSpeeds[speed - 1], ""}, text);
    return ret != 0 ? ret : compro::CamMove(*this, "continuousPanTiltMove=" + text);
}

int COMPROAPI::LensPTZStop(int cmd, int)
{
    if (kComproMove.Find(cmd) == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string text;
    const int ret = kComproMove.StopText(*this, cmd, -1, text);
    return ret != 0 ? ret : compro::CamMove(*this, "continuousPanTiltMove=" + text);
}

int COMPROAPI::LensABSPosition(int x, int y)
{
    // The point comes in a 640x480 frame; the camera takes 0..10000 on both axes.
    const int32_t cx = static_cast<int32_t>(static_cast<int64_t>(x) * 10000 / 640);
    const int32_t cy = static_cast<int32_t>(static_cast<int64_t>(y) * 10000 / 480);
    return compro::CamMove(*this, "center=" + std::to_string(cx) + "," + std::to_string(cy));
}

int COMPROAPI::SetPreset(int pos, std::string name)
{
    return compro::PresetSet(*this, m_DevCap, pos, name);
}

int COMPROAPI::DelPreset(int pos, std::string)
{
    return compro::PresetDelete(*this, m_DevCap, pos);
}

int COMPROAPI::LensPreset(int pos, std::string)
{
    return compro::PresetGo(*this, m_DevCap, pos);
}

int COMPROAPI::GetPresets(std::map<int, std::string>& presets)
{
    return compro::PresetList(*this, m_DevCap, presets, true);
}
