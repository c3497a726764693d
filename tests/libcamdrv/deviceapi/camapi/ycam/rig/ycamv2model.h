// A second-generation Y-cam camera on the fake device: the parameter tree behind
// "/cgi-bin/param.cgi", listed as "name=value;" entries, updated by full names.
#pragma once

#include <string>

#include "paramtree.h"

namespace owtest {

class Ycam2Model : public ParamTreeModel {
public:
    Ycam2Model(FakeDevice& dev, const std::string& fixture);
};

}  // namespace owtest
