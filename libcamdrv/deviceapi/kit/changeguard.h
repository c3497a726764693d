// Undo steps for what a probe or a multi-step change did to a camera: registered as the
// changes are made, run newest first when the guard goes out of scope, on every way out
// (return, early failure), unless the change was committed.
//
//   kit::CameraChangeGuard guard;
//   if (SetParamByPath(kSet, "motion", "on") != 0) return ...;
//   guard.OnUndo([this] { SetParamByPath(kSet, "motion", "off"); });
//   ...
//   guard.Commit();   // keep it
#pragma once

#include <functional>
#include <vector>

namespace kit {

class CameraChangeGuard {
public:
    CameraChangeGuard() = default;
    CameraChangeGuard(const CameraChangeGuard&) = delete;
    CameraChangeGuard& operator=(const CameraChangeGuard&) = delete;
    ~CameraChangeGuard();

    void OnUndo(std::function<void()> step) { m_Steps.push_back(std::move(step)); }
    // Keeps the changes: no undo step runs.
    void Commit() { m_Steps.clear(); }
    // Runs the undo steps now, newest first (once).
    void Undo();

private:
    std::vector<std::function<void()>> m_Steps;
};

}  // namespace kit
