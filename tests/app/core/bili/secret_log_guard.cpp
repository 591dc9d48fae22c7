// Every test secret holds the marker "SECRET": no log line of a whole test program may show
// one, whatever the test did.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

QStringList leaked;
QtMessageHandler passOn = nullptr;

void guard(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("SECRET"))) {
        leaked.append(text);
    }
    if (passOn) {
        passOn(type, context, text);
    }
}

class SecretLogGuard : public ::testing::Environment {
public:
    void SetUp() override { passOn = qInstallMessageHandler(&guard); }
    void TearDown() override {
        qInstallMessageHandler(passOn);
        EXPECT_TRUE(leaked.isEmpty())
            << "a log line showed a secret: " << leaked.join(QLatin1Char('\n')).toStdString();
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new SecretLogGuard);

} // namespace
