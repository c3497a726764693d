// The driver of D-Link NIPCA generation-4 cameras ("dlinknipcav4"): "/config/" key=value pages,
// stream profiles by profile id, fisheye views and moves through "/cgi-bin/fisheye.cgi". Its
// files: dlinknipcav4api.cpp (class, requests, connection, paths, fisheye moves),
// dlinknipcav4stream.cpp (stream profiles, fisheye view, flicker), dlinknipcav4detect.cpp
// (motion and audio detection, audio codec), dlinknipcav4camparam.cpp (camera parameters, time).
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class OW_EXPORT DLinkNIPCAAPI_V4 : public DeviceAPI {
public:
    DLinkNIPCAAPI_V4(const std::string& host, int port, const std::string& user, const std::string& password,
                     const std::string& channel, const DeviceCap& cap);
    ~DLinkNIPCAAPI_V4() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int sensitivity) override;
    int SetAudioDet() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetCamParam(DevParamProfile& profile) override;
    int ForceSyncTime(std::string& result) override;
    int SetADParam(const std::map<int, std::string>& params) override;

    // The sensor's flicker from the TV standard (1 "60", 2 "50").
    virtual int SetFlicker(int tvStandard);

    // The writes of the class: one key, or a group (empty values left out), as a GET query.
    int SetParam(const std::string& path, const std::string& key, const std::string& value);
    int SetParams(const std::string& path, const std::map<std::string, std::string>& params);

private:
    void InitChannel(const STM_PROFILE& profile);
    int SetSingleStmProfile(const STM_ELEMENT& ele, const std::string& profileId, bool& blReboot);
    int SetFisheyeView(const std::string& fov, int mountType);
    bool IsLiveChDiffer() const;
    int StreamPathPort(const std::string& profileId, std::string& path, int& port);
    void RebootAndWait();
    int SetCamParamNtp(const DevParamProfile& profile);
    int SetCamParamImage(const DevParamProfile& profile);
    int SetCamParamDayNight(const DevParamProfile& profile);
    int SetCamParamOsd(const DevParamProfile& profile);

    std::string m_strChRec;
    std::string m_strChLive;
    std::string m_strChMobile;
};
