// Database steps of versions 2350 to 2765: the packadvance steps, then the packrevert steps, each
// with its table in stored order.
#include "migration/steptables.h"

namespace PackAdvance {

const UPD_LIST kSteps2350To2765[] = {
    {0, nullptr},
};

}  // namespace PackAdvance

namespace PackRevert {

const UPD_LIST kSteps2350To2765[] = {
    {0, nullptr},
};

}  // namespace PackRevert
