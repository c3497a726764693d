// The Zavio camera of the tests: the parameter-tree model mounted at the Zavio parameter CGI
// ("/cgi-bin/admin/param" lists and updates "root." names; "/cgi-bin/operator/param" adds a
// numbered group from the "Motion" or "PresetPos" template) with the operator pages beside it:
// "/cgi-bin/operator/ptzset" (moves, zoom, home, centring on a point, recall of a named
// preset) and "/cgi-bin/operator/ptzconfig" (storing the current position under a name in the
// newest empty preset slot; removing presets by name, several in one request).
//
//   owtest::ZavioModel cam(rig.dev);
//   cam.Load(rig.Fixture("zavio/mega.params"));
//   ... driver calls ...
//   EXPECT_EQ((std::vector<std::string>{"move=left", "move=stop"}), cam.PtzMoves());
//   EXPECT_EQ("korv1", cam.Param("PTZ.PresetPos.P1.Label"));
//
// Motion windows grow by an add ("Motion.M0", "Motion.M1", ...; the request's "Motion.M.Name"
// and alike fill the new window); the inputs ("Input.I0...") and "Motion.MaxCnt" come from the
// fixture like every other parameter.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "paramtree.h"

namespace owtest {

class ZavioModel : public ParamTreeModel {
public:
    // The Zavio dialect: both CGI paths, names under "root.", "\n" line ends, the templates
    // "Motion" (base "Motion.M") and "PresetPos" (base "PTZ.PresetPos.P", an empty label).
    static ParamDialect Dialect();

    explicit ZavioModel(FakeDevice& dev);
    ZavioModel(FakeDevice& dev, ParamDialect dialect);

    // The decoded queries of the ptzset page ("move=left", "zoom=1",
    // "gotoserverpresetname=korv1", "center=615,148&imagewidth=640&imageheight=480&move=repeat").
    std::vector<std::string> PtzMoves() const;
    // The preset names recalled, stored and removed, decoded, in request order.
    std::vector<std::string> Recalled() const;
    std::vector<std::string> Stored() const;
    std::vector<std::string> Removed() const;
    // The labels of the preset slots, by slot number ("" for an empty slot).
    std::vector<std::string> PresetLabels() const;
    // Answers further ptzset and ptzconfig requests with the body given (default "").
    void PtzBody(const std::string& body);

private:
    FakeReply PtzSet(const FakeRequest& req);
    FakeReply PtzConfig(const FakeRequest& req);
    void MountOperatorPages();

    mutable std::mutex m_PtzMutex;
    std::vector<std::string> m_PtzMoves;
    std::vector<std::string> m_Recalled;
    std::vector<std::string> m_Stored;
    std::vector<std::string> m_Removed;
    std::string m_PtzBody;
};

}  // namespace owtest
