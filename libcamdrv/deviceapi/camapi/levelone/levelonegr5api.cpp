// LevelOne group 5: the class, connection test, stream and snapshot paths, lens, alarm input
// and audio.
#include "deviceapi/camapi/levelone/levelonegr5api.h"

#include "deviceapi/camapi/levelone/levelonegr5page.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

OW_DRIVER(level1gr5, LevelOneGr5API, NewCommonForm);

namespace {

const kit::LensRow kGr5LensRows[] = {
    {1, "/cgi-bin/camctrl.cgi?move=4", nullptr, nullptr},
    {5, "/cgi-bin/camctrl.cgi?move=10", nullptr, nullptr},
    {9, "/cgi-bin/camctrl.cgi?move=1", nullptr, nullptr},
    {13, "/cgi-bin/camctrl.cgi?move=9", nullptr, nullptr},
    {17, "/cgi-bin/camctrl.cgi?move=2", nullptr, nullptr},
    {21, "/cgi-bin/camctrl.cgi?move=11", nullptr, nullptr},
    {25, "/cgi-bin/camctrl.cgi?move=5", nullptr, nullptr},
    {29, "/cgi-bin/camctrl.cgi?move=12", nullptr, nullptr},
    {33, "/cgi-bin/camctrl.cgi?move=3", nullptr, nullptr},
    {34, "/cgi-bin/ccdctrl.cgi?move=1", nullptr, nullptr},
    {35, "/cgi-bin/ccdctrl.cgi?move=2", nullptr, nullptr},
};

// Stream audio codec ("AType") of the recorder's audio type.
const kit::ValueMap kGr5AudioType{{4 /* AAC */, "1"}, {5 /* AMR */, "0"}, {2 /* G.711 */, "3"}};

const int kGr5AudioWaitSec = 10;

}  // namespace

LevelOneGr5API::LevelOneGr5API(const std::string& host, int port, const std::string& user,
                               const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

LevelOneGr5API::~LevelOneGr5API() = default;

int LevelOneGr5API::TestConn()
{
    return SendHttpGet(levelonegr5::ReadPath("stream"));
}

int LevelOneGr5API::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = "/imagep/picture.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}

int LevelOneGr5API::Gr5StreamPathPort(int stmNo, std::string& path, int& port)
{
    if (m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string nameKey = "Stream1Name";
    if (m_DevCap.GetMultiStmCnt() >= 2) {
        nameKey = stmNo == 1 ? "Stream1Name" : stmNo == 2 ? "Stream2Name" : "";
    }
    std::map<std::string, std::string> keys{{"RTSPPort", ""}};
    if (!nameKey.empty()) {
        keys[nameKey] = "";
    }
    const int ret = GetParamsByPath(levelonegr5::ReadPath("network"), keys);
    if (ret != 0) {
        return ret;
    }
    path = nameKey.empty() ? std::string() : keys[nameKey];
    port = TextToInt(keys["RTSPPort"]);
    return 0;
}

int LevelOneGr5API::GetPathPort(std::string& path, int& port)
{
    return Gr5StreamPathPort(m_RecStm.StmNo, path, port);
}

int LevelOneGr5API::GetLivePathPort(std::string& path, int& port)
{
    return Gr5StreamPathPort(m_LiveStm.StmNo, path, port);
}

int LevelOneGr5API::GetMobilePathPort(std::string& path, int& port)
{
    return Gr5StreamPathPort(m_MobileStm.StmNo, path, port);
}

int LevelOneGr5API::LensPTZ(int cmd, int /*speed*/)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const kit::LensTable lens(kGr5LensRows);
    const kit::LensRow* row = lens.Find(cmd);
    if (row == nullptr) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return SendHttpGet(row->step);
}

int LevelOneGr5API::SetAlarm()
{
    kit::ParamEdit edit(*this, levelonegr5::ConfigPage("application"));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    edit.Want("AppEvent", "1").Want("TriggerT", "2");
    return edit.Commit();
}

int LevelOneGr5API::GetDiTrigValue(std::string& value)
{
    std::map<std::string, std::string> keys{{"DiTriggType", ""}};
    const int ret = GetParamsByPath(levelonegr5::ReadPath("application"), keys);
    if (ret != 0) {
        return ret;
    }
    value = keys["DiTriggType"];
    return 0;
}

int LevelOneGr5API::SetAudio(int type)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    const std::string code = kGr5AudioType.ToCam(type);
    if (code.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    kit::ParamEdit mic(*this, levelonegr5::ConfigPage("audio"));
    mic.OnMissing(kit::MissingKey::AsEmpty);
    int ret = mic.Read();
    if (ret != 0) {
        return ret;
    }
    if (levelonegr5::CurrentOrEmpty(mic, "MicE") != "1") {
        mic.Want("MicE", "1");
    }
    // A level of 1 leaves the microphone all but mute.
    if (levelonegr5::CurrentOrEmpty(mic, "MicEV") == "1") {
        mic.Want("MicEV", "40");
    }
    ret = mic.Commit();
    if (ret != 0) {
        return ret;
    }
    kit::ParamEdit codec(*this, levelonegr5::ConfigPage("stream"));
    codec.OnMissing(kit::MissingKey::AsEmpty);
    ret = codec.Read();
    if (ret != 0) {
        return ret;
    }
    codec.Want("AType", code);
    if (levelonegr5::CurrentOrEmpty(codec, "Arate") == "0") {
        codec.Want("Arate", "3");
    }
    return codec.Commit(kit::WaitAfterChange(kGr5AudioWaitSec));
}
