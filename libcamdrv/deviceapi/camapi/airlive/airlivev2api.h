// The driver of generation-2 AirLive cameras (and of the other makers' cameras that name it):
// settings through the parameter CGI, numbered stream profiles with a camera-wide profile
// mode, PTZ or fisheye moves, named server presets with a home mark, motion or VMD windows,
// and the camera's time, image and day/night settings.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class AIRLIVEAPI_V2 : public DeviceAPI {
public:
    AIRLIVEAPI_V2(const std::string& host, int port, const std::string& user, const std::string& password,
                  const std::string& channel, const DeviceCap& cap);
    ~AIRLIVEAPI_V2() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int SetPTZHome(int pos, const std::string& name) override;
    int GetPTZHomePosition(int& pos) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZSpeedStart(int cmd, int speed, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int LensABSPosition(int x, int y) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;
    int SetCamParam(DevParamProfile& profile) override;

private:
    // The camera's text of a resolution ("1920x1080" is "1080p" unless the capability keeps it).
    std::string ResoText(const std::string& reso) const;
    bool IsProfileFlexible(const std::string& videoMode) const;
    // The camera profile that carries a stream: 0 and its number, 7 when none does, or a read's code.
    int GetProfileNo(int stmNo, const std::string& reso, std::string& profileNo, const std::string& videoMode);
    int GetStmPathPort(std::string& path, int& port, int stmNo, const std::string& reso);
    int SetProfileMode(const std::string& videoMode, const std::string& recReso);
    int SetFisheyeMode(const std::string& videoMode, int mountType);
    int SetMotionVMD();
    int SetMotionWindow();
    int SetTimeGroup(const DevParamProfile& profile);
    int SetImageGroup(const DevParamProfile& profile);
    int SetExposureGroup(const DevParamProfile& profile);
    // The night period as event rule 0 of the camera's configuration CGI.
    int SetDayNightSchedule(int dayBeginHour, int dayEndHour);
};
