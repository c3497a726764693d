// The second and third IQEYE generations: what they share, with their differences as rows.
#include "iqeyepushapi.h"

#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "iqeyeoid.h"
#include "utils/textint.h"

namespace {

struct IqeyePushRow {
    const iqeye::OidForm& form;
    kit::ValueMap jpegQuality;
    kit::ValueMap bitRate;
    std::vector<std::string> h264Switches;           // read and set "Enabled" for H.264
    std::map<std::string, std::string> codecExtras;  // written with the stream speed for both codecs
    std::map<std::string, std::string> streamExtras; // go with every stream write
    bool blFps8As75;                                 // frame rate 8 is the camera's 7.5
    int motionWindows;                               // windows of the motion check
    std::map<std::string, std::string> audioOn;      // the audio input switched on (first: the switch)
};

const IqeyePushRow& IqeyePushRowOf(int generation)
{
    static const IqeyePushRow kGen2{
        iqeye::kGen2Form,
        kit::ValueMap::Texts({{"1", "20"}, {"2", "40"}, {"3", "60"}, {"4", "80"}, {"5", "92"}}),
        kit::ValueMap::Texts({{"1", "1000"}, {"2", "2000"}, {"3", "3000"}, {"4", "4000"}, {"5", "6000"}}),
        {"1.17.7", "1.17.2.1"},
        {{"7.6", "basic"}, {"1.2.6.1", "0"}, {"1.2.6.4", "0"}},
        {{"1.2.8.13", "ON"}, {"1.2.2", "1"}},
        false,
        8,
        {{"1.17.1.1", "Enabled"}, {"1.17.1.2", "16"}},
    };
    static const IqeyePushRow kGen3{
        iqeye::kGen3Form,
        kit::ValueMap::Texts({{"1", "20"}, {"2", "40"}, {"3", "60"}, {"4", "80"}, {"5", "90"}}),
        kit::ValueMap::Texts({{"1", "1000"}, {"2", "1500"}, {"3", "2000"}, {"4", "2500"}, {"5", "3000"}}),
        {"1.17.2.1"},
        {},
        {{"1.2.8.13", "ON"}},
        true,
        4,
        {{"1.9.5", "Enabled"}},
    };
    return generation == 3 ? kGen3 : kGen2;
}

// The camera's stream speed answers "XLOW" or "xlow" for the same setting.
const kit::ValueMap kIqeyePushSpeed{{1, "xlow"}};
// The size selectors of the MJPEG resolutions in list order; later ones take the last.
const char* const kIqeyeSizeSelectors[] = {"8", "4", "2", "1"};

// The sensor mode of a generation-3 model, codec and resolution; "" for none.
std::string IqeyeV3SensorMode(const std::string& model, int vdoType, const std::string& reso)
{
    if (model == "IQD30SI" || model == "IQD30SV" || model == "IQM30N") {
        return "mode9";
    }
    static const kit::ValueMap kMjpegModes = kit::ValueMap::Texts({{"1920x1080", "mode5"}, {"1280x720", "mode2"},
                                                                   {"720x480", "mode6"}});
    static const kit::ValueMap kH264Modes = kit::ValueMap::Texts({{"1920x1080", "mode1"}, {"1280x720", "mode2"},
                                                                  {"720x480", "mode9"}});
    if (vdoType == VDO_TYPE_MJPEG) {
        return kMjpegModes.TextToCam(reso);
    }
    return vdoType == VDO_TYPE_H264 ? kH264Modes.TextToCam(reso) : "";
}

}  // namespace

IQEYEPushAPI::IQEYEPushAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                           const std::string& channel, const DeviceCap& cap, int generation)
    : DeviceAPI(host, port, user, password, channel, true, false), m_Generation(generation)
{
    m_DevCap = cap;
    const std::list<std::string> resos = m_DevCap.GetResoList(VDO_TYPE_MJPEG);
    std::string width;
    std::string height;
    if (!resos.empty() && SplitResoStr(resos.back(), width, height) == 0) {
        m_Width = width;
        m_Height = height;
    }
}

IQEYEPushAPI::~IQEYEPushAPI() = default;

