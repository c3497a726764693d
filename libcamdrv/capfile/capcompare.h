// Comparison of two capability files, line by line.
#pragma once

#include <string>

#include "owexport.h"

// 0 when both files hold the same lines (a missing line feed after the last line does not
// count), 1 when they differ or either cannot be read.
OW_EXPORT int CheckCapDiff(std::string& strFirstPath, std::string& strSecondPath);
