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
    {"dahua", "admin", "qetul"},
    {"dlinknipcav3", "admin", ""},
    {"hikvisionv3", "admin", "52806"},
};

const char* const kDefaultNtpHosts[2] = {"pool.ntp.org", "time.nist.gov"};

std::mutex& NtpMutex()
{
    static std::mutex s_Mutex;
    return s_Mutex;
}

std::string& NtpHost(int index)
{
    static std::string s_Hosts[2] = {kDefaultNtpHosts[0], kDefaultNtpHosts[1]};
    return s_Hosts[index == 1 ? 1 : 0];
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

void PutVendorDefaultAccount(const std::string& apiName, std::map<std::string, std::string>& section)
{
    VendorDefaultAccount account;
    if (GetVendorDefaultAccount(apiName, account)) {
        section["default_username"] = account.user;
        section["default_password"] = account.password;
    }
}

std::string GetPublicNtpHost(int index)
{
    std::lock_guard<std::mutex> lock(NtpMutex());
    return NtpHost(index);
}

void SetPublicNtpHost(const std::string& host, int index)
{
    std::lock_guard<std::mutex> lock(NtpMutex());
    NtpHost(index) = host.empty() ? kDefaultNtpHosts[index == 1 ? 1 : 0] : host;
}
