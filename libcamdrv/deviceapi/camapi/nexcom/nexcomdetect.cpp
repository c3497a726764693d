// Nexcom motion, tamper and alarm-input detection, the audio input and the lens.
#include <map>
#include <string>
#include <vector>

#include "deviceapi/camapi/nexcom/nexcomapi.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

kit::KeyValPage NexcomGroupPage(const std::string& group, int writeTimeout)
{
    kit::KeyValPage page("cgi-bin/get_" + group + ".cgi", "cgi-bin/set_" + group + ".cgi");
    page.AppendKeys().SortKeys().Options(kit::RequestOptions().Timeout(10));
    page.WriteOptions(kit::RequestOptions().Timeout(writeTimeout));
    return page;
}

const char kNexcomZeroArea[] = "0000000000000000000000000";
const char kNexcomFullArea[] = "1111111111111111111111111";

const kit::LensRow kNexcomLensRows[] = {
    {34, nullptr, "set_zoomctrl.cgi?in=1", "set_zoomctrl.cgi?in=0"},
    {35, nullptr, "set_zoomctrl.cgi?out=1", "set_zoomctrl.cgi?out=0"},
    {38, nullptr, "set_focusctrl.cgi?near=1", "set_focusctrl.cgi?near=0"},
    {39, nullptr, "set_focusctrl.cgi?far=1", "set_focusctrl.cgi?far=0"},
    {40, "set_focusctrl.cgi?auto=1", nullptr, nullptr},
};
const kit::LensTable kNexcomLens(kNexcomLensRows);

}  // namespace

int NexcomAPI::SetMotion(int)
{
    kit::ParamEdit edit(*this, NexcomGroupPage("motiondetection", 10));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = edit.ReadKeys({"activezone", "detection"});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get get motion status failed.\n");
        return ret;
    }
    std::string area;
    edit.Current("activezone", area);
    edit.Want("detection", "1");
    if (area == kNexcomZeroArea) {
        edit.Want("activezone", kNexcomFullArea);  // an empty area would never trigger
    }
    return edit.Commit(kit::WaitAfterChange(1));
}

int NexcomAPI::SetMDParam(const std::map<int, std::string>& params)
{
    const auto it = params.find(1);
    if (it == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return kit::Get(*this, kit::QueryBuilder()
                               .Add("sensitivity", std::to_string(TextToInt(it->second)))
                               .AppendTo("cgi-bin/set_motiondetection.cgi"));
}

int NexcomAPI::SetTamperingDet()
{
    kit::ParamEdit edit(*this, NexcomGroupPage("tamperdetection", 1));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    const int ret = edit.ReadKeys({"tamperdetect"});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get Tampering status failed.\n");
        return ret;
    }
    return edit.Want("tamperdetect", "1").Commit(kit::WaitAfterChange(1));
}

int NexcomAPI::SetAlarm()
{
    const int count = m_DevCap.GetDICnt();
    if (count < 1) {
        return 0;
    }
    kit::ParamEdit edit(*this, NexcomGroupPage("digitalio", 10));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    std::map<std::string, std::string> sorted;
    for (int i = 1; i <= count; ++i) {
        sorted["alarmin" + std::to_string(i) + "enable"] = "1";
    }
    std::vector<std::string> keys;
    for (const auto& kv : sorted) {
        keys.push_back(kv.first);
    }
    const int ret = edit.ReadKeys(keys);
    if (ret != 0) {
        return ret;
    }
    for (const std::string& key : keys) {
        edit.Want(key, "1");
    }
    return edit.Commit();
}

int NexcomAPI::SetAudio(int)
{
    kit::ParamEdit edit(*this, NexcomGroupPage("audio_setting", 10));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = edit.ReadKeys({"audioinenable"});
    if (ret == 0) {
        ret = edit.Want("audioinenable", "1").Commit(kit::WaitAfterChange(3));
    }
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get get profile failed.\n");
    }
    return ret;
}

int NexcomAPI::LensPTZ(int cmd, int)
{
    const kit::LensRow* row = kNexcomLens.Find(cmd);
    if (row == nullptr || row->step == nullptr) {
        return RET_CAMAPI_NOT_SUPPORT;
    }
    return SendHttpGet(std::string("cgi-bin/") + row->step);
}

int NexcomAPI::LensPTZStart(int cmd, int)
{
    const kit::LensRow* row = kNexcomLens.Find(cmd);
    if (row == nullptr || row->start == nullptr) {
        return RET_CAMAPI_NOT_SUPPORT;
    }
    return SendHttpGet(std::string("cgi-bin/") + row->start);
}

int NexcomAPI::LensPTZStop(int cmd, int)
{
    const kit::LensRow* row = kNexcomLens.Find(cmd);
    if (row == nullptr || row->stop == nullptr) {
        return RET_CAMAPI_NOT_SUPPORT;
    }
    return SendHttpGet(std::string("cgi-bin/") + row->stop);
}
