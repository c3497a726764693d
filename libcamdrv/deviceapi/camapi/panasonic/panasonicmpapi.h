// The nph driver of one Panasonic firmware generation ("panasonicmp").
#pragma once

#include <string>

#include "deviceapi/camapi/panasonic/pananphapi.h"

class PanaMPAPI : public PanaNphAPI {
public:
    PanaMPAPI(const std::string& host, int port, const std::string& user, const std::string& password,
       const std::string& channel, const DeviceCap& cap);
};
