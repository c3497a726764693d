// packadvance: after an upgrade of the device pack, brings the recorder's system database and
// capability files forward from the version installed before.
//
//   packadvance <pre-upgrade-version>      database steps, then capability steps, newer than it
//   packadvance --updateCap <folder>       every capability step on the files of <folder>
//
// Exit status 0, -1 (255) when a step that ran failed, 1 for a wrong command line.
#pragma once

#include <string>

int PackAdvanceMain(int argc, char** argv);

namespace PackAdvance {

// The folder whose files the capability steps rewrite; empty: the steps fail.
extern std::string gstrRemoteCapDir;

// The value of a key of an ini-style file; "" when absent or unreadable.
std::string GetConfKeyValue(const std::string& strFilePath, const std::string& strKey);

int UpgradeOnvifConfForPtzContinuousMove();
int UpgradeOnvifConfForContinuousPtzSpeed();

}  // namespace PackAdvance
