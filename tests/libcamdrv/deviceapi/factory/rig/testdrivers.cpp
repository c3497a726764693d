#include "testdrivers.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace facttest {

Stage& Stage::Get()
{
    static Stage s_Stage;
    return s_Stage;
}

void Stage::Reset()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_blGate = false;
    m_Scripts.clear();
    m_Tried.clear();
    live = 0;
    constructed = 0;
    ended = 0;
}

void Stage::SetScript(const std::string& name, const Script& s)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Scripts[name] = s;
}

Script Stage::ScriptOf(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Scripts.find(name);
    return it == m_Scripts.end() ? Script() : it->second;
}

void Stage::OpenGate()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_blGate = true;
    m_Cond.notify_all();
}

void Stage::WaitGate()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Cond.wait(lock, [this] { return m_blGate; });
}

std::vector<std::string> Stage::Tried()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Tried;
}

void Stage::NoteTried(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Tried.push_back(name);
}

TestDriver::TestDriver(const std::string& name, const DriverArgs& a, const std::string& form)
    : DeviceAPI(a.host, a.port, a.user, a.password, a.channel, true, a.blTls), m_Name(name), m_Form(form),
      m_blTls(a.blTls), m_blInitProfToken(a.blInitProfToken), m_CapApi(a.cap->GetAPIName())
{
    m_DevCap = *a.cap;
    ++Stage::Get().live;
    ++Stage::Get().constructed;
}

TestDriver::~TestDriver() { --Stage::Get().live; }

int TestDriver::TestConn()
{
    Stage& stage = Stage::Get();
    stage.NoteTried(m_Name);
    const Script s = stage.ScriptOf(m_Name);
    if (s.blWaitGate) {
        stage.WaitGate();
    }
    if (s.blThrow) {
        stage.NoteEnded();
        throw std::runtime_error("candidate failed: " + m_Name);
    }
    stage.NoteEnded();
    return s.testConn;
}

int TestDriver::GetCapability(std::list<std::map<std::string, std::string>>&)
{
    const Script s = Stage::Get().ScriptOf(m_Name);
    if (s.blOpenGate) {
        Stage::Get().OpenGate();
    }
    return s.getCap;
}

void TestDriver::SetAPIName(const std::string& name)
{
    m_Calls.push_back("SetAPIName:" + name);
    DeviceAPI::SetAPIName(name);
}

void TestDriver::SetVideoMode(const std::string& mode)
{
    m_Calls.push_back("SetVideoMode:" + mode);
    DeviceAPI::SetVideoMode(mode);
}

void TestDriver::SaveStmProfileParams(const STM_PROFILE& profile)
{
    m_Calls.push_back("SaveStmProfileParams");
    DeviceAPI::SaveStmProfileParams(profile);
}

int TestDriver::SetStmProfile(STM_PROFILE&) { return 77; }

namespace {

const char* const kTlsForm[] = {"dahua", "hikvisionv3", "axisv5", "bosch", "dlinknipcav3", "sunell"};

template <int I>
struct NameSlot {
    static std::string name;
    static std::string form;
    static DeviceAPI* Make(const DriverArgs& a, const ApiNameRegistry&) { return new TestDriver(name, a, form); }
};
template <int I>
std::string NameSlot<I>::name;
template <int I>
std::string NameSlot<I>::form;

template <int... I>
std::vector<DriverMaker> Slots(std::integer_sequence<int, I...>)
{
    return {&NameSlot<I>::Make...};
}
template <int... I>
void SetSlot(int i, const std::string& name, const std::string& form, std::integer_sequence<int, I...>)
{
    ((I == i ? (NameSlot<I>::name = name, NameSlot<I>::form = form, 0) : 0), ...);
}

constexpr int kSlots = 16;

}  // namespace

ApiNameRegistry MakeTestRegistry(const std::vector<std::string>& names, bool withProbes)
{
    const auto seq = std::make_integer_sequence<int, kSlots>();
    const std::vector<DriverMaker> makers = Slots(seq);
    std::vector<ApiNameRow> rows;
    static std::vector<std::string> s_Keep;  // row names must outlive the registry
    s_Keep.assign(names.begin(), names.end());
    for (size_t i = 0; i < names.size() && i < static_cast<size_t>(kSlots); ++i) {
        std::string form = "common";
        for (const char* t : kTlsForm) {
            if (names[i] == t) {
                form = "tls";
            }
        }
        if (names[i] == "onvif") {
            form = "onvif";
        }
        SetSlot(static_cast<int>(i), names[i], form, seq);
        rows.push_back({s_Keep[i].c_str(), makers[i]});
    }
    if (withProbes) {
        rows.push_back({"dlinkgeneric", &RunDLinkGenericProbe});
        rows.push_back({"general", &RunGeneralProbe});
    }
    std::sort(rows.begin(), rows.end(),
              [](const ApiNameRow& a, const ApiNameRow& b) { return std::string(a.name) < b.name; });
    return ApiNameRegistry(rows);
}

}  // namespace facttest
