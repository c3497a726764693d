// The nph driver of one Panasonic firmware generation ("panasonicfw3").
#pragma once

#include <string>

#include "deviceapi/camapi/panasonic/pananphapi.h"

class PanaFw3API : public PanaNphAPI {
public:
    PanaFw3API(const std::string& host, int port, const std::string& user, const std::string& password,
       const std::string& channel, const DeviceCap& cap);
};
