// A VAPIX camera on the fake device: the parameter tree behind the parameter CGI (names with
// "root.", listed by group without regard to case, changed by updates, unknown names refused),
// the XML parameter definitions served from the same tree, JSON routes and XML pages by path,
// the restart CGI, and the SOAP web services at "/vapix/services" answered by operation.
//
//   owtest::DriverRig<AXISAPI_V5> rig(...);
//   owtest::VapixModel cam(rig.dev);
//   cam.Load(rig.Fixture("axis/singlelens.params"));
//   ... driver calls ...
//   EXPECT_EQ("30", cam.Param("root.Image.I0.MPEG.ZStrength"));
//
// Fixture lines: "root.A.B=value" adds a parameter; "def root.A.B int MIN MAX" gives it an
// integer definition; "def root.A.B enum V1=Nice 1|V2=Nice 2" an enumeration (nice value
// optional); "#" starts a note. A parameter without definition is a string.
#pragma once

#include <json/json.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fakedevice.h"

namespace owtest {

struct VapixParam {
    std::string name;   // "root.Image.I0.Stream.FPS"
    std::string value;
    std::string type;   // "string", "int", "enum"
    std::string min;
    std::string max;
    std::vector<std::pair<std::string, std::string>> entries;  // enum (value, nice value)
};

class VapixModel {
public:
    explicit VapixModel(FakeDevice& dev);

    // Adds the fixture's parameters and definitions to the tree.
    void Load(const std::string& fixture);
    void Set(const std::string& name, const std::string& value);
    void Remove(const std::string& name);
    // The value of a parameter ("" when absent), and whether it exists.
    std::string Param(const std::string& name) const;
    bool Has(const std::string& name) const;
    // The whole tree as "name=value" lines, in name order.
    std::string Tree() const;

    // A JSON route: `reply` for requests whose "method" is `method` (any other gets an error).
    void Json(const std::string& path, const std::string& method, const ::Json::Value& reply);
    // A GET page of the camera (XML lists of the zipstream and application CGIs).
    void Page(const std::string& path, const std::string& body, const std::string& type = "text/xml");
    // A SOAP operation of "/vapix/services" answered with this body element text.
    void Soap(const std::string& operation, const std::string& responseBody);

    int Restarts() const;
    // The updates the camera accepted, each as its decoded name=value pairs.
    std::vector<std::vector<std::pair<std::string, std::string>>> Updates() const;

    // The definition document of a group, as the camera serves it.
    std::string Definitions(const std::string& group) const;

private:
    FakeReply ParamCgi(const FakeRequest& req);
    FakeReply Listing(const std::string& groups) const;
    FakeReply Update(const FakeRequest& req);
    // The tree's name for a name with or without "root.", in any case; "" when unknown.
    std::string Canonical(const std::string& name) const;
    bool InGroup(const std::string& name, const std::string& group) const;

    FakeDevice& m_Dev;
    mutable std::mutex m_Mutex;
    std::map<std::string, VapixParam> m_Tree;
    std::map<std::string, std::map<std::string, ::Json::Value>> m_Json;
    std::map<std::string, std::string> m_Soap;
    std::vector<std::vector<std::pair<std::string, std::string>>> m_Updates;
    int m_Restarts = 0;
};

}  // namespace owtest
