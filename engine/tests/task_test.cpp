#include "task.h"

#include <gtest/gtest.h>

namespace ledrin {
namespace {
Task<int> one() { co_return 1; }
TEST(Task, Smoke) { EXPECT_EQ(runSync(one()), 1); }
}  // namespace
}  // namespace ledrin
