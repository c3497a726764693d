// CHIYU_IO port settings: the I/O port form ("io_port.htm"), the inputs' normal states and the
// inputs' active states.
#include <string>
#include <vector>

#include "deviceapi/ioapi/ioapi-chiyu.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"

namespace {

const char* const kChiyuFormPrefix = "document.FORM_IOPORT.";

// The form's fields of input index i, and how much framing each value carries on the page
// (characters before, characters after): a value ends in ";", a normal value is quoted too.
struct ChiyuField {
    std::string name;
    size_t front;
    size_t back;
};

std::string ChiyuInName(int i) { return kChiyuFormPrefix + std::string("in") + std::to_string(i + 1) + "_normal.value"; }
std::string ChiyuOutName(int i) { return kChiyuFormPrefix + std::string("out") + std::to_string(i + 1) + "_normal.value"; }
std::string ChiyuIndexed(const char* field, int i)
{
    return kChiyuFormPrefix + std::string(field) + "[" + std::to_string(i) + "].value";
}

std::vector<ChiyuField> ChiyuFieldsOf(int i)
{
    return {{ChiyuIndexed("latch1", i), 0, 1},
            {ChiyuIndexed("dout", i), 0, 1},
            {ChiyuIndexed("latch_in", i), 0, 1},
            {ChiyuInName(i), 1, 2},
            {ChiyuOutName(i), 1, 2}};
}

std::string ChiyuValue(const std::map<std::string, std::string>& fields, const std::string& name)
{
    const auto it = fields.find(name);
    return it == fields.end() ? "" : it->second;
}

}  // namespace

int CHIYU_IO::GetIOPortSettings(std::map<std::string, std::string>& fields)
{
    const int inputs = m_DevCap.GetDICnt();
    if (inputs <= 0) {
        return 0;
    }
    std::string page;
    const int ret = kit::Get(*this, "/io_port.htm", page, kit::RequestOptions().Timeout(10).CredFirst(true).WholeReply());
    if (ret != 0) {
        return ret;
    }
    for (int i = 0; i < inputs; ++i) {
        for (const ChiyuField& f : ChiyuFieldsOf(i)) {
            std::string value;
            if (FindKeyVal(page, f.name, value, "=", "\n", false) != 0) {
                DRVLOG(LOG_LEVEL_INFO, "[%s] not found.\n", f.name.c_str());
                value.clear();
            }
            // A value too short for its framing (or a field the page lacks) stays empty.
            fields[f.name] = value.size() >= f.front + f.back ? value.substr(f.front, value.size() - f.front - f.back)
                                                              : std::string();
        }
    }
    return 0;
}

int CHIYU_IO::GetIOSetting(std::map<int, std::pair<int, int>>& settings)
{
    std::map<std::string, std::string> fields;
    const int ret = GetIOPortSettings(fields);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to Get IO Port settings. [%d]\n", ret);
        return ret;
    }
    const int inputs = m_DevCap.GetDICnt();
    const int ports = inputs + m_DevCap.GetDOCnt();
    for (int i = 0; i < ports; ++i) {
        if (i < inputs) {
            settings[i] = {0, ChiyuValue(fields, ChiyuInName(i)) == "0" ? 1 : 0};
        } else {
            settings[i] = {1, 0};
        }
    }
    return 0;
}

int CHIYU_IO::SetIOSetting(const std::map<int, std::pair<int, int>>& settings)
{
    const int inputs = m_DevCap.GetDICnt();
    for (const auto& kv : settings) {
        if (kv.second.first == 0 && (kv.first < 0 || kv.first >= inputs)) {
            DRVLOG(LOG_LEVEL_INFO, "No input [%d].\n", kv.first);
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    // From 1.18.03 on the form has no output normal states.
    const bool blNoOutNormal = IsFirmwareGreaterOrEqual("1.18.03");
    std::map<std::string, std::string> fields;
    int ret = GetIOPortSettings(fields);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to Get IO Port settings. [%d]\n", ret);
        return ret;
    }
    bool blChanged = false;
    for (const auto& kv : settings) {
        if (kv.second.first != 0) {
            continue;
        }
        const std::string wanted = kv.second.second == 1 ? "0" : "1";
        std::string& value = fields[ChiyuInName(kv.first)];
        if (value != wanted) {
            value = wanted;
            blChanged = true;
        }
    }
    if (!blChanged) {
        return 0;
    }
    // The whole form goes back: a field the page did not give would be cleared on the module.
    for (int i = 0; i < inputs; ++i) {
        for (const ChiyuField& f : ChiyuFieldsOf(i)) {
            if (f.name.find("out") != std::string::npos && blNoOutNormal) {
                continue;
            }
            if (ChiyuValue(fields, f.name).empty()) {
                DRVLOG(LOG_LEVEL_NOTICE, "The I/O port form lacks [%s].\n", f.name.c_str());
                return RET_CAMAPI_RESPONSE_ERROR;
            }
        }
    }
    kit::QueryBuilder q;
    q.Add("redirect", "io_port.htm").Add("failure", "fail.htm").Add("type", "ioport_apply");
    for (int i = 0; i < inputs; ++i) {
        q.Add("in" + std::to_string(i + 1) + "_normal", ChiyuValue(fields, ChiyuInName(i)));
        if (!blNoOutNormal) {
            q.Add("out" + std::to_string(i + 1) + "_normal", ChiyuValue(fields, ChiyuOutName(i)));
        }
        q.Add("latch_in", ChiyuValue(fields, ChiyuIndexed("latch_in", i)));
        q.Add("dout", ChiyuValue(fields, ChiyuIndexed("dout", i)));
        q.Add("latch1", ChiyuValue(fields, ChiyuIndexed("latch1", i)));
    }
    q.Add("B_apply", "APPLY");
    ret = kit::Get(*this, q.AppendTo("/man.cgi"), kit::RequestOptions().Timeout(10).CredFirst(true));
    // The module answers the form with a redirect to its page: that is its success.
    if (ret != 0 && ret != RET_CAMAPI_RESPONSE_ERROR) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to set IO module. [%d]\n", ret);
        return ret;
    }
    return 0;
}

int CHIYU_IO::GetDIActiveState(std::map<int, int>& states)
{
    std::map<std::string, std::string> fields;
    int ret = GetIOPortSettings(fields);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to Get IO Port settings. [%d]\n", ret);
        return ret;
    }
    std::string page;
    ret = GetIOStatusPage(page);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to get IO status [%d].\n", ret);
        return ret;
    }
    std::map<int, int> shorted;
    ret = ParseIOStatus(0, page, shorted);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to parse IO status [%d].\n", ret);
        return ret;
    }
    // Active while the input differs from its normal state; a normal value that is neither "0"
    // nor "1" always reads active.
    for (auto& kv : states) {
        const auto it = shorted.find(kv.first);
        const int status = it == shorted.end() ? 0 : it->second;
        kv.second = (status == 1 ? "0" : "1") != ChiyuValue(fields, ChiyuInName(kv.first)) ? 1 : 0;
    }
    return 0;
}