std::string IQEYEPushAPI::SizeSelector(const std::string& reso)
{
    size_t index = 0;
    for (const std::string& listed : m_DevCap.GetResoList(VDO_TYPE_MJPEG)) {
        if (listed == reso) {
            const size_t last = sizeof(kIqeyeSizeSelectors) / sizeof(kIqeyeSizeSelectors[0]) - 1;
            return kIqeyeSizeSelectors[index < last ? index : last];
        }
        ++index;
    }
    return "";
}

int IQEYEPushAPI::SetVdoStmType(int vdoType, int stmType)
{
    if (vdoType != VDO_TYPE_MJPEG && vdoType != VDO_TYPE_H264) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const IqeyePushRow& row = IqeyePushRowOf(m_Generation);
    // Read what the set-up writes, so that a camera already set up is not written again.
    iqeye::OidMap oids{{"1.2.10", ""}};
    iqeye::OidMap wanted = row.codecExtras;
    if (m_Generation == 2) {
        wanted["1.2.6.2"] = m_Width;
        wanted["1.2.6.3"] = m_Height;
    }
    if (vdoType == VDO_TYPE_H264) {
        for (const std::string& oid : row.h264Switches) {
            oids[oid] = "";
        }
        oids["1.17.2.7"] = "";
    }
    for (const auto& kv : wanted) {
        oids[kv.first] = "";
    }
    iqeye::OidEdit edit(*this, row.form);
    int ret = edit.Read(oids);
    if (ret != 0) {
        return ret;
    }
    if (vdoType == VDO_TYPE_H264) {
        bool blAllOn = true;
        for (const std::string& oid : row.h264Switches) {
            blAllOn = blAllOn && oids[oid] == "Enabled";
        }
        if (!blAllOn) {
            for (const std::string& oid : row.h264Switches) {
                oids[oid] = "Enabled";
            }
            oids["1.17.2.7"] = "VBR";
        }
    }
    for (const auto& kv : wanted) {
        oids[kv.first] = kv.second;
    }
    if (kIqeyePushSpeed.ToRecNoCase(oids["1.2.10"]) != 1) {
        oids["1.2.10"] = "xlow";
    }
    ret = iqeye::SetAccepted(edit.Write(oids));
    return ret != 0 ? ret : DeviceAPI::SetVdoStmType(vdoType, stmType);
}

int IQEYEPushAPI::SetStreamOids(const std::string& fps, const std::string& quality)
{
    const IqeyePushRow& row = IqeyePushRowOf(m_Generation);
    const bool blH264 = (m_DevCap.GetVdoTypeCap() & 4) != 0;
    iqeye::OidMap oids{{"1.2.7", ""}};
    if (blH264) {
        oids["1.17.2.2"] = "";
        oids["1.17.2.4"] = "";
        oids["1.17.2.7"] = "";
    }
    iqeye::OidEdit edit(*this, row.form);
    int ret = edit.Read(oids);
    if (ret != 0) {
        return ret;
    }
    const iqeye::OidMap read = oids;
    if (blH264) {
        if (!fps.empty()) {
            // The camera's 7.5 frames a second: compared after the substitution.
            oids["1.17.2.4"] = row.blFps8As75 && fps == "8" ? "7.5" : fps;
        }
        oids["1.17.2.2"] = row.bitRate.TextToCam(quality);
        oids["1.17.2.7"] = "VBR";
    }
    if (!quality.empty()) {
        oids["1.2.7"] = row.jpegQuality.TextToCam(quality);
    }
    if (oids == read) {
        return 0;
    }
    for (const auto& kv : row.streamExtras) {
        oids[kv.first] = kv.second;
    }
    return iqeye::SetAccepted(edit.Write(oids));
}

int IQEYEPushAPI::SetStream(std::string reso, std::string fps, std::string quality)
{
    const int ret = SetStreamOids(fps, quality);
    return ret != 0 ? ret : DeviceAPI::SetStream(reso, fps, quality);
}

int IQEYEPushAPI::SetLiveStream(std::string reso, std::string fps, std::string quality)
{
    const int ret = SetStreamOids(fps, quality);
    return ret != 0 ? ret : DeviceAPI::SetLiveStream(reso, fps, quality);
}

