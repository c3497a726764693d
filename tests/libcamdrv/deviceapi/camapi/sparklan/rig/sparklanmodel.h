// A SparkLAN camera on the fake device: the parameter-tree model mounted in the camera's
// dialect. Tree names are the video form's fields without prefix ("VideoResolution");
// GET "/image.cgi" lists them as "name=value" lines, a POST of "/VIDEO.HTM?...&ConfigVideo=Save"
// (the query on the path) saves the fields it names (an unknown field changes nothing, is kept
// in Refused() and is answered 400), and a POST of "/pantiltcontrol.cgi?PanTiltSingleMove=<code>"
// is kept in Moves().
//
//   owtest::SparkLANModel cam(rig.dev);
//   cam.Load(rig.Fixture("sparklan/video.params"));
//   EXPECT_EQ("2", cam.Param("VideoResolution"));
#pragma once

#include <string>
#include <vector>

#include "paramtree.h"

namespace owtest {

class SparkLANModel : public ParamTreeModel {
public:
    explicit SparkLANModel(FakeDevice& dev);
    // The pan/tilt move codes received, in order.
    std::vector<std::string> Moves() const;

private:
    FakeReply VideoPage() const;
    FakeReply SaveVideo(const FakeRequest& req);

    std::vector<std::string> m_Moves;
};

}  // namespace owtest
