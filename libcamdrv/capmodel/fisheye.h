// Fisheye lens families named by the "fisheye" value of a stream section.
#pragma once

#include <string>

// The fisheye type of a family name (exact, case-sensitive); 0 for none or an unknown name.
int Str2FisheyeType(const std::string& strName);
