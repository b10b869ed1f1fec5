#include "app/core/utils/subscription.h"

#include <gtest/gtest.h>

namespace korvel::core {
namespace {

TEST(SubscriptionTest, CancelsOnceWhenDestroyedResetOrReplaced) {
    int cancelaciones = 0;
    {
        Subscription subscription([&] { ++cancelaciones; });
        EXPECT_TRUE(subscription.isActive());
        Subscription movida = std::move(subscription);
        EXPECT_FALSE(subscription.isActive()); // NOLINT(bugprone-use-after-move): a moved-from handle is empty
        EXPECT_EQ(cancelaciones, 0);
    }
    EXPECT_EQ(cancelaciones, 1);

    Subscription otra([&] { ++cancelaciones; });
    otra = Subscription([&] { cancelaciones += 10; });
    EXPECT_EQ(cancelaciones, 2);
    otra.reset();
    otra.reset();
    EXPECT_EQ(cancelaciones, 12);
    EXPECT_FALSE(Subscription().isActive());
}

} // namespace
} // namespace korvel::core
