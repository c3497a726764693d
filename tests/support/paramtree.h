// The parameter-tree model of the fake device: a camera whose settings are a name->value tree
// behind a parameter CGI ("action=list&group=G" answers the group's lines, "action=update&K=V"
// changes existing names, "action=add&group=G&template=T" makes a numbered group from a
// template, "action=remove&group=G" deletes one). What differs between makers' CGIs is the
// dialect: the paths it is mounted at, the verbs, the prefix of listed names, the line form of
// a listing, the answers to an unknown group or name, and the templates. The AXIS dialect is
// one of them (owtest::ParamDialect::Axis(); owtest::VapixModel builds on it).
//
//   owtest::ParamDialect d = owtest::ParamDialect::Axis();
//   d.paths = {"/cgi-bin/admin/param.cgi"};
//   d.templates["Motion"] = {"Motion.M", {{"Name", ""}, {"Sensitivity", "50"}}};
//   owtest::ParamTreeModel cam(rig.dev, d);
//   cam.Load(rig.Fixture("maker/cam.params"));
//   ... driver calls ...
//   EXPECT_EQ("30", cam.Param("Image.I0.Stream.FPS"));
//   EXPECT_TRUE(cam.Refused().empty());
//
// Fixture lines: "root.A.B=value" adds a parameter; "def root.A.B int MIN MAX" gives it an
// integer definition; "def root.A.B enum V1=Nice 1|V2=Nice 2" an enumeration (nice value
// optional); "#" starts a note. A parameter without definition is a string.
//
// Names are found without regard to case and with or without the dialect's prefix. An update
// naming an unknown name changes nothing and is kept in Refused(); one that changes the tree is
// kept in Updates() as its pairs in query order.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fakedevice.h"

namespace owtest {

struct TreeParam {
    std::string name;   // "root.Image.I0.Stream.FPS"
    std::string value;
    std::string type;   // "string", "int", "enum"
    std::string min;
    std::string max;
    std::vector<std::pair<std::string, std::string>> entries;  // enum (value, nice value)
};

// A group template: the base of the numbered group's names (without prefix; "Motion.M" gives
// "Motion.M0", "Motion.M1", ...) and the parameters a new group gets before the request's own.
struct ParamTemplate {
    std::string base;
    std::vector<std::pair<std::string, std::string>> params;
};

struct ParamDialect {
    std::vector<std::string> paths;      // GET paths the CGI answers at
    std::string prefix = "root.";        // prefix of the tree's names ("" for none)
    std::string listVerb = "list";
    std::string updateVerb = "update";
    std::string addVerb = "add";
    std::string removeVerb = "remove";
    std::string lineEnd = "\n";          // end of a listed line
    // A listed group is a text prefix of the names ("Image.I0.Stream" lists
    // "Image.I0.Stream1.FPS"), not only a whole name part.
    bool groupByTextPrefix = false;
    bool quoteValues = false;            // listed as name="value"
    std::string updateOk = "OK\r\n";     // body of an accepted update
    // Body of a listing for a group without parameters (added once per unknown group).
    std::function<std::string(const std::string& group)> unknownGroup;
    // Body of an update refused for one unknown name (the bodies of all of them are joined).
    std::function<std::string(const std::string& name, const std::string& value)> unknownName;
    // An update naming an unknown name adds it (cameras that make a group by updating it)
    // instead of refusing.
    bool updateAddsNames = false;
    // Body of an unknown action.
    std::string unknownAction = "# Error: Unknown action\r\n";
    // Query names that are not parameters in an update or add ("action", "group", ...).
    std::set<std::string> controlKeys = {"action", "group", "template"};
    // Templates by the name the add request gives; with `addWithoutTemplate` an add without a
    // known template makes the group from the request's own names alone.
    std::map<std::string, ParamTemplate> templates;
    bool addWithoutTemplate = false;
    std::string addRefused = "# Error: Unknown group or template\r\n";
    // Reply of a successful add, from the new group's last name part ("M3").
    std::function<std::string(const std::string& instance)> addOk;

    // The AXIS parameter CGI: "/axis-cgi/admin/param.cgi" and "/axis-cgi/param.cgi", names
    // under "root.", "# Error: ..." answers, the "motion" template ("M<k> OK" on add).
    static ParamDialect Axis();
};

class ParamTreeModel {
public:
    ParamTreeModel(FakeDevice& dev, ParamDialect dialect);
    virtual ~ParamTreeModel() = default;
    ParamTreeModel(const ParamTreeModel&) = delete;
    ParamTreeModel& operator=(const ParamTreeModel&) = delete;

    // Adds the fixture's parameters and definitions to the tree.
    void Load(const std::string& fixture);
    void Set(const std::string& name, const std::string& value);
    void Remove(const std::string& name);
    // The value of a parameter ("" when absent), and whether it exists.
    std::string Param(const std::string& name) const;
    bool Has(const std::string& name) const;
    // The whole tree as "name=value" lines, in name order.
    std::string Tree() const;
    // A further action of the CGI (answered before the dialect's own verbs).
    void Verb(const std::string& action, FakeHandler handler);

    // The updates the camera accepted, each as its decoded name=value pairs; an add is
    // recorded as {"add", <group>} and a removal as {"remove", <group>}.
    std::vector<std::vector<std::pair<std::string, std::string>>> Updates() const;
    // The updates refused for an unknown name, each as its decoded pairs.
    std::vector<std::vector<std::pair<std::string, std::string>>> Refused() const;
    // Names of the tree under a group (prefix-less group or name), in name order.
    std::vector<std::string> Names(const std::string& group) const;

    // The CGI's group verbs (also reachable through the CGI).
    FakeReply AddGroup(const FakeRequest& req);
    FakeReply RemoveGroup(const FakeRequest& req);

    const ParamDialect& Dialect() const { return m_Dialect; }

protected:
    FakeReply ParamCgi(const FakeRequest& req);
    FakeReply Listing(const std::string& groups) const;
    FakeReply Update(const FakeRequest& req);
    // The tree's name for a name with or without the prefix, in any case; "" when unknown.
    std::string Canonical(const std::string& name) const;
    bool InGroup(const std::string& name, const std::string& group) const;
    // The name with the dialect's prefix.
    std::string Prefixed(const std::string& name) const;
    std::string Unprefixed(const std::string& name) const;

    FakeDevice& m_Dev;
    ParamDialect m_Dialect;
    mutable std::mutex m_Mutex;
    std::map<std::string, TreeParam> m_Tree;
    std::map<std::string, FakeHandler> m_Verbs;
    std::vector<std::vector<std::pair<std::string, std::string>>> m_Updates;
    std::vector<std::vector<std::pair<std::string, std::string>>> m_Refused;
};

}  // namespace owtest
