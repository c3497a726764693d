#include "recorderhost/cammediator.h"

CamMediator::CamMediator(const CamMediatorInfo& info) : m_Info(info) {}

void CamMediator::SetInfo(const CamMediatorInfo& info)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Info = info;
}

CamMediatorInfo CamMediator::Info() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Info;
}

#define OW_MEDIATOR_GETTER(type, name, field)       \
    type CamMediator::name()                        \
    {                                               \
        std::lock_guard<std::mutex> lock(m_Mutex);  \
        return m_Info.field;                        \
    }

OW_MEDIATOR_GETTER(std::string, GetUser, user)
OW_MEDIATOR_GETTER(std::string, GetPassword, password)
OW_MEDIATOR_GETTER(std::string, GetChannel, channel)
OW_MEDIATOR_GETTER(std::string, GetRtspPath, rtspPath)
OW_MEDIATOR_GETTER(std::string, GetVendor, vendor)
OW_MEDIATOR_GETTER(std::string, GetModel, model)
OW_MEDIATOR_GETTER(std::string, GetHost, host)
OW_MEDIATOR_GETTER(int, GetHttpPort, httpPort)
OW_MEDIATOR_GETTER(int, GetDevType, devType)
OW_MEDIATOR_GETTER(int, GetDetVdoType, detVdoType)
OW_MEDIATOR_GETTER(int, GetDetStmType, detStmType)
OW_MEDIATOR_GETTER(int, GetCamId, camId)
OW_MEDIATOR_GETTER(int, GetRtspPort, rtspPort)
OW_MEDIATOR_GETTER(int, GetOutputNo, outputNo)
OW_MEDIATOR_GETTER(bool, IsHttps, https)
OW_MEDIATOR_GETTER(bool, GetMetaTransport, metaTransport)
OW_MEDIATOR_GETTER(std::string, GetMDRegion, mdRegion)
OW_MEDIATOR_GETTER(int, GetMetaPort, metaPort)
OW_MEDIATOR_GETTER(bool, IsMetaPortSet, metaPortSet)

#undef OW_MEDIATOR_GETTER
