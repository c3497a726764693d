// Database steps of versions 2795 to 5714: the packadvance steps, then the packrevert steps, each
// with its table in stored order.
#include "migration/steptables.h"

namespace PackAdvance {

const UPD_LIST kSteps2795To5714[] = {
    {0, nullptr},
};

}  // namespace PackAdvance

namespace PackRevert {

const UPD_LIST kSteps2795To5714[] = {
    {0, nullptr},
};

}  // namespace PackRevert
