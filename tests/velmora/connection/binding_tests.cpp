// Run-time binding of the SimConnect client library (Windows): a missing
// library or operation binds nothing.
#include <gtest/gtest.h>

#include "platform/simconnect/simconnect.h"

namespace {

#if defined(_WIN32)
TEST(SimConnectBinding, BindsOnlyALibraryWithAllFiveOperations) {
    simconnect_operations operations{};
    EXPECT_FALSE(bind_simconnect_library("NoSuchSimConnect.dll", &operations));
    EXPECT_EQ(operations.open, nullptr);
    EXPECT_FALSE(bind_simconnect_library("kernel32.dll", &operations));
    EXPECT_EQ(operations.open, nullptr);
    ASSERT_TRUE(bind_simconnect(&operations));
    EXPECT_NE(operations.open, nullptr);
    EXPECT_NE(operations.close, nullptr);
    release_simconnect();
}
#endif

}  // namespace
