// The edge-storage keys a capability report gets from the kit.
#include <gtest/gtest.h>

#include "deviceapi/kit/capsection.h"
#include "deviceapi/kit/edgestoragecap.h"

namespace {

TEST(EdgeStorageCap, PutsEveryKeyAndKeepsTheOthers)
{
    kit::CapSection basic{{"motion", "h264"}, {"edge_storage_pre_rec", "old"}};
    kit::PutEdgeStorageCap(basic, "continuous,motion", "motion", {"0,5,10", "5,10,30"});
    const kit::CapSection expected{
        {"motion", "h264"},
        {"edge_storage_trig_time_inc", "15"},
        {"edge_storage_trig_mode", "continuous,motion"},
        {"default_edge_storage_trig_mode", "motion"},
        {"edge_storage_clip_len", "5,10,20,30,40,50,60"},
        {"default_edge_storage_clip_len", "30"},
        {"edge_storage_pre_rec", "0,5,10"},
        {"default_edge_storage_pre_rec", "5"},
        {"edge_storage_post_rec", "5,10,30"},
        {"default_edge_storage_post_rec", "5"},
        {"edge_storage_download_type", "streaming"},
    };
    EXPECT_EQ(expected, basic);
}

}  // namespace
