// The camera model of the detection set-up tests: the plain camera with every detection
// document of tests/fixtures/isapi/detect.isapi, for a driver with the capability keys.
#pragma once

#include "hikrig.h"

namespace hiktest {

struct DetRig : HikRig {
    explicit DetRig(Section cap = {}, const std::string& channel = "1") : HikRig("plain.isapi", WithApi(cap), channel)
    {
        cam.LoadFixture("isapi/detect.isapi");
    }
    // The quirk flags alone.
    static Section Flags(const std::string& flags) { return {{"api_specific", flags}}; }

private:
    static Section WithApi(Section cap)
    {
        cap["api"] = "hikvisionv3";
        return cap;
    }
};

}  // namespace hiktest
