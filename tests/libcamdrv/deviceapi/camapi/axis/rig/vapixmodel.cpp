// The VAPIX camera model: the AXIS dialect of the parameter tree, JSON and SOAP routes.
#include "vapixmodel.h"

#include <algorithm>
#include <sstream>

namespace owtest {

namespace {

// The local name of the first element of the SOAP body.
std::string SoapOperation(const std::string& body)
{
    size_t pos = body.find(":Body");
    if (pos == std::string::npos) {
        return "";
    }
    pos = body.find('<', body.find('>', pos));
    if (pos == std::string::npos) {
        return "";
    }
    const size_t end = body.find_first_of(" />", pos);
    std::string name = body.substr(pos + 1, end - pos - 1);
    const size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

}  // namespace

VapixModel::VapixModel(FakeDevice& dev) : ParamTreeModel(dev, ParamDialect::Axis())
{
    Verb("listdefinitions", [this](const FakeRequest& r) {
        return FakeReply::Ok(Definitions(r.Query("group")), "text/xml");
    });
    m_Dev.On("GET", "/axis-cgi/restart.cgi").Handle([this](const FakeRequest&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Restarts;
        return FakeReply::Ok("OK\r\n", "text/plain");
    });
    m_Dev.On("POST", "/vapix/services").Handle([this](const FakeRequest& r) {
        const std::string op = SoapOperation(r.body);
        std::string stored;
        if (SoapStore(op, r.body, stored)) {
            const std::string env = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
                                    "xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\"><SOAP-ENV:Body>" +
                                    stored + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
            return FakeReply::Status(stored.find(":Fault>") == std::string::npos ? 200 : 500, env)
                .Type("application/soap+xml");
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto it = m_Soap.find(op);
        const std::string head =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
            "xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\"><SOAP-ENV:Body>";
        if (it == m_Soap.end()) {
            return FakeReply::Status(500, head + "<SOAP-ENV:Fault><SOAP-ENV:Code><SOAP-ENV:Value>SOAP-ENV:Receiver"
                                              "</SOAP-ENV:Value></SOAP-ENV:Code></SOAP-ENV:Fault></SOAP-ENV:Body>"
                                              "</SOAP-ENV:Envelope>")
                .Type("application/soap+xml");
        }
        return FakeReply::Ok(head + it->second + "</SOAP-ENV:Body></SOAP-ENV:Envelope>", "application/soap+xml");
    });
}

void VapixModel::Json(const std::string& path, const std::string& method, const ::Json::Value& reply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const bool first = m_Json.find(path) == m_Json.end();
    m_Json[path][method] = reply;
    if (!first) {
        return;
    }
    m_Dev.On("POST", path).Handle([this, path](const FakeRequest& r) {
        ::Json::Value req;
        ::Json::Reader reader;
        std::lock_guard<std::mutex> inner(m_Mutex);
        if (!reader.parse(r.body, req) || !req.isObject()) {
            return FakeReply::Ok("{\"error\":{\"code\":4000,\"message\":\"Invalid JSON\"}}", "application/json");
        }
        const auto& methods = m_Json[path];
        const auto it = methods.find(req.get("method", "").asString());
        if (it == methods.end()) {
            return FakeReply::Ok("{\"error\":{\"code\":4002,\"message\":\"Method not supported\"}}",
                                 "application/json");
        }
        ::Json::FastWriter writer;
        return FakeReply::Ok(writer.write(it->second), "application/json");
    });
}

void VapixModel::Page(const std::string& path, const std::string& body, const std::string& type)
{
    m_Dev.On("GET", path).Reply(FakeReply::Ok(body, type));
}

void VapixModel::Soap(const std::string& operation, const std::string& responseBody)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Soap[operation] = responseBody;
}

int VapixModel::Restarts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Restarts;
}

}  // namespace owtest
