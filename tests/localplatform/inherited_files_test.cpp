// A stand-in started by a process holding many descriptors opened without close-on-exec (a test program late in
// its run, with libcurl's wake-up socket pairs of every thread that went online) starts all the same: its
// database server gets none of them.

#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <vector>

namespace korvel::test {
namespace {

TEST(InheritedFilesTest, AStandInStartsUnderAParentHoldingAThousandInheritableDescriptors) {
    std::vector<std::array<int, 2>> pairs;
    for (int i = 0; i < 500; ++i) {
        std::array<int, 2> pair{};
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair.data()), 0);
        pairs.push_back(pair);
    }
    {
        OwnedLocalPlatform owned({}, {});
        EXPECT_TRUE(owned.error().isEmpty()) << owned.error().toStdString();
        if (owned.error().isEmpty()) {
            localplatform::PgConnection db(owned.platform().databaseUrl.toStdString());
            EXPECT_EQ(db.exec("select 1").rows(), 1);
        }
    }
    for (const auto& [a, b] : pairs) {
        ::close(a);
        ::close(b);
    }
}

} // namespace
} // namespace korvel::test
