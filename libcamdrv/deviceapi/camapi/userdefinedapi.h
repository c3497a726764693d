// The fallback driver of a camera that no driver class fits: it asks the device nothing and
// hands the recorder the stream path the user entered, with a fixed every-codec capability.
// A path beginning "file:" is a local file source, one beginning "rtmp:" an RTMP source.
#pragma once

#include <string>

#include "deviceapi/deviceapi.h"

class OW_EXPORT UserDefinedAPI : public DeviceAPI {
public:
    UserDefinedAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, const std::string& streamPath);
    ~UserDefinedAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetVdoStmType(int vdoType, int stmType) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    bool IsDefinedAPI() override;
    int GetStreamFormat() override;

private:
    std::string m_StreamPath;
    bool m_blFileSrc = false;
    bool m_blRtmpSrc = false;
};
