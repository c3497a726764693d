#include "vendor/advantechdetector.h"

#include "deviceapi/ioapi/advantechudp.h"
#include "detkit/pacedloop.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"

OW_DETECTOR(AdvantechDI, NewSetForm);

namespace {

const char* const kSource = "devicedet/vendor/advantechdetector.cpp";
const int kUdpTimeout = 10;
const int kPollMs = 1000;

}  // namespace

AdvantechDI::AdvantechDI(const DetHandlerSet& set) : DeviceDetector(set)
{
    const bool blValid = CamMediatorHdlObj.IsValid();
    m_Socket.SetSocketInfo(blValid ? CamMediatorHdlObj.GetHost() : std::string(),
                           blValid ? CamMediatorHdlObj.GetHttpPort() : 0, kUdpTimeout, false, false);
    m_CycleMs = kPollMs;
}

AdvantechDI::~AdvantechDI()
{
    Stop();
    m_Socket.Disconnect();
}

int AdvantechDI::SendRequestByUDPSocket(const std::string& command, std::string& reply)
{
    return advantech::Exchange(m_Socket, command, reply, kSource);
}

int AdvantechDI::GetTrigArrayByResp(std::string& reply, int& value)
{
    const bool blV2 = DetCamCapHdlObj.IsValid() && DetCamCapHdlObj.IsApiSpecified("STATUS_RESPONSE_V2");
    return advantech::ParseStatus(reply, blV2, value) == 0 ? 0 : 3;
}

int AdvantechDI::DetMain()
{
    detkit::RunPaced(
        m_CycleMs, [this] { return IsRunning(); },
        [this] {
            std::string reply;
            int value = 0;
            if (SendRequestByUDPSocket(advantech::kStatusCommand, reply) != 0 || GetTrigArrayByResp(reply, value) != 0) {
                ResetDIStatus();
                return;
            }
            for (int i = 0; i < m_DICnt && i < 31; ++i) {
                const bool trig = ((value >> i) & 1) != 0;
                TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Trig:%d, Level:%d\n", m_CamId, trig ? 1 : 0, trig ? 100 : 0);
                EventBufMapHdlObj.SetStatus(i, trig, trig ? 100 : 0);
            }
        });
    ResetDIStatus();
    return 0;
}
