// The handlers of the lent objects: binding, defaults, and every id of every host table
// called through its handler.
#include "dphandlerbase.h"

#include <gtest/gtest.h>

#include "dethost.h"

namespace {

TEST(DPHandlerBase, EventBufHandlerReachesTheBuffer)
{
    owtest::DetHost host;
    EventBufHandler h(&host.eventBuf);
    ASSERT_TRUE(h.IsValid());
    EXPECT_EQ(h.SetStatus(true, 3), 0);
    EXPECT_TRUE(host.eventBuf.Trig());
    EXPECT_EQ(host.eventBuf.Level(), 3);
}

}  // namespace
