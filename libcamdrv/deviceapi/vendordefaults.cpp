// The driver core's vendor defaults: one row per API name.
#include "deviceapi/vendordefaults.h"

#include <mutex>

namespace {

struct AccountRow {
    const char* api;
    const char* user;
    const char* password;
};

// The accounts the makers ship their cameras with.
const AccountRow kAccounts[] = {
    {"axisv5", "root", "vexo"},
    {"hikvisionv3", "admin", "52806"},
};

const char* const kDefaultNtpHost = "pool.ntp.org";

std::mutex& NtpMutex()
{
    static std::mutex s_Mutex;
    return s_Mutex;
}

std::string& NtpHost()
{
    static std::string s_Host = kDefaultNtpHost;
    return s_Host;
}

}  // namespace

bool GetVendorDefaultAccount(const std::string& apiName, VendorDefaultAccount& account)
{
    for (const AccountRow& row : kAccounts) {
        if (apiName == row.api) {
            account.user = row.user;
            account.password = row.password;
            return true;
        }
    }
    return false;
}

std::string GetPublicNtpHost()
{
    std::lock_guard<std::mutex> lock(NtpMutex());
    return NtpHost();
}

void SetPublicNtpHost(const std::string& host)
{
    std::lock_guard<std::mutex> lock(NtpMutex());
    NtpHost() = host.empty() ? kDefaultNtpHost : host;
}
