// The scoped undo of camera changes.
#include "deviceapi/kit/changeguard.h"

namespace kit {

CameraChangeGuard::~CameraChangeGuard()
{
    Undo();
}

void CameraChangeGuard::Undo()
{
    std::vector<std::function<void()>> steps;
    steps.swap(m_Steps);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (*it) {
            (*it)();
        }
    }
}

}  // namespace kit
