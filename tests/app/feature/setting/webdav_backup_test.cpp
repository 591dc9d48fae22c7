// The WebDAV backups against the real servers that the fixtures start on loopback: Apache's
// mod_dav under "/dav" with Basic authentication, and rclone at its root.
#include "app/core/theme/theme_logic.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/setting/data/webdav_repository.h"
#include "app/feature/setting/ui/app_transfer_page_bridge.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"
#include "platform/webdav/webdav_client.h"
#include "platform/webdav/webdav_error.h"
#include "tests/app/core/bili/fake_credential_store.h"
#include "tests/app/feature/setting/transfer_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

struct WebDavServer {
    QString url;
    QString user;
    QString password;
};

WebDavServer serverOf(const char* variable) {
    const QString dir = qEnvironmentVariable(variable);
    const auto line = [&dir](const char* name) {
        QFile file(dir + QLatin1Char('/') + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed()
                                              : QString();
    };
    return {line("url"), line("user"), line("password")};
}

class WebDavBackupTest : public TransferStoreTest,
                         public ::testing::WithParamInterface<const char*> {
protected:
    WebDavBackupTest()
        : server(serverOf(GetParam()))
        , credentials(std::make_shared<FakeCredentialStore>()) {}

    void SetUp() override {
        ASSERT_FALSE(server.url.isEmpty()) << "no server for " << GetParam();
        // Each test starts from an empty backup folder.
        auto client = rawClient();
        try {
            for (const auto& entry : await(client->readDirectory("/varnette"))) {
                await(client->remove(entry.path));
            }
        } catch (const webdav::WebDavError&) {
        }
    }

    std::unique_ptr<WebDavRepository> webDav() {
        return std::make_unique<WebDavRepository>(settings(), credentials);
    }
    std::unique_ptr<webdav::WebDavClient> rawClient() {
        return std::make_unique<webdav::WebDavClient>(
            webdav::WebDavOptions{QUrl(server.url), server.user, server.password, {}});
    }
    void configure(const QString& password) {
        await(webDav()->saveConfig({server.url, server.user, password}));
    }
    QString failureOf(QCoro::Task<void> task) {
        try {
            await(std::move(task));
        } catch (const WebDavException& error) {
            return error.message();
        }
        return QStringLiteral("(no failure)");
    }

    WebDavServer server;
    std::shared_ptr<FakeCredentialStore> credentials;
};

TEST_P(WebDavBackupTest, UploadListPreviewImportAndDeleteRoundTrip) {
    auto favorites = repository();
    await(favorites->initialize());
    await(favorites->saveCollection({"custom_5", "夜曲", false, tick(), tick()}));
    const FavoriteEntry song =
        FavoriteEntry::fromPlayableItem(favoritesTestItem("BVnight"), tick());
    await(favorites->saveEntry(song));
    await(favorites->saveMembership(FavoriteMembership::create("custom_5", song.itemId(), tick())));
    await(favorites->saveMembership(FavoriteMembership::create("liked", song.itemId(), tick())));

    // Spaces and trailing slashes go; the password stays as typed and only in the store.
    await(webDav()->saveConfig(
        {"  " + server.url + "//  ", " " + server.user + " ", server.password}));
    EXPECT_EQ(settings().readString("webdav.base_url", ""), server.url);
    EXPECT_EQ(settings().readString("webdav.username", ""), server.user);
    EXPECT_EQ(settings().readString("webdav.password", "absent"), "absent");
    EXPECT_EQ(credentials->entries.value("webdav.password"), server.password);

    await(webDav()->testConnection());
    const QString json = await(transfer()->buildExportJson());
    await(webDav()->uploadFavoritesBackup(json, " varnette-backup-20240501-120000.json "));

    const QList<WebDavBackupItem> items = await(webDav()->listBackupFiles());
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].name, "varnette-backup-20240501-120000.json");
    EXPECT_EQ(items[0].path, "/varnette/varnette-backup-20240501-120000.json");
    EXPECT_EQ(items[0].size, json.toUtf8().size());
    EXPECT_TRUE(items[0].modifiedAt);

    const QByteArray bytes = await(webDav()->downloadBackupBytes(items[0].path));
    EXPECT_EQ(bytes, json.toUtf8());
    const AppImportPreview preview = await(transfer()->previewImport(bytes));
    EXPECT_EQ(preview.likedItemCount, 1);
    EXPECT_EQ(preview.customCollectionCount, 1);
    EXPECT_EQ(preview.conflictingCollectionNames, QSet<QString>{"夜曲"});

    await(favorites->replaceAll({}));
    const QSet<QString> chosen{"custom_5"};
    await(transfer()->importBytes(bytes, true, false, chosen));
    const FavoritesState restored = favorites->loadState();
    EXPECT_TRUE(restored.isLiked(song.toPlayableItem()));
    ASSERT_EQ(restored.collections.size(), 2);
    EXPECT_EQ(restored.collections[1].name, "夜曲");

    await(webDav()->deleteBackup(items[0].path));
    EXPECT_TRUE(await(webDav()->listBackupFiles()).isEmpty());
    // The server no longer has it: its own error text, never the bare fallback.
    const QString missing = failureOf(webDav()->deleteBackup(items[0].path));
    EXPECT_TRUE(missing.contains("404")) << missing.toStdString();
}

