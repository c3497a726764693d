// MOBOTIX detectors: motion (video motion and passive infrared) and the signal input, from a
// change of the camera's alarm counter on its alarm-update page, polled once a second.
#pragma once

#include <string>

#include "core/devicedetector.h"

class MobotixMD : public DeviceDetector {
public:
    explicit MobotixMD(const DetHandlerSet& set);
    ~MobotixMD() override;

protected:
    int DetMain() override;
    virtual bool IsTrig(const char* text, int size, int& level);

private:
    int m_LastMotionCount;
    int m_LastPirCount;
};

class MobotixDI : public DeviceDetector {
public:
    explicit MobotixDI(const DetHandlerSet& set);
    ~MobotixDI() override;

protected:
    int DetMain() override;
    virtual bool IsTrig(int port, const char* text, int size, int& level);

private:
    int m_LastCount;
};
