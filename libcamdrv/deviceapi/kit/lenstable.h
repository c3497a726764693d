// Lens command table: one row per lens command id with the request text of each operation (a
// step, the start of a continuous move, its stop). The driver puts the text into its request;
// the table decides what is refused: DeviceAPI::IsPTZValid first (RET_CAMAPI_NO_CAPABILITY),
// then an id without a row or without the operation's text (RET_CAMAPI_INVALID_PARAM; a stop
// without text sends nothing and succeeds).
//
//   const kit::LensRow kRows[] = {
//       {1, "MOVE=RIGHT,3", "MOVE=RIGHT,{p}", "MOVE=STOP"},
//       {34, "ZOOM=TELE,20", "ZOOM=TELE,{z}", "ZOOM=STOP"},
//   };
//   const kit::LensTable kLens(kRows);
//   std::string text;
//   int ret = kLens.StartText(*this, cmd, -1, kit::LensSpeeds{std::to_string(pan), zoomText}, text);
//
// In a start text "{p}" stands for the pan (and tilt) speed, "{z}" for the zoom speed.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "deviceapi/deviceapi.h"

namespace kit {

struct LensRow {
    int cmd;
    const char* step;   // one step (null: refused)
    const char* start;  // continuous start, with "{p}" / "{z}" (null: refused)
    const char* stop;   // stop of this id's move (null: nothing to stop)
};

// The speeds a start text takes, as the camera writes them.
struct LensSpeeds {
    std::string pan;
    std::string zoom;
};

// How the capability's PTZ speed maximum is bounded before the pan speed is scaled.
struct PanSpeedMax {
    int low;           // a maximum below this counts as this
    int high;          // a maximum above this counts as this
    int whenNone;      // the maximum when the capability gives none (0 or less)
    // Held to low..high (a maximum of 0 counts as `low`).
    static PanSpeedMax Clamp(int low, int high) { return PanSpeedMax{low, high, low}; }
    // Unbounded, `fallback` when the capability gives none.
    static PanSpeedMax DefaultWhenNone(int fallback) { return PanSpeedMax{1, 0x7fffffff, fallback}; }
};

// Pan speed of a speed level (1..5): level x maximum / 5, truncated.
int LensPanSpeed(int level, int capMax, const PanSpeedMax& bound);
// Zoom speed of a speed level over the zoom range (GetSpeedBySpeedLevel).
int LensZoomSpeed(int level, std::pair<int, int> range);

class LensTable {
public:
    template <size_t N>
    explicit LensTable(const LensRow (&rows)[N]) : m_Rows(rows), m_Count(N)
    {
    }
    // A camera whose driver asks no capability before a lens command: only the rows decide.
    enum class CapCheck { Ask, Skip };
    template <size_t N>
    LensTable(const LensRow (&rows)[N], CapCheck check) : m_Rows(rows), m_Count(N), m_blAskCap(check == CapCheck::Ask)
    {
    }

    // Null when the id has no row.
    const LensRow* Find(int cmd) const;

    // The operation's text of the id, after DeviceAPI::IsPTZValid(cmd, stmNo); a RET_CAMAPI code.
    int StepText(DeviceAPI& api, int cmd, int stmNo, std::string& text) const;
    int StartText(DeviceAPI& api, int cmd, int stmNo, const LensSpeeds& speeds, std::string& text) const;
    // 0 with an empty text when the id has nothing to stop.
    int StopText(DeviceAPI& api, int cmd, int stmNo, std::string& text) const;

    // Step, pause, stop: sends the step, and after a successful step of an id with a stop
    // text waits `pauseMs` on the pack's clock (0: no wait) and sends the stop. The first failure's result.
    using Sender = std::function<int(const std::string& text)>;
    int StepPauseStop(DeviceAPI& api, int cmd, int stmNo, int pauseMs, const Sender& send) const;

private:
    int Text(DeviceAPI& api, int cmd, int stmNo, const char* LensRow::*field, std::string& text) const;

    int CapRet(DeviceAPI& api, int cmd, int stmNo) const;

    const LensRow* m_Rows;
    size_t m_Count;
    bool m_blAskCap = true;
};

}  // namespace kit