TEST_P(WebDavBackupTest, TheListHoldsOnlyJsonFilesAndAnUploadOfTheSameNameReplaces) {
    configure(server.password);
    auto client = rawClient();
    await(client->makeDirectories("/varnette/inner.json"));
    await(client->write("/varnette/upper.JSON", "{}"));
    await(client->write("/varnette/notes.txt", "x"));
    await(webDav()->uploadFavoritesBackup("first", "same.json"));
    await(webDav()->uploadFavoritesBackup("second", "same.json"));
    const QList<WebDavBackupItem> items = await(webDav()->listBackupFiles());
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].name, "same.json");
    EXPECT_EQ(await(webDav()->downloadBackupBytes(items[0].path)), QByteArray("second"));
    await(client->remove("/varnette/inner.json"));
    EXPECT_EQ(failureOf(webDav()->uploadFavoritesBackup("x", "  ")), "备份文件名不能为空。");
}

TEST_P(WebDavBackupTest, MissingOrWrongCredentialsFailWithTheirMessages) {
    await(webDav()->saveConfig({server.url, server.user, ""}));
    EXPECT_EQ(failureOf(webDav()->testConnection()), "请先填写完整的 WebDAV 地址、用户名和密码。");
    configure("SECRET-wrong-password");
    const QString refused = failureOf(webDav()->testConnection());
    EXPECT_TRUE(refused.contains("401")) << refused.toStdString();
    // Backup paths come only from the folder's own listing.
    configure(server.password);
    EXPECT_TRUE(failureOf([&]() -> QCoro::Task<void> {
                    co_await webDav()->downloadBackupBytes("/varnette/../secret.json");
                }())
                    .startsWith("备份路径"));
}

TEST_P(WebDavBackupTest, AnAddressWithCredentialsIsRefusedAndNothingIsStored) {
    QUrl withUser(server.url);
    withUser.setUserInfo("someone:SECRET-in-address");
    EXPECT_THROW(await(webDav()->saveConfig({withUser.toString(), server.user, "p"})),
                 WebDavException);
    EXPECT_EQ(settings().readString("webdav.base_url", "absent"), "absent");
}

TEST_P(WebDavBackupTest, APasswordThatAnOlderVersionLeftInPrefsMovesToTheCredentialStore) {
    await(settings().writeString("webdav.password", server.password));
    await(settings().writeString("webdav.base_url", server.url));
    await(settings().writeString("webdav.username", server.user));
    const WebDavConfig config = await(webDav()->loadConfig());
    EXPECT_EQ(config.password, server.password);
    EXPECT_EQ(settings().readString("webdav.password", "absent"), "absent");
    EXPECT_EQ(credentials->entries.value("webdav.password"), server.password);
    await(webDav()->testConnection());
}

TEST_P(WebDavBackupTest, AnImportOfSettingsRefreshesTheControllersAlsoWhenThePageIsGone) {
    configure(server.password);
    await(repository()->initialize());
    await(settings().writeString("themeMode", "dark"));
    await(webDav()->uploadFavoritesBackup(await(transfer()->buildExportJson()), "theme.json"));
    await(settings().writeString("themeMode", "light"));
    const WebDavBackupItem item = await(webDav()->listBackupFiles()).value(0);

    state::ProviderContainer container(
        {appSettingsStoreProvider.overrideWith([this](auto&) { return settings(); }),
         favoritesLocalRepositoryProvider.overrideWith([this](auto&) { return repository(); }),
         webDavCredentialStoreProvider.overrideWith(
             [this](auto&) -> std::shared_ptr<BiliCredentialStore> { return credentials; })});
    const state::Subscription theme = container.listen(
        themeLogicProvider, [](const std::optional<ThemeUiModel>&, const ThemeUiModel&) {});
    ASSERT_EQ(container.read(themeLogicProvider).state().themeMode, ThemeUiModel::ThemeMode::light);

    auto* page = new AppTransferPageBridge;
    page->attach(container);
    QObject::connect(page, &AppTransferPageBridge::importDialogChanged, page, [page] {
        if (page->importDialogShown()) {
            // The choice is made once the dialog waits, and the page closes while the import
            // runs.
            QTimer::singleShot(0, page, [page] {
                page->decideImport(false, true, {});
                page->deleteLater();
            });
        }
    });
    async::spawn(page->runRemoteImport(item), "import in the test");
    QElapsedTimer clock;
    clock.start();
    while (container.read(themeLogicProvider).state().themeMode != ThemeUiModel::ThemeMode::dark &&
           clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(container.read(themeLogicProvider).state().themeMode, ThemeUiModel::ThemeMode::dark);
}

INSTANTIATE_TEST_SUITE_P(Servers, WebDavBackupTest,
                         ::testing::Values("VARNETTE_TEST_WEBDAV_APACHE",
                                           "VARNETTE_TEST_WEBDAV_RCLONE"),
                         [](const auto& info) {
                             return QString::fromLatin1(info.param)
                                 .section(QLatin1Char('_'), -1)
                                 .toLower()
                                 .toStdString();
                         });

} // namespace
} // namespace varnette::app::testing
