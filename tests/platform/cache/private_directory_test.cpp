/*
 * Runs ensurePrivateDirectory on real folders inside a QTemporaryDir, which the fixture makes for
 * each test and deletes afterwards. Missing folders must come out closed to group and others, a
 * folder the user already has must pass, and a symlink, a file or another user's folder must end
 * in CacheDirectoryError.
 */
#include "platform/cache/cache_errors.h"
#include "platform/cache/private_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace varnette::cache {
namespace {

// Masks the six bits that must be clear: a folder with mode 0700 leaves nothing, one with 0755
// leaves read and execute for both groups.
constexpr auto kGroupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                               QFileDevice::WriteOther | QFileDevice::ExeOther;

class PrivateDirectoryTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder;
};

TEST_F(PrivateDirectoryTest, CreatesMissingFoldersForTheOwnerOnly) {
    const QString store = path("varnette/varnette_image_cache");

    ensurePrivateDirectory(store);

    // The parent is checked as well as the leaf, since a parent made with the usual umask would
    // stay readable to others.
    for (const auto& created : {path("varnette"), store}) {
        const QFileInfo info(created);
        EXPECT_TRUE(info.isDir()) << created.toStdString();
        EXPECT_EQ(info.permissions() & kGroupOrOther, QFileDevice::Permissions())
            << created.toStdString();
        EXPECT_TRUE(info.permissions().testFlag(QFileDevice::WriteOwner));
    }
}

TEST_F(PrivateDirectoryTest, AcceptsAFolderOfTheUserAsItIs) {
    ASSERT_TRUE(QDir().mkpath(path("existing")));
    EXPECT_NO_THROW(ensurePrivateDirectory(path("existing")));
    EXPECT_NO_THROW(ensurePrivateDirectory(path("existing")));
}

TEST_F(PrivateDirectoryTest, RefusesWhatIsNoFolderOfTheUser) {
    // Each maker puts its obstacle at the given path and reports success, so a failed setup stops
    // the test instead of passing as a refusal.
    const std::pair<const char*, std::function<bool(const QString&)>> cases[] = {
        {"symlink to a folder",
         [this](const QString& at) {
             return QDir().mkpath(path("target")) && QFile::link(path("target"), at);
         }},
        {"dangling symlink", [this](const QString& at) { return QFile::link(path("gone"), at); }},
        {"file",
         [](const QString& at) {
             QFile file(at);
             return file.open(QIODevice::WriteOnly);
         }},
    };
    for (const auto& [name, make] : cases) {
        const QString at = path(name);
        ASSERT_TRUE(make(at)) << name;
        EXPECT_THROW(ensurePrivateDirectory(at), CacheDirectoryError) << name;
    }
    // Creating a folder through the dangling link would have made its target, so the target must
    // still be missing.
    EXPECT_FALSE(QFileInfo::exists(path("gone")));
}

#ifdef Q_OS_UNIX
TEST_F(PrivateDirectoryTest, RefusesAFolderOfAnotherUser) {
    const QString other = path("other");
    ASSERT_TRUE(QDir().mkpath(other));
    const uid_t nobody = 65534;
    // A run as this very user would own the folder after chown and see no refusal. The group of -1
    // leaves the group unchanged.
    if (::geteuid() == nobody ||
        ::chown(QFile::encodeName(other).constData(), nobody, static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "handing a folder to another user needs root";
    }
    try {
        ensurePrivateDirectory(other);
        ADD_FAILURE() << "a folder of another user was accepted";
    } catch (const CacheDirectoryError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("another user")));
    }
}
#endif

} // namespace
} // namespace varnette::cache
