// A first-generation (and third-generation) Y-cam camera on the fake device: "/form/getX" pages
// answering "NAME=value" lines and "/form/setX" pages taking names in the query. A page with a
// TYPE or WINDOW selector ("getStream?TYPE=2") is a form of its own.
//
// Fixture: "[Stream?TYPE=1]" starts a form, "NAME=value" lines follow; "#" starts a note.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class YcamFormModel {
public:
    YcamFormModel(FakeDevice& dev, const std::string& fixture);

    std::string Value(const std::string& form, const std::string& name) const;
    void Set(const std::string& form, const std::string& name, const std::string& value);
    // The set requests taken, each as its form and decoded pairs (selector included).
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> Sets() const;

private:
    FakeReply Serve(const FakeRequest& req);

    mutable std::mutex m_Mutex;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> m_Forms;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> m_Sets;
};

}  // namespace owtest
