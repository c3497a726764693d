// Lens command table and speed scaling.
#include "deviceapi/kit/lenstable.h"

#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "owclock.h"

namespace kit {

namespace {

void ReplaceLensMark(std::string& text, const std::string& mark, const std::string& value)
{
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
}

}  // namespace

int LensPanSpeed(int level, int capMax, const PanSpeedMax& bound)
{
    int max = capMax > 0 ? capMax : bound.whenNone;
    if (max < bound.low) {
        max = bound.low;
    }
    if (max > bound.high) {
        max = bound.high;
    }
    return static_cast<int>(static_cast<int64_t>(level) * max / 5);
}

int LensZoomSpeed(int level, std::pair<int, int> range) { return GetSpeedBySpeedLevel(level, range); }

const LensRow* LensTable::Find(int cmd) const
{
    for (size_t i = 0; i < m_Count; ++i) {
        if (m_Rows[i].cmd == cmd) {
            return &m_Rows[i];
        }
    }
    return nullptr;
}

int LensTable::CapRet(DeviceAPI& api, int cmd, int stmNo) const
{
    return m_blAskCap ? api.IsPTZValid(cmd, stmNo) : 0;
}

int LensTable::Text(DeviceAPI& api, int cmd, int stmNo, const char* LensRow::*field, std::string& text) const
{
    const int ret = CapRet(api, cmd, stmNo);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Lens command [%d] not supported. [%d]\n", cmd, ret);
        return ret;
    }
    const LensRow* row = Find(cmd);
    if (!row || !(row->*field)) {
        DRVLOG(LOG_LEVEL_INFO, "Lens command [%d] has no request here.\n", cmd);
        return RET_CAMAPI_INVALID_PARAM;
    }
    text = row->*field;
    return 0;
}

int LensTable::StepText(DeviceAPI& api, int cmd, int stmNo, std::string& text) const
{
    return Text(api, cmd, stmNo, &LensRow::step, text);
}

int LensTable::StartText(DeviceAPI& api, int cmd, int stmNo, const LensSpeeds& speeds, std::string& text) const
{
    const int ret = Text(api, cmd, stmNo, &LensRow::start, text);
    if (ret == 0) {
        ReplaceLensMark(text, "{p}", speeds.pan);
        ReplaceLensMark(text, "{z}", speeds.zoom);
    }
    return ret;
}

int LensTable::StopText(DeviceAPI& api, int cmd, int stmNo, std::string& text) const
{
    text.clear();
    const int ret = CapRet(api, cmd, stmNo);
    if (ret != 0) {
        return ret;
    }
    const LensRow* row = Find(cmd);
    if (row && row->stop) {
        text = row->stop;
    }
    return 0;
}

int LensTable::StepPauseStop(DeviceAPI& api, int cmd, int stmNo, int pauseMs, const Sender& send) const
{
    std::string text;
    int ret = StepText(api, cmd, stmNo, text);
    if (ret != 0) {
        return ret;
    }
    ret = send(text);
    if (ret != 0) {
        return ret;
    }
    const LensRow* row = Find(cmd);
    if (!row->stop) {
        return 0;
    }
    if (pauseMs > 0) {
        OWClock::SleepMs(pauseMs);
    }
    return send(row->stop);
}

}  // namespace kit
