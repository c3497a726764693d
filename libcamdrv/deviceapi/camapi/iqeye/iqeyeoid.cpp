// The object-identifier requests of the IQEYE cameras over the kit's key=value page.
#include "iqeyeoid.h"

#include <cstdio>
#include <sstream>

#include "deviceapi/kit/changelist.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/requestoptions.h"
#include "owdebuglog.h"
#include "utils/textint.h"

namespace iqeye {

const OidForm kGen1Form{"deviceapi/camapi/camapi-iqeye-v1.cpp", true, false};
const OidForm kGen2Form{"deviceapi/camapi/camapi-iqeye-v2.cpp", false, false};
const OidForm kGen3Form{"deviceapi/camapi/camapi-iqeye-v3.cpp", false, false};
const OidForm kGen4Form{"deviceapi/camapi/camapi-iqeye-v4.cpp", false, false};
const OidForm kGen5Form{"deviceapi/camapi/camapi-iqeye-v5.cpp", false, true};

namespace {

const char kOidGetPath[] = "/get.oid?2.4";
const char kOidSetPath[] = "/set.oid";

// Reads ask by identifier after the camera's "2.4"; writes name each identifier "OidTR" + oid
// (sensor modes "OidSB" + oid), in byte order of the identifiers.
kit::KeyValPage OidPage(const char* writePrefix = "OidTR")
{
    return kit::KeyValPage(kOidGetPath, kOidSetPath).AppendKeys().SortKeys().WriteName("", writePrefix);
}

// Generation 1 writes its read failures to the general log, with no level test.
void LogOidFault(const OidForm& form, const char* func, const char* text, int ret)
{
    if (form.blLogReadFaults) {
        (void)OWPrintf(OW_LOG, nullptr, nullptr, form.source, __LINE__, func, text, ret);
    }
}

int WriteOidChanges(DeviceAPI& api, const OidForm& form, kit::KeyValPage& page, const kit::ChangeList& changes)
{
    for (const auto& kv : changes) {
        if (form.blMissingEmpty) {
            DRVLOG_AS(form.source, LOG_LEVEL_DEBUG, "set key: %s, val: %s\n", kv.first.c_str(), kv.second.c_str());
        }
    }
    return page.Write(api, changes);
}

}  // namespace

struct OidEdit::Impl {
    Impl(DeviceAPI& api) : edit(api, OidPage())
    {
        // Identifiers that were not read (or read as missing) are written whatever their value.
        edit.OnMissing(kit::MissingKey::Write);
    }
    kit::ParamEdit edit;
};

OidEdit::OidEdit(DeviceAPI& api, const OidForm& form) : m_Api(api), m_Form(form), m_Impl(new Impl(api)) {}

OidEdit::~OidEdit() = default;

int OidEdit::Read(OidMap& oids)
{
    m_Read.clear();
    if (oids.empty() && m_Form.blMissingEmpty) {
        return 0;
    }
    std::vector<std::string> keys;
    for (const auto& kv : oids) {
        keys.push_back(kv.first);
    }
    const int ret = m_Impl->edit.ReadKeys(keys);
    if (ret != 0) {
        LogOidFault(m_Form, "GetParams", "Send HTTP request faild %d\n", ret);
        return ret;
    }
    for (auto& kv : oids) {
        std::string value;
        if (m_Impl->edit.Current(kv.first, value) != 0) {
            if (!m_Form.blMissingEmpty) {
                LogOidFault(m_Form, "GetParams", "Find key faild\n", 0);
                return RET_CAMAPI_KEY_NOT_FOUND;
            }
            DRVLOG_AS(m_Form.source, LOG_LEVEL_INFO, "[%s] not found.\n", kv.first.c_str());
        }
        kv.second = value;
        m_Read[kv.first] = value;
    }
    return 0;
}

int OidEdit::Write(const OidMap& oids)
{
    m_blWrote = false;
    bool blWanted = false;
    for (const auto& kv : oids) {
        const auto read = m_Read.find(kv.first);
        if (read == m_Read.end() || read->second != kv.second) {
            m_Impl->edit.Want(kv.first, kv.second);
            blWanted = true;
            if (m_Form.blMissingEmpty) {
                DRVLOG_AS(m_Form.source, LOG_LEVEL_DEBUG, "set key: %s, val: %s\n", kv.first.c_str(), kv.second.c_str());
            }
        }
    }
    if (!blWanted) {
        return 0;
    }
    if (m_Read.empty()) {
        // Nothing read: the identifiers are written as they are, without a read first.
        kit::KeyValPage page = OidPage();
        kit::ChangeList changes;
        for (const auto& kv : oids) {
            changes.emplace_back(kv.first, kv.second);
        }
        m_blWrote = true;
        return page.Write(m_Api, changes);
    }
    const int ret = m_Impl->edit.Commit();
    m_blWrote = ret != 0 || !m_Impl->edit.Written().empty();
    return ret;
}

int GetOid(DeviceAPI& api, const OidForm& form, const std::string& oid, std::string& value)
{
    kit::KeyValPage page = OidPage();
    const int ret = page.Read(api, {oid});
    if (ret != 0) {
        LogOidFault(form, "GetParam", "Send HTTP request faild %d\n", ret);
        return ret;
    }
    if (!page.Find(oid, value)) {
        if (!form.blMissingEmpty) {
            LogOidFault(form, "GetParam", "Find key faild\n", 0);
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
        DRVLOG_AS(form.source, LOG_LEVEL_INFO, "RET_CAMAPI_KEY_NOT_FOUND\n");
    }
    return 0;
}

int SetOids(DeviceAPI& api, const OidForm& form, const OidMap& oids)
{
    kit::KeyValPage page = OidPage();
    const kit::ChangeList changes(oids.begin(), oids.end());
    return WriteOidChanges(api, form, page, changes);
}

int SetSensorMode(DeviceAPI& api, const std::string& mode)
{
    kit::KeyValPage page = OidPage("OidSB");
    return page.Write(api, kit::ChangeList{{"1.17.2.6", mode}});
}

int TestAccessPage(DeviceAPI& api)
{
    return kit::Get(api, "/accessset.html");
}

std::string FramePeriod(const std::string& fps)
{
    const int rate = TextToInt(fps);
    char text[32];
    snprintf(text, sizeof(text), "%.3f", rate > 0 ? 1.0 / rate : 1.0);
    return text;
}

std::string MotionSensitivityValue(int sensitivity)
{
    int value = 255 - static_cast<int>(sensitivity * 2.55);
    if (value < 1) {
        value = 1;
    }
    return std::to_string(value);
}

std::string MotionFractionValue(int percentage)
{
    const float fraction = percentage < 100 ? static_cast<float>(percentage) / 100 : 0.01f;
    std::ostringstream text;
    text << static_cast<double>(fraction);
    return text.str();
}

bool MotionParams(const std::map<int, std::string>& params, int& sensitivity, int& percentage)
{
    const auto s = params.find(1);
    const auto p = params.find(2);
    if (s == params.end() || p == params.end()) {
        return false;
    }
    sensitivity = TextToInt(s->second);
    percentage = TextToInt(p->second);
    return true;
}

bool IsMotionOn(DeviceAPI& api, const OidForm& form, int windows, const std::string& on)
{
    OidMap oids{{"1.3.19", ""}};
    for (int i = 1; i <= windows; ++i) {
        oids["1.11.1.7." + std::to_string(i)] = "";
    }
    OidEdit edit(api, form);
    if (edit.Read(oids) != 0 || oids["1.3.19"] != on) {
        return false;
    }
    for (int i = 1; i <= windows; ++i) {
        if (oids["1.11.1.7." + std::to_string(i)] == on) {
            return true;
        }
    }
    return false;
}

}  // namespace iqeye
