#include "ycamv2model.h"

namespace owtest {

namespace {
ParamDialect Ycam2Dialect()
{
    ParamDialect d;
    d.paths = {"/cgi-bin/param.cgi"};
    d.prefix = "";
    d.lineEnd = ";\n";
    d.updateOk = "OK;\n";
    return d;
}
}  // namespace

Ycam2Model::Ycam2Model(FakeDevice& dev, const std::string& fixture) : ParamTreeModel(dev, Ycam2Dialect())
{
    Load(fixture);
    // A group lists every name that begins with it: "motion" lists "motion_0.x" too.
    Verb("list", [this](const FakeRequest& req) {
        const std::string group = req.Query("group");
        std::string out;
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const auto& kv : m_Tree) {
            if (kv.first.rfind(group, 0) == 0) {
                out += kv.first + "=" + kv.second.value + m_Dialect.lineEnd;
            }
        }
        return FakeReply::Ok(out, "text/plain");
    });
}

}  // namespace owtest
