// The program's libgcrypt set-up against the race of two first uses at start (see the probe):
// without it, about one probe in twenty-five aborts inside libgcrypt ("called in
// non-operational state"); with it, none of the runs may.
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

TEST(GcryptSetup, TwoFirstUsesAtOnceNeverAbortOnceTheProgramHasSetItUp) {
    // Delays across the few milliseconds that libssh's load and set-up take.
    constexpr int runs = 400;
    int aborted = 0;
    QString firstFailure;
    for (int run = 0; run < runs; ++run) {
        QProcess probe;
        probe.start(QStringLiteral(VARNETTE_GCRYPT_PROBE),
                    {QString::number((run * 37) % 3000), QStringLiteral("--initialised")});
        ASSERT_TRUE(probe.waitForFinished(10000)) << probe.errorString().toStdString();
        ASSERT_NE(probe.exitCode(), 3) << "libssh-gcrypt could not be loaded";
        if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
            ++aborted;
            if (firstFailure.isEmpty()) {
                firstFailure = QString::fromLocal8Bit(probe.readAllStandardError());
            }
        }
    }
    EXPECT_EQ(aborted, 0) << firstFailure.toStdString();
}
