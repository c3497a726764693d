// The nph driver of one Panasonic firmware generation ("panasonicfw4").
#pragma once

#include <string>

#include "deviceapi/camapi/panasonic/pananphapi.h"

class PanaFw4API : public PanaNphAPI {
public:
    PanaFw4API(const std::string& host, int port, const std::string& user, const std::string& password,
       const std::string& channel, const DeviceCap& cap);
};
