// The scoped undo of camera changes.
#include "deviceapi/kit/changeguard.h"

#include <algorithm>

namespace kit {

CameraChangeGuard::~CameraChangeGuard()
{
    Undo();
}

void CameraChangeGuard::OnUndo(std::function<void()> step)
{
    if (!step) {
        return;
    }
    m_Steps.push_back([step = std::move(step)] {
        step();
        return 0;
    });
}

int CameraChangeGuard::Undo()
{
    std::vector<std::function<int()>> steps;
    steps.swap(m_Steps);
    if (m_Order == Order::NewestFirst) {
        std::reverse(steps.begin(), steps.end());
    }
    int first = 0;
    for (const auto& step : steps) {
        if (!step) {
            continue;
        }
        const int ret = step();
        if (first == 0) {
            first = ret;
        }
    }
    return first;
}

}  // namespace kit
