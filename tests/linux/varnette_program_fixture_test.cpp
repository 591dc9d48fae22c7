// The program fixture itself: a program that did not start fails the test, and a signal goes
// to the program's own pid only, never to the test's process group.
#include "tests/linux/varnette_program_fixture.h"

#include <atomic>
#include <csignal>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>

namespace varnette::app::testing {
namespace {

std::atomic<int> windowChangesSeen{0};

// SIGWINCH is ignored by default, so a stray one reaches this process (it is in the group)
// without ending ctest or anything else in the group.
class ProgramFixtureTest : public VarnetteProgramTest {
protected:
    ProgramFixtureTest() {
        struct sigaction counting {};
        counting.sa_handler = [](int) { windowChangesSeen.fetch_add(1); };
        sigemptyset(&counting.sa_mask);
        ::sigaction(SIGWINCH, &counting, &m_previous);
        windowChangesSeen = 0;
    }
    ~ProgramFixtureTest() override { ::sigaction(SIGWINCH, &m_previous, nullptr); }

    struct Failures {
        int count = 0;
        bool firstFatal = false;
        std::string firstMessage;
    };
    // The failures `run` records, kept from the test's own result.
    template <typename Run>
    static Failures failuresOf(Run run) {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &results);
            run();
        }
        Failures failures;
        failures.count = results.size();
        if (failures.count > 0) {
            failures.firstFatal = results.GetTestPartResult(0).fatally_failed();
            failures.firstMessage = results.GetTestPartResult(0).message();
        }
        return failures;
    }

private:
    struct sigaction m_previous {};
};

TEST_F(ProgramFixtureTest, AProgramThatDidNotStartFailsTheTest) {
    programPath = folder.filePath(QStringLiteral("no-such-program"));
    const auto failures = failuresOf([this] { start(); });
    ASSERT_EQ(failures.count, 1);
    EXPECT_TRUE(failures.firstFatal);
    EXPECT_NE(failures.firstMessage.find("did not start"), std::string::npos);
}

TEST_F(ProgramFixtureTest, ASignalReachesNoOneButARunningProgram) {
    const std::function<void(QProcess&)> cases[] = {
        // never started
        [](QProcess&) {},
        // failed to start
        [this](QProcess& process) {
            process.start(folder.filePath(QStringLiteral("no-such-program")), {});
            process.waitForStarted(10000);
        },
        // already ended
        [](QProcess& process) {
            process.start(QStringLiteral("true"), {});
            process.waitForFinished(10000);
        },
    };
    int index = 0;
    for (const auto& prepare : cases) {
        prepare(program);
        bool sent = true;
        const auto failures = failuresOf([&] { sent = sendSignal(SIGWINCH); });
        EXPECT_FALSE(sent) << "case " << index;
        EXPECT_EQ(failures.count, 1) << "case " << index;
        EXPECT_EQ(windowChangesSeen.load(), 0) << "case " << index;
        ++index;
    }
}

} // namespace
} // namespace varnette::app::testing
