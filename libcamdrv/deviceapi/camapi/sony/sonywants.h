// The wanted values of one Sony settings edit with the change mark the older generations need:
// a value that counts as a change, and a value that goes to the camera only along with one
// (a camera holding the profile gets nothing written). Also the saving of a profile whose empty
// texts keep what the driver held.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "deviceapi/deviceapi.h"

namespace kit {
class ParamEdit;
}

namespace sony {

class MarkedWants {
public:
    explicit MarkedWants(kit::ParamEdit& edit) : m_Edit(edit) {}
    // A value that marks a change when it differs from the camera's.
    void Want(const std::string& key, const std::string& value);
    // A value written only when something else changed.
    void Along(const std::string& key, const std::string& value) { m_Along.emplace_back(key, value); }
    bool Changed() const { return m_blChanged; }
    // Writes the changed keys once (the values that go along when marked), then waits.
    int Commit(int waitSeconds);

private:
    kit::ParamEdit& m_Edit;
    bool m_blChanged = false;
    std::vector<std::pair<std::string, std::string>> m_Along;
};

// The profile with the recording and live resolution, frame-rate and quality texts that are
// empty taken from what the driver held.
STM_PROFILE KeptProfile(const STM_PROFILE& profile, const STM_SETTING& rec, const STM_SETTING& live);

// "/mjpeg", with "?speed=<fps>" when a frame rate is given.
std::string MjpegPath(const std::string& fps);

}  // namespace sony
