// One parameter edit of a camera settings page: read the page once, say which values are
// wanted, write only the keys whose values differ in one request, then wait while the camera
// applies. Every failure is a RET_CAMAPI code of the request pipeline.
//
//   kit::ParamEdit edit(*this, kit::KeyValPage(kGet, kSet));
//   edit.Want("video1_fps", stm.Fps).Want(kStreamKeys, stm.StmNo, codec, reso, fps, quality);
//   return edit.Commit(kit::WaitAfterChange(m_DevCap.GetActivateTime()));
//
// A wanted key that the page lacks: by default the edit fails with RET_CAMAPI_KEY_NOT_FOUND
// (8) and writes nothing, since a camera that lacks a key mostly has another dialect;
// MissingKey::Skip leaves such keys out of the write, MissingKey::AsEmpty counts them as empty
// and writes them (the cameras that list only the keys that hold a value), MissingKey::Write
// writes them whatever the value, an empty one too (pages that add what they lack, such as
// kit::XmlPage::AddMissing, or that refuse the write).
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "deviceapi/kit/changelist.h"
#include "deviceapi/kit/parampage.h"
#include "deviceapi/kit/streamkeys.h"
#include "deviceapi/kit/waits.h"

namespace kit {

enum class MissingKey { Fail, Skip, AsEmpty, Write };

class ParamEdit {
public:
    template <typename Page, typename = std::enable_if_t<std::is_base_of<ParamPage, Page>::value>>
    ParamEdit(DeviceAPI& api, Page page) : ParamEdit(api, std::unique_ptr<ParamPage>(new Page(std::move(page))))
    {
    }
    ParamEdit(DeviceAPI& api, std::unique_ptr<ParamPage> page);
    ParamEdit(const ParamEdit&) = delete;
    ParamEdit& operator=(const ParamEdit&) = delete;

    ParamEdit& OnMissing(MissingKey policy)
    {
        m_Missing = policy;
        return *this;
    }

    // The wanted value of a key; a key wanted again keeps its place and takes the new value.
    ParamEdit& Want(const std::string& key, const std::string& value);
    // The values of one stream in the order of the keys; an empty value is not wanted.
    template <typename... Values>
    ParamEdit& Want(const StreamKeys& keys, int stmNo, const Values&... values)
    {
        const std::string texts[] = {std::string(values)...};
        return WantStream(keys, stmNo, texts, sizeof...(Values));
    }

    // Reads the page now (Commit and Current read it when it was not read).
    int Read();
    // Reads the page for these keys without wanting them (pages that ask by key), for a
    // setter that decides from the values read what it wants.
    int ReadKeys(const std::vector<std::string>& keys) { return ReadFor(keys); }
    // The current value of a key: 0, or RET_CAMAPI_KEY_NOT_FOUND when the page lacks it.
    int Current(const std::string& key, std::string& value);

    // Writes the changed keys once and then waits; nothing written and no wait when nothing
    // changed. The wanted values are used up; after a write, the next Commit reads the page
    // again.
    int Commit(const WaitAfterChange& wait = WaitAfterChange());
    // The keys and values the last Commit wrote.
    const ChangeList& Written() const { return m_Written; }

private:
    ParamEdit& WantStream(const StreamKeys& keys, int stmNo, const std::string* values, size_t count);
    std::vector<std::string> WantedKeys() const;
    int ReadFor(const std::vector<std::string>& keys);

    DeviceAPI& m_Api;
    std::unique_ptr<ParamPage> m_Page;
    MissingKey m_Missing = MissingKey::Fail;
    bool m_blRead = false;
    ChangeList m_Wants;
    ChangeList m_Written;
};

}  // namespace kit
