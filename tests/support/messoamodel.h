// The Messoa cameras of the tests: the kit's parameter tree mounted as the Messoa parameter CGI.
// A group is read with "/cgi-bin/admin/param.cgi?type=Get&group=G" and answered as ini text
// ("[Section]" headers, "Key=Value" lines); names are written with
// "/cgi-bin/admin/param.cgi?type=T&Image.Group.Key=V&..." (write names differ from the names a
// read lists, so each write name is an alias of a tree name). "/cgi-bin/admin/getModel.cgi"
// answers the model text.
//
//   owtest::MessoaModel cam(rig.dev);
//   cam.Load(rig.Fixture("messoa/family1.ini"));
//   ... driver calls ...
//   EXPECT_EQ("3", cam.Param("Compression.Compression.Resolution"));
//
// Tree names are "Group.Section.Key" ("Alarm.MotionDetection.Mode"); a group lists its sections
// in the order the fixture first names them. Fixture lines, besides those of the parameter tree:
// "alias WRITE-NAME TREE-NAME" ("alias Image.Compression.Rate Compression.Compression.Rate");
// "alias WRITE-NAME@TYPE TREE-NAME" holds for writes of that type word only (the type picks the
// section: "alias Image.Alarm.Mode@AlarmType Alarm.AlarmType.Mode") and goes before the plain
// alias; "model TEXT" sets the getModel reply. An accepted write is kept in Updates() as its decoded
// pairs, "type" first; a write naming an unknown write name changes nothing and is kept in
// Refused().
#pragma once

#include <map>
#include <string>
#include <vector>

#include "paramtree.h"

namespace owtest {

class MessoaModel : public ParamTreeModel {
public:
    explicit MessoaModel(FakeDevice& dev);

    void Load(const std::string& fixture);
    // A write name ("NAME" or "NAME@TYPE") and the tree name it changes.
    void Alias(const std::string& writeName, const std::string& treeName);
    // The reply of "/cgi-bin/admin/getModel.cgi".
    void SetModel(const std::string& text);
    // A group's listing as the camera sends it.
    std::string Group(const std::string& group) const;

private:
    FakeReply MessoaParamCgi(const FakeRequest& req);

    std::map<std::string, std::vector<std::string>> m_MsSections;  // group -> sections in order
    std::map<std::string, std::string> m_MsAliases;                 // lower-case write name -> tree name
    std::string m_MsModel;
};

}  // namespace owtest
