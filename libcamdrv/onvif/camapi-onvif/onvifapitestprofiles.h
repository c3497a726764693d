// The test profiles that a probe of the ONVIF driver creates on a camera (the connection test,
// the capacity and encoder tests of the capability report), deleted again on every way out:
// every profile this run created, only those, each deletion tried even after a failed one.
//
//   OnvifTestProfiles tests(*this, [](const std::string& tok, int ret) { ...log... });
//   OVF_MED_PROFILE prof;
//   if (tests.Create("KorvTestProfile", prof) != 0) ...
//   ...
//   int ret = tests.DeleteAll();   // the first failed deletion, 0 when all went
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "deviceapi/kit/changeguard.h"
#include "onvif/camapi-onvif/onvifapi.h"

class OnvifTestProfiles {
public:
    // Called for each failed deletion with the profile token and the service result.
    using FailLog = std::function<void(const std::string& token, int ret)>;

    OnvifTestProfiles(ONVIFAPI& api, FailLog onFail);

    // CreateProfile through the Media fallback; a new profile with a token is deleted later.
    int Create(const std::string& name, OVF_MED_PROFILE& profile);
    // A test profile that an earlier run left on the camera, deleted with the others.
    void Adopt(const std::string& token);
    // Deletes the profiles now, in the order they were made; the first failure, else 0.
    int DeleteAll() { return m_Guard.Undo(); }
    // Profiles waiting for their deletion.
    size_t Count() const { return m_Count; }

private:
    ONVIFAPI& m_Api;
    FailLog m_OnFail;
    size_t m_Count = 0;
    kit::CameraChangeGuard m_Guard{kit::CameraChangeGuard::Order::OldestFirst};
};
