// MOBOTIX detectors: motion (video motion and passive infrared) and the signal input, from a
// change of the camera's alarm counter on its alarm-update page, polled once a second; the
// analytics apps from the RTSP metadata.
#pragma once

#include <string>

#include "acap/acapdet.h"
#include "core/devicedetector.h"
#include "detkit/lentdriver.h"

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

// Analytics events from the metadata the camera sends in its RTSP stream: the topics of the
// configured apps, no query of the camera's event instances.
class MobotixApp : public AcapAxisDet {
public:
    MobotixApp(const DetHandlerSet& set, const std::vector<DetAppParam>& apps);
    ~MobotixApp() override;

    bool UpdateConnParams(RTSP_RECV_PARAM& param) override;
    ReceiverCtrler* NewRecvCtrler() override;
    bool ChkEvtInst() override;

private:
    detkit::LentDriver m_Driver;
};
