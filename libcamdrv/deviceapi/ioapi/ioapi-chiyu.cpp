// CHIYU_IO: connection test, relays and their states, the firmware version.
#include "deviceapi/ioapi/ioapi-chiyu.h"

#include <vector>

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"

OW_DRIVER(chiyuio, CHIYU_IO, NewCommonForm);

namespace {

// The module's pages are read whole: a label or field beyond any fixed size would be lost.
kit::RequestOptions ChiyuPageOptions()
{
    return kit::RequestOptions().Timeout(10).CredFirst(true).WholeReply();
}

}  // namespace

CHIYU_IO::CHIYU_IO(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

CHIYU_IO::~CHIYU_IO() = default;

int CHIYU_IO::GetIOStatusPage(std::string& page)
{
    return kit::Get(*this, "/iostatus.htm", page, ChiyuPageOptions());
}

int CHIYU_IO::TestConn()
{
    std::string page;
    return GetIOStatusPage(page);
}

int CHIYU_IO::TriggerDO(int index, bool blOn)
{
    const std::string page = std::string("/") + (blOn ? "set" : "clear") + "_relay_" + std::to_string(index + 1) + ".php";
    return kit::Get(*this, page, kit::RequestOptions().Timeout(10).CredFirst(true));
}

int CHIYU_IO::ParseIOStatus(int kind, const std::string& page, std::map<int, int>& states)
{
    if (kind != 0 && kind != 1) {
        return 0;
    }
    const int inputs = m_DevCap.GetDICnt();
    const int count = kind == 0 ? inputs : m_DevCap.GetDOCnt();
    size_t pos = 0;
    for (int n = 1; n <= count; ++n) {
        const std::string label = std::string(kind == 0 ? "IN " : "OUT ") + std::to_string(n) + " :";
        const size_t at = page.find(label, pos);
        if (at == std::string::npos) {
            return RET_CAMAPI_RESPONSE_ERROR;
        }
        // An input's value follows its label; a relay's is the text of the element after it.
        size_t start = at + label.size();
        if (kind == 1) {
            const size_t gt = page.find('>', at);
            if (gt == std::string::npos) {
                return RET_CAMAPI_RESPONSE_ERROR;
            }
            start = gt + 1;
        }
        pos = start;
        const size_t lt = page.find('<', start);
        if (lt == std::string::npos) {
            return RET_CAMAPI_RESPONSE_ERROR;
        }
        const int index = kind == 0 ? n - 1 : inputs + n - 1;
        states[index] = page.compare(start, lt - start, "SHORT") == 0 ? 1 : 0;
    }
    return 0;
}

int CHIYU_IO::GetDOCurrentState(std::map<int, int>& states)
{
    std::string page;
    int ret = GetIOStatusPage(page);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to get IO status [%d].\n", ret);
        return ret;
    }
    ret = ParseIOStatus(1, page, states);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to parse IO status [%d].\n", ret);
    }
    return ret;
}

void CHIYU_IO::GetFirmwareVersion()
{
    std::string page;
    if (kit::Get(*this, "/Status.htm", page, ChiyuPageOptions()) != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to Get Firmware Version.\n");
        return;
    }
    m_blFwRead = true;
    StringToLowerCase(page);
    const size_t word = page.find("firmware");
    if (word == std::string::npos) {
        DRVLOG(LOG_LEVEL_DEBUG, "Failed to find \"firmware.\"\n");
        return;
    }
    const size_t font = page.find("<font", word + 1);
    if (font == std::string::npos) {
        DRVLOG(LOG_LEVEL_DEBUG, "Failed to find \"<font\"\n");
        return;
    }
    const size_t gt = page.find('>', font + 1);
    if (gt == std::string::npos) {
        DRVLOG(LOG_LEVEL_DEBUG, "Failed to find \">\"\n");
        return;
    }
    const size_t end = page.find("</font>", gt + 1);
    if (end == std::string::npos) {
        DRVLOG(LOG_LEVEL_DEBUG, "Failed to find \"</font>\"\n");
        return;
    }
    m_strFwVersion = String2StrVector(page.substr(gt + 1, end - gt - 1), ",").front();
}

bool CHIYU_IO::IsFirmwareGreaterOrEqual(const std::string& version)
{
    if (!m_blFwRead) {
        GetFirmwareVersion();
    }
    const std::vector<int> mine = String2IntVector(m_strFwVersion, ".");
    const std::vector<int> asked = String2IntVector(version, ".");
    if (mine.size() < 3 || asked.size() < 3) {
        return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (mine[i] != asked[i]) {
            return mine[i] > asked[i];
        }
    }
    return true;
}
