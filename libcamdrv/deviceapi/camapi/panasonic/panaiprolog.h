// The source path the i-PRO driver's log lines name, whichever of its files writes them.
#pragma once

inline constexpr const char* kPanaIProLogSource = "deviceapi/camapi/camapi-panasonic-ipro.cpp";
