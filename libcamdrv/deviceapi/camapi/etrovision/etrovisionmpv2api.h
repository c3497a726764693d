// The Etrovision megapixel driver of the JSON generation: "/config/*.cgi" pages read as JSON
// documents and written with a GET query of the changed keys; camera profile N is the
// recorder's stream number N ("codec_pN", "/<stream name>N.sdp").
#pragma once

#include <map>
#include <string>
#include <utility>

#include "deviceapi/deviceapi.h"

namespace Json {
class Value;
}

// Puts key = wanted into the change map when it differs from current; true when it did.
bool CollectChangedParam(std::map<std::string, std::string>& changes, const std::string& key,
                         const std::string& current, const std::string& wanted);

class ETROVISIONAPI_MP_V2 : public DeviceAPI {
public:
    ETROVISIONAPI_MP_V2(const std::string& host, int port, const std::string& user, const std::string& password,
                        const std::string& channel, const DeviceCap& cap);
    ~ETROVISIONAPI_MP_V2() override;

    int CheckStmProfile(const STM_PROFILE& profile, bool& blSame) override;
    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int SetKeyFrameInterval(int interval) override;
    int RestartCam() override;
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int SetAudio(int setting) override;
    int SetDINormalState(const std::map<int, int>& states) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudioDet() override;
    int SetADParam(const std::map<int, std::string>& params) override;
    int SetCamParam(DevParamProfile& profile) override;
    int ForceSyncTime(std::string& result) override;

    int SetCamParamNTP(const DevParamProfile& profile);
    int SetCamParamOSD(const DevParamProfile& profile);
    int SetCamParamExp(const DevParamProfile& profile);
    int SetCamParamImage(const DevParamProfile& profile);
    int SetExpSchSetting(const DevParamProfile& profile);

    int GetStmPathPort(std::string& path, int& port, const std::string& stmNo);
    // Compares one stream with its camera profile on the video page; true when a key differs.
    bool CollectStmChangedParams(const STM_ELEMENT& stm, const Json::Value& video,
                                 std::map<std::string, std::string>& changes);
    bool IsCropMode(const STM_ELEMENT& stm);
    // Start of the crop window in the full image: x, then y.
    std::pair<std::string, std::string> GetCropCoordinate(const STM_ELEMENT& stm);
    // The iris position one step up (36) or down (37) from the camera's, held to 0..100.
    int GetIrisPos(int cmd, std::string& pos);

private:
    // Reads the video page (an array of profile objects): 0, 6 for another shape, or the read's code.
    int ReadVideoPage(Json::Value& video);
    // Whether every stream of the profile has its values in the tables: 0 or RET_CAMAPI_INVALID_PARAM.
    int CheckStreamValues(const STM_PROFILE& profile) const;
    // A GET of the page with the keys that have a value, in byte order of the keys.
    int WritePage(const std::string& path, const std::map<std::string, std::string>& keys);
};
