// The Dahua camera model: what the event detection and I/O tests look at over RPC2.
#include "dahuamodel.h"

namespace owtest {

std::vector<std::string> DahuaModel::RpcWrites() const
{
    std::vector<std::string> out;
    if (!m_Rpc) {
        return out;
    }
    for (const Json::Value& body : m_Rpc->Bodies()) {
        if (body.isObject() && body["method"] == "configManager.setConfig") {
            out.push_back(body["params"]["name"].asString());
        }
    }
    return out;
}

}  // namespace owtest
