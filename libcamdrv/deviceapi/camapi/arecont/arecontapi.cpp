// Arecont cameras of the plain parameter interface: the class, sensor numbers, parameter reads
// and writes, motion detection, camera parameters and the connection test.
#include "deviceapi/camapi/arecont/arecontapi.h"

#include <cstdint>
#include <list>

#include "deviceapi/devparamprofile.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "platform/owclock.h"
#include "utils/textint.h"

OW_DRIVER(arecont, ARECONTAPI, NewCommonForm);

namespace {

const std::map<std::string, std::string> kArecontSensorRemap{{"1", "3"}, {"2", "2"}, {"3", "4"}, {"4", "1"}};
const std::map<std::string, std::string> kArecontSensorOrigin{{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}};
const std::map<std::string, std::string> kArecontZoneSize{
    {"1280", "5"}, {"1600", "7"}, {"2048", "8"}, {"2592", "10"}, {"0", "10"}};
const kit::ValueMap kArecontRotate{{0, "0"}, {1, "90"}, {2, "180"}, {3, "270"}};
const kit::ValueMap kArecontFreq{{1, "50"}, {2, "60"}};
const kit::ValueMap kArecontDayNight{{0, "auto"}, {1, "day"}, {2, "night"}};

std::string ArecontLookup(const std::map<std::string, std::string>& table, const std::string& key)
{
    auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

// Camera value of a recorder level 0..99: level * camMax / 99 truncated, clamped to 1..camMax.
std::string ArecontScaleLevel(int level, int camMax)
{
    int64_t value = static_cast<int64_t>(level) * camMax / 99;
    if (value < 1) {
        value = 1;
    }
    if (value > camMax) {
        value = camMax;
    }
    return std::to_string(value);
}

}  // namespace

ARECONTAPI::ARECONTAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                       const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

ARECONTAPI::~ARECONTAPI() = default;

std::string ARECONTAPI::SensorSuffix() const
{
    if (m_DevCap.GetMultilensCnt() == 1) {
        return std::string();
    }
    return ArecontLookup(m_DevCap.IsApiSpecified("ORIGIN_CHANNEL_NO") ? kArecontSensorOrigin : kArecontSensorRemap,
                         m_Channel);
}

int ARECONTAPI::ReadOne(const std::string& key, std::string& value)
{
    value.clear();
    return GetParamByPath("/get" + SensorSuffix(), key, value, true, 10);
}

int ARECONTAPI::WriteOne(const std::string& key, const std::string& value)
{
    return SetParamByPath("/set" + SensorSuffix(), key, value, 10);
}

int ARECONTAPI::ReadBatch(std::map<std::string, std::string>& params)
{
    for (auto& kv : params) {
        const int ret = ReadOne(kv.first, kv.second);
        if (ret != 0) {
            return ret;
        }
        OWClock::SleepSec(1);
    }
    return 0;
}

int ARECONTAPI::WriteBatch(const std::map<std::string, std::string>& params)
{
    for (const auto& kv : params) {
        const int ret = WriteOne(kv.first, kv.second);
        if (ret != 0) {
            return ret;
        }
        OWClock::SleepSec(1);
    }
    return 0;
}

int ARECONTAPI::SetStmProfile(STM_PROFILE& profile)
{
    std::map<std::string, std::string> batch{{"keyframeinterval", ""}};
    int ret = ReadBatch(batch);
    if (ret != 0) {
        return ret;
    }
    if (batch["keyframeinterval"] != profile.MobileStm.Fps) {
        ret = WriteBatch({{"keyframeinterval", profile.MobileStm.Fps}});
        if (ret != 0) {
            return ret;
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}

int ARECONTAPI::SetMotion(int /*unused*/)
{
    std::string value;
    int ret = ReadOne("mdmode", value);
    if (ret == 0 && value != "off") {
        ret = WriteOne("mdmode", "off");
    }
    if (ret != 0) {
        return ret;
    }
    ret = ReadOne("mdzonesize", value);
    if (ret != 0) {
        return ret;
    }
    const std::list<std::string> resos = ResoList();
    const std::string largest = resos.empty() ? std::string() : resos.back();
    const size_t x = largest.find('x');
    const std::string zone = ArecontLookup(kArecontZoneSize, x == std::string::npos ? "0" : largest.substr(0, x));
    if (value != zone) {
        ret = WriteOne("mdzonesize", zone);
        if (ret != 0) {
            return ret;
        }
    }
    ret = ReadOne("motiondetect", value);
    if (ret == 0 && value != "on") {
        ret = WriteBatch({{"mdtotalzones", "64"}, {"motiondetect", "on"}});
    }
    return ret;
}

int ARECONTAPI::SetMDParam(const std::map<int, std::string>& params)
{
    // Sensitivity (1), threshold (3) and object size (4) are all needed.
    const auto sens = params.find(1);
    const auto thres = params.find(3);
    const auto size = params.find(4);
    if (sens == params.end() || thres == params.end() || size == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::map<std::string, std::string> batch{{"mddetail", ""}, {"mdlevelthreshold", ""}, {"mdsensitivity", ""}};
    int ret = ReadBatch(batch);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = false;
    const struct {
        const char* key;
        int level;
        int camMax;
    } rows[] = {{"mdsensitivity", TextToInt(sens->second), 64},
                {"mdlevelthreshold", TextToInt(thres->second), 31},
                {"mddetail", TextToInt(size->second), 255}};
    for (const auto& row : rows) {
        if (row.level < 0) {
            continue;
        }
        const std::string value = ArecontScaleLevel(row.level, row.camMax);
        if (value != batch[row.key]) {
            batch[row.key] = value;
            blChanged = true;
        }
    }
    return blChanged ? WriteBatch(batch) : 0;
}

int ARECONTAPI::GetDetPathPort(std::string& path, int& port)
{
    path = "/get?mdresult";
    port = m_Port;
    return 0;
}

int ARECONTAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = m_DevCap.GetMultilensCnt() < 2 ? "img.jpg" : "image" + SensorSuffix() + ".jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}

int ARECONTAPI::TestConn()
{
    return kit::Get(*this, "/get?mdmode", kit::RequestOptions().Timeout(10).CredFirst(true));
}

int ARECONTAPI::SetCamParam(DevParamProfile& profile)
{
    const bool blRotate = (profile.ParamMask & CAM_PARAM_ROTATION) != 0;
    const bool blFreq = (profile.ParamMask & CAM_PARAM_EXPOSURE_CONTROL) != 0;
    const bool blDayNight = (profile.ParamMask & CAM_PARAM_EXPOSURE_MODE) != 0;
    // A recorder value outside the camera's tables is refused before anything is sent.
    const std::string rotate = blRotate ? kArecontRotate.ToCam(profile.Rotation) : std::string();
    const std::string freq = blFreq ? kArecontFreq.ToCam(profile.ExposureControl) : std::string();
    const std::string dayNight = blDayNight ? kArecontDayNight.ToCam(profile.ExposureMode) : std::string();
    if ((blRotate && rotate.empty()) || (blFreq && freq.empty()) || (blDayNight && dayNight.empty())) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::map<std::string, std::string> current;
    if (blRotate) {
        current["rotate"] = "";
    }
    if (blFreq) {
        current["freq"] = "";
    }
    int ret = ReadBatch(current);
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> writes;
    if (blRotate && rotate != current["rotate"]) {
        writes["rotate"] = rotate;
    }
    if (blFreq && freq != current["freq"]) {
        writes["freq"] = freq;
    }
    if (blDayNight) {
        writes["daynight"] = dayNight;
    }
    return WriteBatch(writes);
}
