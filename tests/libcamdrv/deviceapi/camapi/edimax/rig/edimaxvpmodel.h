// An Edimax VP camera on the fake device: the parameter tree behind "/cgi/admin/param.cgi",
// whose update names the parameters of one group without the group ("action=update&
// group=Image.H264&Resolution=5").
#pragma once

#include <string>

#include "paramtree.h"

namespace owtest {

class EdimaxVpModel : public ParamTreeModel {
public:
    EdimaxVpModel(FakeDevice& dev, const std::string& fixture);
};

}  // namespace owtest
