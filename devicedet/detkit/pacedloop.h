// The polling loop of detectors that run their own: one pass per cycle on the clock seam while
// the detector runs, and the per-port form of a pass (one request per input, each port's
// verdict reported at once).
#pragma once

#include <functional>
#include <list>
#include <string>

namespace detkit {

// Runs `pass` once per `cycleMs` while `running()` holds (checked before each pass).
void RunPaced(int cycleMs, const std::function<bool()>& running, const std::function<void()>& pass);

// One port's poll: false when the request failed (the port then reports not triggered);
// else `trig` and `level` hold the verdict.
using PortPoll = std::function<bool(int port, bool& trig, int& level)>;
using PortReport = std::function<void(int port, bool trig, int level)>;
// Polls ports 0 .. count - 1 one after another and reports each.
void PollEachPort(int count, const PortPoll& poll, const PortReport& report);

// The camera's numbers of `count` ports counted from `first` ("2,3" for first 2, count 2).
std::string PortNumberList(int first, int count);

}  // namespace detkit
