// Named server presets of a parameter-tree camera (paramtree.h), as the cameras that keep them
// in "PTZ.PresetPos.P<i>.Pos" serve them: "/com/ptzconfig.cgi?setserverpresetname=N" stores
// N at the lowest free slot (or keeps its slot when N is stored already), "...?removeserverpresetname=N"
// clears N's slot, "/com/ptz.cgi?gotoserverpresetname=N" recalls. A slot's value is the name,
// "~" and the position with its home mark ("name~0,0,0:false"); listed through the tree.
#pragma once

#include <string>
#include <vector>

#include "paramtree.h"

namespace owtest {

class ServerPresets {
public:
    ServerPresets(FakeDevice& dev, ParamTreeModel& tree, int slots);

    // The name stored at a slot ("" for a free one).
    std::string Name(int slot) const;
    // The names recalled, in order.
    std::vector<std::string> Recalls() const;

private:
    FakeReply Config(const FakeRequest& req);
    std::string SlotKey(int slot) const;

    ParamTreeModel& m_Tree;
    int m_Slots;
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Recalls;
};

}  // namespace owtest
