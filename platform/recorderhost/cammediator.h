// The recorder's camera mediator (and the I/O-module mediator, which answers the same ids):
// the connection data of one camera that detectors read. The stand-in holds the values a
// test or the recorder set; it reads nothing from anywhere.
#pragma once

#include <mutex>
#include <string>

#include "libcamdrv/interface/dpobjectbase.h"
#include "owexport.h"

struct CamMediatorInfo {
    std::string user;
    std::string password;
    std::string channel;
    std::string rtspPath;
    std::string vendor;
    std::string model;
    std::string host;
    int httpPort = 80;
    int devType = 0;
    int detVdoType = 0;
    int detStmType = 0;
    int camId = 0;
    int rtspPort = 554;
    int outputNo = 0;
    bool https = false;
    bool metaTransport = false;
    std::string mdRegion;
    int metaPort = 0;
    bool metaPortSet = false;
};

class OW_EXPORT CamMediator : public DPObjectBase {
public:
    CamMediator() = default;
    explicit CamMediator(const CamMediatorInfo& info);

    void SetInfo(const CamMediatorInfo& info);
    CamMediatorInfo Info() const;

    std::string GetUser();
    std::string GetPassword();
    std::string GetChannel();
    std::string GetRtspPath();
    std::string GetVendor();
    std::string GetModel();
    std::string GetHost();
    int GetHttpPort();
    int GetDevType();
    int GetDetVdoType();
    int GetDetStmType();
    int GetCamId();
    int GetRtspPort();
    int GetOutputNo();
    bool IsHttps();
    bool GetMetaTransport();
    std::string GetMDRegion();
    int GetMetaPort();
    bool IsMetaPortSet();

private:
    mutable std::mutex m_Mutex;
    CamMediatorInfo m_Info;
};

// The mediator of an I/O module (device type 16); the same values under its own table.
class OW_EXPORT IOModuleMediator : public CamMediator {
public:
    using CamMediator::CamMediator;
};
