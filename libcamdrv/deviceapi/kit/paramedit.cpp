// The read-compare-write-wait of one settings page.
#include "deviceapi/kit/paramedit.h"

#include "deviceapi/kit/drvlog.h"
#include "deviceapi/retcamapi.h"

namespace kit {

ParamEdit::ParamEdit(DeviceAPI& api, std::unique_ptr<ParamPage> page) : m_Api(api), m_Page(std::move(page)) {}

ParamEdit& ParamEdit::Want(const std::string& key, const std::string& value)
{
    for (auto& kv : m_Wants) {
        if (kv.first == key) {
            kv.second = value;
            return *this;
        }
    }
    m_Wants.emplace_back(key, value);
    return *this;
}

ParamEdit& ParamEdit::WantStream(const StreamKeys& keys, int stmNo, const std::string* values, size_t count)
{
    for (size_t i = 0; i < count && i < keys.Count(); ++i) {
        if (!values[i].empty()) {
            Want(keys.Key(i, stmNo), values[i]);
        }
    }
    return *this;
}

std::vector<std::string> ParamEdit::WantedKeys() const
{
    std::vector<std::string> keys;
    for (const auto& kv : m_Wants) {
        keys.push_back(kv.first);
    }
    return keys;
}

int ParamEdit::Read()
{
    return ReadFor(WantedKeys());
}

int ParamEdit::ReadFor(const std::vector<std::string>& keys)
{
    const int ret = m_Page->Read(m_Api, keys);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to read the settings page. [%d]\n", ret);
        return ret;
    }
    m_blRead = true;
    return 0;
}

int ParamEdit::Current(const std::string& key, std::string& value)
{
    if (!m_blRead) {
        std::vector<std::string> keys = WantedKeys();
        keys.push_back(key);
        const int ret = ReadFor(keys);
        if (ret != 0) {
            return ret;
        }
    }
    return m_Page->Find(key, value) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int ParamEdit::Commit(const WaitAfterChange& wait)
{
    m_Written.clear();
    ChangeList wants;
    wants.swap(m_Wants);
    if (wants.empty()) {
        return 0;
    }
    std::vector<std::string> keys;
    for (const auto& kv : wants) {
        keys.push_back(kv.first);
    }
    const int readRet = m_blRead ? 0 : ReadFor(keys);
    if (readRet != 0) {
        return readRet;
    }
    ChangeList changes;
    for (const auto& kv : wants) {
        std::string current;
        if (!m_Page->Find(kv.first, current)) {
            if (m_Missing == MissingKey::Fail) {
                DRVLOG(LOG_LEVEL_INFO, "[%s] not found on the settings page.\n", kv.first.c_str());
                return RET_CAMAPI_KEY_NOT_FOUND;
            }
            if (m_Missing == MissingKey::Skip) {
                DRVLOG(LOG_LEVEL_DEBUG, "[%s] not found on the settings page: left out.\n", kv.first.c_str());
                continue;
            }
            if (m_Missing == MissingKey::Write) {
                changes.emplace_back(kv.first, kv.second);
                continue;
            }
            current.clear();
        }
        SetIfUnequal(changes, kv.first, current, kv.second);
    }
    if (changes.empty()) {
        return 0;
    }
    const int ret = m_Page->Write(m_Api, changes);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to write the settings page. [%d]\n", ret);
        return ret;
    }
    m_Written = changes;
    m_blRead = false;  // the page changed: a later commit of this edit reads it again
    wait();
    return 0;
}

}  // namespace kit
