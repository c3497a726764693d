// Second-generation Y-cam driver: construction, the factory row, the parameter page, the
// connection test, the snapshot path, audio and motion.
#include "deviceapi/camapi/ycam/ycamv2api.h"

#include "deviceapi/camapi/ycam/ycamv2page.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

OW_DRIVER(ycamv2, YCAMAPI_V2, NewCommonForm);

namespace {
const char kYcam2ParamCgi[] = "/cgi-bin/param.cgi";
}  // namespace

kit::KeyValPage ycam2::GroupPage(const std::string& group)
{
    const std::string list = kit::QueryBuilder().Add("action", "list").Add("group", group).AppendTo(kYcam2ParamCgi);
    return kit::KeyValPage(list, std::string(kYcam2ParamCgi) + "?action=update").LineSep(";").SortKeys();
}

YCAMAPI_V2::YCAMAPI_V2(const std::string& host, int port, const std::string& user, const std::string& password,
                       const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

YCAMAPI_V2::~YCAMAPI_V2() = default;

int YCAMAPI_V2::TestConn()
{
    return kit::Get(*this, std::string(kYcam2ParamCgi) + "?action=list&group=device.name");
}

int YCAMAPI_V2::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/cgi-bin/snapshot.cgi";
    port = m_Port;
    shotType = 1;
    return 0;
}

int YCAMAPI_V2::SetAudio(int)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    kit::ParamEdit edit(*this, ycam2::GroupPage("audio"));
    edit.OnMissing(kit::MissingKey::AsEmpty).Want("audio.codec", "1").Want("audio.enabled", "1");
    int ret = edit.Commit();
    if (ret != 0) {
        return ret;
    }
    // The camera applies the audio settings also when they were already right.
    kit::WaitAfterChange activate(m_DevCap.GetActivateTime());
    activate();
    return 0;
}

int YCAMAPI_V2::SetMotion(int)
{
    kit::ParamEdit edit(*this, ycam2::GroupPage("motion"));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    for (const char* key : {"motion_0.enabled", "motion_1.enabled", "motion_2.enabled"}) {
        std::string value;
        if (edit.Current(key, value) == 0 && value == "1") {
            return 0;
        }
    }
    // No window on: window 0 over the whole picture.
    edit.Want("motion_0.enabled", "1")
        .Want("motion_0.x", "0")
        .Want("motion_0.y", "0")
        .Want("motion_0.width", "1920")
        .Want("motion_0.height", "1080");
    return edit.Commit();
}

int YCAMAPI_V2::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sensitivity = params.find(1);
    const auto threshold = params.find(3);
    if (sensitivity == params.end() || threshold == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    kit::ParamEdit edit(*this, ycam2::GroupPage("motion_0"));
    edit.OnMissing(kit::MissingKey::AsEmpty)
        .Want("motion_0.sensitivity", std::to_string(TextToInt(sensitivity->second)))
        .Want("motion_0.threshold", std::to_string(100 - TextToInt(threshold->second)));
    return edit.Commit();
}
