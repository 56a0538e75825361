#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform_posix/PosixProgramLauncher.h"
#include "platform_posix/ProcessEnvironment.h"
#include "platform_posix/SeededRandom.h"
#include "platform_posix/SystemClock.h"

namespace vt::test {
namespace {

TEST(SeededRandom, DrawsLieInTheUnitIntervalAndRepeatForTheSameSeed) {
    SeededRandom a, b;
    a.seed(3723.5);
    b.seed(3723.5);
    for (int i = 0; i < 10000; ++i) {
        const double r = a.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ASSERT_EQ(r, b.next());
    }
    b.seed(3723.25);
    a.seed(3723.5);
    EXPECT_NE(a.next(), b.next());
}

TEST(SystemClock, SecondsSinceMidnight) {
    SystemClock clock;
    const double s = clock.secondsSinceMidnight();
    EXPECT_GE(s, 0.0);
    EXPECT_LT(s, 86400.0);
}

TEST(ProcessEnvironment, UnsetVariablesReadAsEmpty) {
    ProcessEnvironment env;
    ::setenv("VANTREL_TEST_VAR", "C:/x", 1);
    EXPECT_EQ(env.get("VANTREL_TEST_VAR"), "C:/x");
    ::unsetenv("VANTREL_TEST_VAR");
    EXPECT_EQ(env.get("VANTREL_TEST_VAR"), "");
}

TEST(PosixProgramLauncher, StartsAProgramByPathWithoutAShell) {
    PosixProgramLauncher launcher;
    EXPECT_TRUE(launcher.start("/bin/true"));
    TempFolder temp;
    EXPECT_FALSE(launcher.start(temp.path() + "/missing; touch " + temp.path() + "/pwned"));
    EXPECT_FALSE(launcher.start(temp.path()));
}

}  // namespace
}  // namespace vt::test
