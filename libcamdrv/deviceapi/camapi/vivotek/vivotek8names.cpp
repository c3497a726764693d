// Parameter names, the analytics configuration path and the stream numbers of the
// generation-8 cameras.
#include "deviceapi/camapi/vivotek/vivotek8api.h"

#include "utils/textint.h"

std::string Vivotek8API::GetChannelIdx() const
{
    const int32_t channel = TextToInt(m_Channel);
    return channel <= 0 ? "0" : std::to_string(channel - 1);
}

std::string Vivotek8API::GetParamPrefix(const std::string& base, int stmNo, bool withChannel) const
{
    std::string name = base;
    if (withChannel) {
        name += "_c" + GetChannelIdx();
    }
    if (stmNo >= 1) {
        name += "_s" + std::to_string(stmNo - 1);
    }
    return name;
}

std::string Vivotek8API::GetVcaConfigPath() const
{
    return m_DevCap.GetMultilensCnt() >= 2 ? "/VCA/c" + GetChannelIdx() + "/Config" : "/VCA/Config";
}

bool Vivotek8API::UpdateIfDiff(std::string& target, const std::string& value)
{
    if (target == value) {
        return false;
    }
    target = value;
    return true;
}

int Vivotek8API::GetRecStmNo(int vdoType, int wanted) const
{
    // Models whose recording must come from a fixed stream win over the recorder's choice.
    static const char* const kFixed[] = {"REC_FROM_STM1", "REC_FROM_STM2", "REC_FROM_STM3"};
    for (int i = 0; i < 3; ++i) {
        if (m_DevCap.IsApiSpecified(kFixed[i])) {
            return i + 1;
        }
    }
    if (wanted > 0) {
        return wanted;
    }
    const int def = m_DevCap.GetDefRecStm(vdoType);
    return def > 0 ? def : 1;
}

int Vivotek8API::GetLiveStmNo(int vdoType, int wanted) const
{
    static const char* const kFixed[] = {"LIVE_FROM_STM2", "LIVE_FROM_STM3", "LIVE_FROM_STM4"};
    for (int i = 0; i < 3; ++i) {
        if (m_DevCap.IsApiSpecified(kFixed[i])) {
            return i + 2;
        }
    }
    if (wanted > 0) {
        return wanted;
    }
    const int def = m_DevCap.GetDefLiveStm(vdoType);
    return def > 0 ? def : 2;
}
