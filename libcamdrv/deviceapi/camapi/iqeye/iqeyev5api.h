// The driver of the fifth IQEYE generation: up to three encoder streams, each with its own
// object identifiers ("1.17.2.19.<setting>.<stream>"), MJPEG by HTTP server push and H.264
// over RTSP; camera settings, motion window 1, zoom and focus steps and the audio input.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class IQEYEAPI_V5 : public DeviceAPI {
public:
    IQEYEAPI_V5(const std::string& host, int port, const std::string& user, const std::string& password,
                const std::string& channel, const DeviceCap& cap);
    ~IQEYEAPI_V5() override;

    int CheckStmProfile(const STM_PROFILE& profile, bool& blSame) override;
    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int speed) override;
    int TestConn() override;
    int SetCamParam(DevParamProfile& profile) override;

private:
    using OidMap = std::map<std::string, std::string>;
    using StmOidMaps = std::map<int, OidMap>;

    int GetStmPathPort(std::string& path, int& port, int stmNo);
    // Reads the identifiers of one stream into `oids` (and `read`, the values as read).
    int InitGetStmParamMap(OidMap& oids, const STM_PROFILE& profile, int stmNo);
    // Puts the element's wanted values into `oids`; true when one differs.
    bool FillStmParamMap(const STM_ELEMENT& ele, OidMap& oids, int stmNo);
    std::string GetResoByType(const std::string& fov, int vdoType, int stmNo, int pick, const std::string& wanted);
    int GetResoTypeByProfile(const STM_ELEMENT& ele, int stmNo);
    std::string GetVbrBitrateByQuality(const STM_ELEMENT& ele);
    int SetSingleStmParams(const OidMap& oids, const OidMap& read);
    int SetAllStmParams(const StmOidMaps& stmMaps, const StmOidMaps& readMaps, bool blPerStream);
    void UpdateMDWinSize(const std::string& fov, int vdoType, int stmNo, const std::string& reso);
    int SetNTPParams(const DevParamProfile& profile);
    bool IsMotionEnabled();
    // The identifiers of `oids` whose values differ from those read, and those not read.
    static OidMap Changed(const OidMap& oids, const OidMap& read);

    std::string m_strMDWidth;
    std::string m_strMDHeight;
};
