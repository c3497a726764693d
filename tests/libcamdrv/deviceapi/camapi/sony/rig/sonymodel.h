// A Sony camera on the fake device: the parameter-tree model mounted in Sony's CGI dialect.
// Tree names are "<inquiry group>.<name>" ("camera.ImageCodec1"); "/command/inquiry.cgi?inq=G"
// lists group G as "name=value" pairs joined by "&" on one line (unknown group: 404), and a
// command page "/command/<page>.cgi?N=V&..." (GET, or POST with the query on the path) changes every tree name whose last part is N (an
// unknown name changes nothing, is kept in Refused() and is answered 400). "capability-video"
// answers "Capable<target>=<min>,<max>" from the ranges the test gives.
//
//   owtest::SonyModel cam(rig.dev);
//   cam.Load(rig.Fixture("sony/gen7.params"));
//   EXPECT_EQ("h264", cam.Param("camera.ImageCodec1"));
#pragma once

#include <map>
#include <string>

#include "paramtree.h"

namespace owtest {

class SonyModel : public ParamTreeModel {
public:
    explicit SonyModel(FakeDevice& dev);

    // The range "capability-video" gives for a target ("BitRate1" -> "64,8000").
    void Range(const std::string& target, const std::string& range);
    // Every command page request, as its target, in order.
    std::vector<std::string> Commands() const;

private:
    FakeReply Inquiry(const FakeRequest& req);
    FakeReply Command(const FakeRequest& req);
    FakeReply Capability(const FakeRequest& req);

    std::map<std::string, std::string> m_Ranges;
    std::vector<std::string> m_Commands;
};

}  // namespace owtest
