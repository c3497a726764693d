// The Panasonic nph CGI camera family: parameter groups read with "Get?Func=" (replies
// "key:value") and written with "Set?Func=", the "nphControlCamera" lens command and the
// "SnapshotJPEG" still. One implementation serves the four firmware generations; each
// generation's class names its differences in a table (PanaNphTraits).
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

// What differs between the nph generations.
struct PanaNphTraits {
    const char* presetGroup;   // "PresetName" or "PresetNamePos"
    bool testConnBySnapshot;   // the connection test may read a still (TEST_CONN_BY_GETTING_SNAPSHOT)
    bool testConnNeedsFormat;  // the connection test fails with 5 without a "Format" line
    bool readsMissingAsEmpty;  // a missing key reads as "" (else the read fails with 8)
    bool writesByPost;         // group writes POST the query (body "?"), empty values left out
    bool capsMotionLevel;      // motion levels held to 20
    bool frameRateInPath;      // the MJPEG path names the frame rate
    bool servesMpeg4;          // MPEG-4 over RTSP
    bool servesH264;           // H.264 over RTSP
    bool snapshotLowReso;      // SNAPSHOT_LOW_RESO: a 1280x960 still of an MPEG-4 camera asks for 320x240
    int streamSetter;          // 0 none, 1 SetStream/SetLiveStream, 2 profile with connection limits,
                               // 3 profile with codec and maximum resolution
    const char* privacyModel;  // the model whose privacy mode is released first ("" none)
};

class PanaNphAPI : public DeviceAPI {
public:
    PanaNphAPI(const std::string& host, int port, const std::string& user, const std::string& password,
               const std::string& channel, const DeviceCap& cap, const PanaNphTraits& traits);
    ~PanaNphAPI() override;

    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int LensPTZ(int cmd, int speed) override;
    int LensPreset(int pos, std::string name) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int value) override;
    int SetStmProfile(STM_PROFILE& profile) override;
    int SetStream(std::string reso, std::string fps, std::string quality) override;
    int SetLiveStream(std::string reso, std::string fps, std::string quality) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& method, int stream) override;
    int TestConn() override;
    int SetCamParam(DevParamProfile& profile) override;
    int ForceSyncTime(std::string& localTime) override;
    int RestartCam() override;

    // Request helpers of the parameter groups ("Func=" value, Kind=1).
    int GetFuncParam(const std::string& group, const std::string& key, std::string& value);
    int SetFuncParam(const std::string& group, const std::string& key, const std::string& value);
    int GetFuncParams(const std::string& group, std::map<std::string, std::string>& params);
    int SetFuncParams(const std::string& group, const std::map<std::string, std::string>& params);

    // The camera's NTP client: "disable", this NAS ("Ostwatch Suite") or a server.
    int SetNtpParam(const std::string& server);

    const PanaNphTraits& Traits() const { return m_Traits; }

    static std::string GetQualityName(const std::string& quality);

protected:
    int CheckPresetPos(int pos);
    int StmPathPort(const STM_SETTING& stm, std::string& path, int& port);
    void ReleasePrivacyMode();
    int SetEncoderRates(STM_SETTING& saved, const std::string& reso, const std::string& fps,
                        const std::string& quality, bool releasePrivacy);
    int SetProfileWithLimits(STM_PROFILE& profile);
    int SetProfileWithCodec(STM_PROFILE& profile);
    void SaveNphProfile(const STM_PROFILE& profile);
    // The clearing (empty name) or naming request of camera preset `presetNo`.
    int WritePresetName(int presetNo, const std::string& name);

private:
    PanaNphTraits m_Traits;
};
