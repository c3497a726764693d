// Undo steps for what a probe or a multi-step change did to a camera: registered as the
// changes are made, run newest first (or oldest first, when the guard is built so) when the
// guard goes out of scope, on every way out (return, early failure), unless the change was
// committed.
//
//   kit::CameraChangeGuard guard;
//   if (SetParamByPath(kSet, "motion", "on") != 0) return ...;
//   guard.OnUndo([this] { SetParamByPath(kSet, "motion", "off"); });
//   ...
//   guard.Commit();   // keep it
//
// A step whose result matters (deleting a test profile) is registered with OnUndoChecked; it
// returns 0 on success. Every step runs even after a failed one, and Undo() answers the first
// failure in run order, 0 when every checked step succeeded.
#pragma once

#include <functional>
#include <vector>

namespace kit {

class CameraChangeGuard {
public:
    enum class Order { NewestFirst, OldestFirst };

    explicit CameraChangeGuard(Order order = Order::NewestFirst) : m_Order(order) {}
    CameraChangeGuard(const CameraChangeGuard&) = delete;
    CameraChangeGuard& operator=(const CameraChangeGuard&) = delete;
    ~CameraChangeGuard();

    void OnUndo(std::function<void()> step);
    void OnUndoChecked(std::function<int()> step) { m_Steps.push_back(std::move(step)); }
    // Keeps the changes: no undo step runs.
    void Commit() { m_Steps.clear(); }
    // Runs the undo steps now (once); the first failure of a checked step, else 0.
    int Undo();
    bool Empty() const { return m_Steps.empty(); }

private:
    Order m_Order;
    std::vector<std::function<int()>> m_Steps;
};

}  // namespace kit
