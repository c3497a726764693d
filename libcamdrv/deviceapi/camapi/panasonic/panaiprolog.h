// The source path the i-PRO driver's log lines name, whichever of its files writes them.
#pragma once

inline constexpr const char* kPanaIProLogSource = "deviceapi/camapi/camapi-panasonic-ipro.cpp";

// The same for the second-generation i-PRO driver.
inline constexpr const char* kPanaIPro2LogSource = "deviceapi/camapi/camapi-panasonic-ipro2.cpp";
