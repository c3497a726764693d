#include "stmprofile.h"

STM_ELEMENT::STM_ELEMENT(int which, const STM_PROFILE& profile)
    : VdoType(profile.VdoType),
      StmType(profile.StmType),
      TvStandard(profile.TvStandard),
      MountType(profile.MountType),
      VideoMode(profile.VideoMode),
      Fov(profile.Fov),
      ExtraText(profile.ExtraText)
{
    const STM_SETTING* stm = nullptr;
    switch (which) {
    case 0: stm = &profile.RecStm; break;
    case 1: stm = &profile.LiveStm; break;
    case 2: stm = &profile.MobileStm; break;
    default: return;
    }
    StmNo = stm->StmNo;
    Cbr = stm->Cbr;
    AvgBitrate = stm->AvgBitrate;
    BitrateCtrl = stm->BitrateCtrl;
    SmartBitrateCtrl = stm->SmartBitrateCtrl;
    Reso = stm->Reso;
    Fps = stm->Fps;
    Quality = stm->Quality;
}
