// The Etrovision drivers of generations 1 and 2: key=value pages under "/config/", two camera
// profiles ("profileid" 1 and 2) on the video page. One implementation serves both; the
// generation row says where they differ (profiles written, checks, paths).
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class EtroVisionKvAPI : public DeviceAPI {
public:
    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int LensPTZ(int cmd, int option) override;

    // The value of the first line whose key is exactly `key`: 0, or -1 (value emptied).
    static int FindConfigValue(const std::string& reply, const std::string& key, std::string& value);
    // One key of a page: 0, the read's code, or RET_CAMAPI_KEY_NOT_FOUND.
    int GetConfigParam(const std::string& path, const std::string& key, std::string& value);
    // Every key of the map from one read (missing keys empty); no request for an empty map.
    int GetConfigParams(const std::string& path, std::map<std::string, std::string>& params);
    // POST of the keys with a value, in the query of the path; the body is "?".
    int SetConfigParams(const std::string& path, const std::map<std::string, std::string>& params);
    // 1 NTSC, 2 PAL, 3 not a resolution name, 0 undetermined.
    int GetTvStandardByReso(const std::string& reso);
    static std::string GetNtscResoText(const std::string& key);
    static std::string GetPalResoText(const std::string& key);
    static std::string GetQualityText(const std::string& key);
    static std::string GetBitrateText(const std::string& key);

protected:
    // generation: 1 or 2.
    EtroVisionKvAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                    const std::string& channel, const DeviceCap& cap, int generation);

    int ProfilePathPort(int profileId, std::string& path, int& port);
    // One stream's resolution, frame rate and quality into a profile map; RET_CAMAPI_NO_CAPABILITY
    // when the resolution name's TV standard cannot be told.
    int ApplyStream(int vdoType, const std::string& reso, const std::string& fps, const std::string& quality,
                    std::map<std::string, std::string>& params, bool& blChanged);
    int SetStmProfileGen1(const STM_PROFILE& profile);
    int SetStmProfileGen2(const STM_PROFILE& profile);
    void RecordProfile(const STM_PROFILE& profile);

    int m_Generation;
};

class ETROVISIONAPI : public EtroVisionKvAPI {
public:
    ETROVISIONAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                  const std::string& channel, const DeviceCap& cap);
};

class ETROVISION_V2API : public EtroVisionKvAPI {
public:
    ETROVISION_V2API(const std::string& host, int port, const std::string& user, const std::string& password,
                     const std::string& channel, const DeviceCap& cap);
};
