// Settings of the driver core that every vendor driver reads the same way: the factory
// account of each API's cameras (reported in capability files so that the recorder can offer
// it; never logged), and the host names of the public NTP services that capability reports offer
// beside the recorder itself.
#pragma once

#include <map>
#include <string>

#include "owexport.h"

struct VendorDefaultAccount {
    std::string user;
    std::string password;
};

// The factory account of the API's cameras; false (account untouched) for an API without one.
OW_EXPORT bool GetVendorDefaultAccount(const std::string& apiName, VendorDefaultAccount& account);
// Writes the account as "default_username" and "default_password" of a capability section; the
// section stays as it is for an API without one.
OW_EXPORT void PutVendorDefaultAccount(const std::string& apiName, std::map<std::string, std::string>& section);

// The public NTP hosts offered beside the recorder: index 0 "pool.ntp.org" and index 1
// "time.nist.gov" unless set otherwise (the ONVIF report offers both and probes with the first).
OW_EXPORT std::string GetPublicNtpHost(int index = 0);
// Sets a host for the whole library (an empty text restores the default; an index other than
// 1 sets the first).
OW_EXPORT void SetPublicNtpHost(const std::string& host, int index = 0);