int IQEYEPushAPI::SetMotion(int)
{
    const IqeyePushRow& row = IqeyePushRowOf(m_Generation);
    if (iqeye::IsMotionOn(*this, row.form, row.motionWindows, "ENABLED")) {
        return 0;
    }
    iqeye::OidMap oids{{"1.3.19", ""}, {"1.11.1.1.1", ""}, {"1.11.1.2.1", ""},
                       {"1.11.1.3.1", ""}, {"1.11.1.4.1", ""}, {"1.11.1.7.1", ""}};
    iqeye::OidEdit edit(*this, row.form);
    const int ret = edit.Read(oids);
    if (ret != 0 || oids["1.3.19"] == "ENABLED") {
        return ret;
    }
    oids = {{"1.3.19", "ENABLED"}, {"1.11.1.1.1", "0"}, {"1.11.1.2.1", "0"},
            {"1.11.1.3.1", m_Width}, {"1.11.1.4.1", m_Height}, {"1.11.1.7.1", "ENABLED"}};
    return iqeye::SetAccepted(edit.Write(oids));
}

int IQEYEPushAPI::SetMDParam(const std::map<int, std::string>& params)
{
    int sensitivity = 0;
    int percentage = 0;
    if (!iqeye::MotionParams(params, sensitivity, percentage)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    iqeye::OidMap oids{{"1.11.1.8.1", ""}, {"1.11.1.9.1", ""}};
    iqeye::OidEdit edit(*this, IqeyePushRowOf(m_Generation).form);
    const int ret = edit.Read(oids);
    if (ret != 0) {
        return ret;
    }
    if (sensitivity >= 0) {
        oids["1.11.1.8.1"] = iqeye::MotionSensitivityValue(sensitivity);
    }
    if (percentage >= 0) {
        oids["1.11.1.9.1"] = iqeye::MotionFractionValue(percentage);
    }
    return iqeye::SetAccepted(edit.Write(oids));
}

int IQEYEPushAPI::SetAudio(int)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    const IqeyePushRow& row = IqeyePushRowOf(m_Generation);
    const std::string& oid = row.audioOn.begin()->first;
    std::string value;
    const int ret = iqeye::GetOid(*this, row.form, oid, value);
    if (ret != 0 || value == "Enabled") {
        return ret;
    }
    return iqeye::SetAccepted(iqeye::SetOids(*this, row.form, row.audioOn));
}

int IQEYEPushAPI::StreamPathPort(const STM_SETTING& stm, std::string& path, int& port)
{
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        path = "/now.jpg?snap=spush";
        if (!stm.Fps.empty()) {
            path += iqeye::FramePeriod(stm.Fps);
        }
        if (!stm.Reso.empty()) {
            path += "&ds=" + SizeSelector(stm.Reso);
        }
        port = m_Port;
        return 0;
    }
    if (m_VdoType != VDO_TYPE_H264) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (m_StmType == STM_TYPE_RTSP) {
        path = "/now.mp4";
    }
    std::string value;
    const int ret = iqeye::GetOid(*this, IqeyePushRowOf(m_Generation).form, "1.17.3.1", value);
    if (ret == 0) {
        port = TextToInt(value);
    }
    return ret;
}

int IQEYEPushAPI::GetPathPort(std::string& path, int& port)
{
    return StreamPathPort(m_RecStm, path, port);
}

int IQEYEPushAPI::GetLivePathPort(std::string& path, int& port)
{
    return StreamPathPort(m_LiveStm, path, port);
}

int IQEYEPushAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/now.jpg";
    if (!m_ShotReso.empty()) {
        path += "?ds=" + SizeSelector(m_ShotReso);
    }
    port = m_Port;
    shotType = 1;
    return 0;
}

int IQEYEPushAPI::TestConn()
{
    return iqeye::TestAccessPage(*this);
}

int IQEYEAPI_V3::SetStream(std::string reso, std::string fps, std::string quality)
{
    // Sent on every call: the camera's current mode is not read.
    const std::string mode = IqeyeV3SensorMode(m_DevCap.GetModel(), m_VdoType, reso);
    if (!mode.empty()) {
        const int ret = iqeye::SetSensorMode(*this, mode);
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(5)();
    }
    return IQEYEPushAPI::SetStream(reso, fps, quality);
}
