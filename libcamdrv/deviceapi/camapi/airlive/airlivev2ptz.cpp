// The generation-2 AirLive lens moves (PTZ CGI, or the fisheye CGI of a camera that dewarps by
// field of view), server presets and home mark.
#include "deviceapi/camapi/airlive/airliveparam.h"
#include "deviceapi/camapi/airlive/airlivev2api.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"

namespace {

const kit::LensRow kAirlive2LensRows[] = {
    {1, "move=right&speed=50", nullptr, nullptr}, {9, "move=up&speed=80", nullptr, nullptr},
    {17, "move=left&speed=50", nullptr, nullptr}, {25, "move=down&speed=80", nullptr, nullptr},
    {33, "move=home&speed=50", nullptr, nullptr}, {34, "rzoom=50", nullptr, nullptr},
    {35, "rzoom=-50", nullptr, nullptr},
};
const kit::LensTable kAirlive2Lens(kAirlive2LensRows);

const kit::LensRow kAirlive2FisheyeRows[] = {
    {1, "right", nullptr, nullptr},     {5, "upright", nullptr, nullptr},   {9, "up", nullptr, nullptr},
    {13, "upleft", nullptr, nullptr},   {17, "left", nullptr, nullptr},     {21, "downleft", nullptr, nullptr},
    {25, "down", nullptr, nullptr},     {29, "downright", nullptr, nullptr}, {33, "home", nullptr, nullptr},
    {34, "tele", nullptr, nullptr},     {35, "wide", nullptr, nullptr},
};
const kit::LensTable kAirlive2Fisheye(kAirlive2FisheyeRows);

const int kAirlive2LensHome = 33;
const int kAirlive2ZoomIn = 34;
const int kAirlive2ZoomOut = 35;
const int kAirlive2DirectionLast = 32;

}  // namespace

int AIRLIVEAPI_V2::LensPTZ(int cmd, int)
{
    if (m_DevCap.GetNativeDewarpType() == 1) {
        const kit::LensRow* row = kAirlive2Fisheye.Find(cmd);
        if (row == nullptr) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        return kit::Get(*this, kit::QueryBuilder().Add("Move", row->step).AppendTo("fisheyectrl.cgi"));
    }
    const kit::LensRow* row = kAirlive2Lens.Find(cmd);
    if (row == nullptr) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return kit::Get(*this, std::string("/cgi-bin/com/ptz.cgi?") + row->step);
}

int AIRLIVEAPI_V2::LensPTZStart(int cmd, int)
{
    return LensPTZSpeedStart(cmd, 3, -1);
}

int AIRLIVEAPI_V2::LensPTZSpeedStart(int cmd, int speed, int)
{
    if (cmd == kAirlive2LensHome) {
        return 0;
    }
    if (cmd == kAirlive2ZoomIn || cmd == kAirlive2ZoomOut) {
        return kit::Get(*this, cmd == kAirlive2ZoomIn ? "ptz.cgi?continuouszoommove=30" : "ptz.cgi?continuouszoommove=-30");
    }
    if (cmd < 1 || cmd > kAirlive2DirectionLast) {
        DRVLOG(LOG_LEVEL_ERROR, "type [%d] not support\n", cmd);
        return RET_CAMAPI_INVALID_PARAM;
    }
    int x = 0;
    int y = 0;
    GetPTZVectorByDirection(cmd, speed * m_DevCap.GetPTZSpeedMax() / 5, x, y);
    return kit::Get(*this, "ptz.cgi?continuouspantiltmove=" + std::to_string(x) + "," + std::to_string(y));
}

int AIRLIVEAPI_V2::LensPTZStop(int cmd, int)
{
    if (cmd == kAirlive2ZoomIn || cmd == kAirlive2ZoomOut) {
        return kit::Get(*this, "ptz.cgi?continuouszoommove=0");
    }
    if (cmd >= 1 && cmd <= kAirlive2DirectionLast) {
        return kit::Get(*this, "ptz.cgi?continuouspantiltmove=0,0");
    }
    DRVLOG(LOG_LEVEL_ERROR, "type [%d] not support\n", cmd);
    return RET_CAMAPI_INVALID_PARAM;
}

int AIRLIVEAPI_V2::LensABSPosition(int x, int y)
{
    // The camera centres on a point of a 640 by 480 picture.
    return kit::Get(*this, "/ptz.cgi?center=" + std::to_string(x) + "," + std::to_string(y) +
                               "&imagewidth=640&imageheight=480");
}

int AIRLIVEAPI_V2::LensPreset(int pos, std::string name)
{
    return airlive::RecallPreset(*this, m_DevCap, pos, name);
}

int AIRLIVEAPI_V2::SetPreset(int pos, std::string name)
{
    return airlive::StorePreset(*this, m_DevCap, pos, name);
}

int AIRLIVEAPI_V2::DelPreset(int pos, std::string name)
{
    return airlive::RemovePreset(*this, m_DevCap, pos, name);
}

int AIRLIVEAPI_V2::GetPresets(std::map<int, std::string>& presets)
{
    return airlive::ListPresets(*this, m_DevCap, presets);
}

int AIRLIVEAPI_V2::SetPTZHome(int pos, const std::string&)
{
    return airlive::MarkHome(*this, m_DevCap, pos, "/cgi-bin/admin/config.cgi");
}

int AIRLIVEAPI_V2::GetPTZHomePosition(int& pos)
{
    return airlive::HomeSlot(*this, m_DevCap, pos);
}
