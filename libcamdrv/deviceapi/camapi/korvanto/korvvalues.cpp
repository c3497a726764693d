// The own camera's vocabularies.
#include "deviceapi/camapi/korvanto/korvvalues.h"

namespace korv {

const kit::ValueMap kWhiteBalance{{1, "auto"}, {2, "manual"}};
const kit::ValueMap kExposure{{8, "manual"}, {9, "auto_deflicker_50hz"}, {10, "auto_deflicker_60hz"}, {4, "outdoor"}};
const kit::ValueMap kDayNight{{0, "auto"}, {1, "day"}, {2, "night"}, {3, "schedule"}};
const kit::ValueMap kNightType{{0, "hybrid"}, {1, "color"}, {2, "mono"}};
const kit::ValueMap kHybridEvents{{0x1, "md"}, {0x2, "ad"}, {0x4, "td"}, {0x8, "ai_pv"}, {0x10, "ai_intrusion"}};
const kit::ValueMap kDateFormat{{1, "YYYY/MM/DD"}, {2, "MM/DD/YYYY"}, {3, "DD/MM/YYYY"},
                                {4, "YY/MM/DD"},   {5, "MM/DD/YY"},   {6, "DD/MM/YY"}};
const kit::ValueMap kTimeFormat{{1, "12"}, {2, "24"}};
const kit::ValueMap kColor{{1, "white"}, {2, "black"}};
const kit::ValueMap kOsdPosition{{2, "left-top"}, {3, "right-top"}, {4, "left-bottom"}, {5, "right-bottom"}};
const kit::ValueMap kRotation{{0, "0"}, {1, "90"}, {2, "180"}, {3, "270"}};
const kit::ValueMap kAudioCodec{{2, "G711U"}};
const kit::ValueMap kCodec{{3, "H264"}, {6, "H265"}};
const kit::ValueMap kBitrateMode{{1, "vbr"}, {2, "mbr"}};
const kit::ValueMap kMount{{0, "ceiling"}, {1, "wall"}, {2, "floor"}};
const kit::ValueMap kEdgeEvents{{2, "md"},       {4, "di"},  {8, "ad"},       {16, "td"},
                                {32, "disconn"}, {64, "ai"}, {128, "qrcode"}};

}  // namespace korv
