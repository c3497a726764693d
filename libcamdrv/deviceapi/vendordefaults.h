// Settings of the driver core that every vendor driver reads the same way: the factory
// account of each API's cameras (reported in capability files so that the recorder can offer
// it; never logged), and the host name of the public NTP service that capability reports offer
// beside the recorder itself.
#pragma once

#include <string>

#include "owexport.h"

struct VendorDefaultAccount {
    std::string user;
    std::string password;
};

// The factory account of the API's cameras; false (account untouched) for an API without one.
OW_EXPORT bool GetVendorDefaultAccount(const std::string& apiName, VendorDefaultAccount& account);

// The public NTP host offered beside the recorder ("pool.ntp.org" unless set otherwise).
OW_EXPORT std::string GetPublicNtpHost();
// Sets the host for the whole library (an empty text restores the default).
OW_EXPORT void SetPublicNtpHost(const std::string& host);
