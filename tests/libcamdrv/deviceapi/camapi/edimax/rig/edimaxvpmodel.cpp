#include "edimaxvpmodel.h"

namespace owtest {

namespace {
ParamDialect VpDialect()
{
    ParamDialect d;
    d.paths = {"/cgi/admin/param.cgi"};
    d.prefix = "";
    d.updateOk = "OK\n";
    return d;
}
}  // namespace

EdimaxVpModel::EdimaxVpModel(FakeDevice& dev, const std::string& fixture) : ParamTreeModel(dev, VpDialect())
{
    Load(fixture);
    Verb("update", [this](const FakeRequest& req) {
        FakeRequest named = req;
        const std::string group = req.Query("group");
        named.queryList.clear();
        for (const auto& kv : req.queryList) {
            const bool control = m_Dialect.controlKeys.count(kv.first) > 0;
            named.queryList.emplace_back(control ? kv.first : group + "." + kv.first, kv.second);
        }
        return Update(named);
    });
}

}  // namespace owtest
