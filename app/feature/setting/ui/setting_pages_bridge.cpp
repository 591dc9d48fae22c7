/*
 * Feeds the settings pages: it mirrors the theme and audio quality for QML and measures and clears
 * the image, audio and lyrics caches. Theme and quality changes go out to the providers, and the
 * mirrored members are written only by the callbacks registered in attached(), not by the setters.
 * The cache state is one selection plus a loading and a clearing flag, which decide when toggling
 * and clearing are allowed. Slow work runs in spawned coroutines that can outlive the bridge, so
 * they check a QPointer before touching members after a wait.
 */
#include "app/feature/setting/ui/setting_pages_bridge.h"

#include "app/common/formatters.h"
#include "app/common/toast_util.h"
#include "app/core/cache/cache_util.h"
#include "app/core/host_plugins/package_info_plugin.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/host_plugins/url_opener_plugin.h"
#include "app/core/theme/theme_catalogue.h"
#include "app/core/theme/theme_logic.h"
#include "app/feature/player/logic/player_audio_quality_preference_logic.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QPointer>
#include <exception>

namespace varnette::app {

namespace {

struct SettingQualityRow {
    PlayerAudioQualityPreference preference;
    const char* title;
    const char* subtitle;
};

// A row's position is the index QML sees in qualityIndex, qualityOptions() and chooseQuality().
// Adding or removing a row also means changing the 4 in settingQualityIndexOf() and the upper
// bound 3 in chooseQuality().
const SettingQualityRow kSettingQualityRows[] = {
    {PlayerAudioQualityPreference::automatic, "自动", "优先播放当前可用最高码率"},
    {PlayerAudioQualityPreference::hires, "Hi-Res", "优先无损，未命中则回退到最高码率"},
    {PlayerAudioQualityPreference::k192, "192K", "优先 192K，未命中则回退到最高码率"},
    {PlayerAudioQualityPreference::k132, "132K", "优先 132K，未命中则回退到最高码率"},
};

// Finds the row by linear search: k192 gives 2. A preference with no row gives 0, the automatic
// row, so the result can index the table without a check.
int settingQualityIndexOf(PlayerAudioQualityPreference preference) {
    for (int i = 0; i < 4; ++i) {
        if (kSettingQualityRows[i].preference == preference) {
            return i;
        }
    }
    return 0;
}

} // namespace

SettingPagesBridge::SettingPagesBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("SettingPages"), QStringLiteral("the settings pages"), parent) {}

SettingPagesBridge::~SettingPagesBridge() = default;

void SettingPagesBridge::attached(state::ProviderContainer& container) {
    m_theme.follow(container, themeLogicProvider,
                   [this](const std::optional<ThemeUiModel>&, const ThemeUiModel& next) {
                       // The cast relies on the enumerators having the values listed at the
                       // themeMode property: 0, 1 and 2.
                       m_themeMode = int(next.themeMode);
                       m_themeVariantId = next.themeVariantId;
                       Q_EMIT themeChanged();
                   });
    m_quality.follow(container, playerAudioQualityPreferenceLogicProvider,
                     [this](const std::optional<PlayerAudioQualityPreference>&,
                            const PlayerAudioQualityPreference& next) {
                         m_qualityIndex = settingQualityIndexOf(next);
                         Q_EMIT qualityChanged();
                     });
    // The version is optional for these pages: if the plugin is not found or reading throws,
    // m_versionText keeps its initial placeholder and the two subscriptions above stay in place.
    try {
        auto* info = container.read(pluginRegistryProvider)
                         ->find<PackageInfoPlugin>(plugin_names::packageInfo);
        if (info) {
            const PackageInfo package = info->packageInfo();
            // Version 1.2.3 with build number 45 is shown as 1.2.3+45.
            m_versionText = package.version + QLatin1Char('+') + package.buildNumber;
            Q_EMIT versionChanged();
        }
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("No package information: ") + QString::fromUtf8(error.what()));
    }
}

QVariantList SettingPagesBridge::themes() {
    QVariantList rows;
    for (const ThemeDefinition& theme : themeDefinitions()) {
        rows.append(QVariant::fromValue(ThemeRow{.id = theme.id,
                                                 .label = theme.label,
                                                 .description = theme.description,
                                                 .seed = theme.seedColor}));
    }
    return rows;
}

void SettingPagesBridge::setThemeMode(int mode) {
    // The range check comes before the cast, since an int from QML could otherwise become a
    // ThemeMode with no enumerator. Without a container the call is dropped.
    if (container() && mode >= 0 && mode <= 2) {
        container()->read(themeLogicProvider).setThemeMode(ThemeUiModel::ThemeMode(mode));
    }
}

void SettingPagesBridge::setThemeVariant(const QString& id) {
    if (container() && !id.isEmpty()) {
        container()->read(themeLogicProvider).setThemeVariant(id);
    }
}

QString SettingPagesBridge::qualityTitle() const {
    // m_qualityIndex starts at 0 and is otherwise set only from settingQualityIndexOf(), so it
    // stays within 0 to 3.
    return QString::fromUtf8(kSettingQualityRows[m_qualityIndex].title);
}

QVariantList SettingPagesBridge::qualityOptions() {
    QVariantList rows;
    for (const auto& row : kSettingQualityRows) {
        rows.append(QVariant::fromValue(QualityPreferenceRow{
            .title = QString::fromUtf8(row.title), .subtitle = QString::fromUtf8(row.subtitle)}));
    }
    return rows;
}

void SettingPagesBridge::chooseQuality(int index) {
    if (!container() || index < 0 || index > 3) {
        return;
    }
    // m_qualityIndex is left alone here; it changes when the followed preference provider reports
    // a new value, and the page keeps the old title until then.
    async::spawn(container()
                     ->read(playerControllerProvider)
                     .setAudioQualityPreference(kSettingQualityRows[index].preference),
                 "choose the audio quality");
}

QString SettingPagesBridge::totalCacheText() const {
    return QStringLiteral("管理图片与音频缓存 · ") + formatBytes(m_totalCache.value_or(0));
}

void SettingPagesBridge::reloadTotalCache() {
    // The bridge comes in as a parameter, not a capture: parameters are copied into the coroutine
    // frame, while captures would die with the temporary lambda at the end of this statement, when
    // the coroutine may still be suspended.
    async::spawn(
        [](QPointer<SettingPagesBridge> self) -> QCoro::Task<void> {
            // A failed reading leaves the subtitle at 0 B.
            qint64 total = 0;
            try {
                total = co_await CacheUtil::getTotalCacheSizeBytes();
            } catch (const std::exception& error) {
                if (self) {
                    self->logger().i(QStringLiteral("No cache size: ") +
                                     QString::fromUtf8(error.what()));
                }
            }
            if (self) {
                self->m_totalCache = total;
                Q_EMIT self->cacheChanged();
            }
        }(QPointer(this)),
        "read the cache size");
}

// Index 0 is images, 1 audio and 2 lyrics. readCacheSizes() fills bytes and clearSelected() reads
// selected in the same order, so a new order has to be applied in all of them together.
QVariantList SettingPagesBridge::caches() const {
    static const char* const labels[] = {"图片", "音频", "歌词"};
    static const char* const icons[] = {"image", "music_note", "lyrics"};
    QVariantList rows;
    for (int i = 0; i < 3; ++i) {
        rows.append(QVariant::fromValue(CacheRow{.label = QString::fromUtf8(labels[i]),
                                                 .icon = QString::fromLatin1(icons[i]),
                                                 .size = formatBytes(m_cache.bytes[i]),
                                                 .selected = m_cache.selected[i]}));
    }
    return rows;
}

QVariantList SettingPagesBridge::ringSections() const {
    QVariantList rows;
    for (int i = 0; i < 3; ++i) {
        rows.append(QVariant::fromValue(
            CacheRingSection{.value = m_cache.sectionValue(i), .label = m_cache.sectionLabel(i)}));
    }
    return rows;
}

bool SettingPagesBridge::canClear() const {
    return m_cache.selectedTotal() > 0 && !m_cacheLoading && !m_cacheClearing;
}

QCoro::Task<void> SettingPagesBridge::readCacheSizes() {
    QPointer<SettingPagesBridge> self(this);
    // Copied before the first wait, because the catch block below may run after the bridge is
    // gone.
    AppLogger logger = this->logger();
    qint64 imageBytes = 0;
    qint64 audioBytes = 0;
    qint64 lyricsBytes = 0;
    try {
        // Requested together, then awaited.
        auto image = CacheUtil::getImageCacheSizeBytes();
        auto audio = CacheUtil::getAudioCacheSizeBytes();
        auto lyrics = CacheUtil::getLyricsCacheSizeBytes();
        imageBytes = co_await std::move(image);
        audioBytes = co_await std::move(audio);
        lyricsBytes = co_await std::move(lyrics);
    } catch (const std::exception& error) {
        // The loading flag stays set: nothing can be cleared until a reading succeeds.
        logger.i(QStringLiteral("No cache sizes: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    // All three sizes are stored in one step, so the pages do not see a mixture of old and new; if
    // one reading fails, none is stored.
    if (self) {
        m_cache.bytes = {imageBytes, audioBytes, lyricsBytes};
        m_cacheLoading = false;
        Q_EMIT cacheChanged();
    }
}

void SettingPagesBridge::loadCacheSizes() {
    async::spawn(readCacheSizes(), "read the cache sizes");
}

void SettingPagesBridge::toggleCache(int index) {
    // The selection is frozen while a clear is running, so the ticks shown stay those being
    // cleared.
    if (index >= 0 && index < 3 && !m_cacheLoading && !m_cacheClearing) {
        m_cache.selected[index] = !m_cache.selected[index];
        Q_EMIT cacheChanged();
    }
}

QCoro::Task<void> SettingPagesBridge::clearSelected() {
    QPointer<SettingPagesBridge> self(this);
    if (m_cache.selectedTotal() == 0 || m_cacheClearing) {
        co_return;
    }
    // Set before the first wait, so a second call made while this one is suspended returns at the
    // check above.
    m_cacheClearing = true;
    Q_EMIT cacheChanged();
    const auto selected = m_cache.selected;
    // The page may close while the caches are cleared.
    const AppLogger logger = this->logger();
    try {
        // QCoro tasks start running when called, so the selected clears overlap; an empty optional
        // marks a cache that was not selected.
        std::optional<QCoro::Task<void>> image;
        std::optional<QCoro::Task<void>> audio;
        std::optional<QCoro::Task<void>> lyrics;
        if (selected[0]) {
            image = CacheUtil::clearImageCache();
        }
        if (selected[1]) {
            audio = CacheUtil::clearAudioCache();
        }
        if (selected[2]) {
            lyrics = CacheUtil::clearLyricsCache();
        }
        // If one clear throws, those after it are not awaited although they have already started,
        // and control goes to the catch block.
        for (auto* task : {&image, &audio, &lyrics}) {
            if (*task) {
                co_await std::move(**task);
            }
        }
        if (!self) {
            co_return;
        }
        co_await readCacheSizes();
        // Fires only if nothing is left in the caches. With the images cleared and 500 bytes of
        // audio left the total is 500, so the toast appears without this signal.
        if (self && m_cache.total() == 0) {
            Q_EMIT cacheCleared();
        }
        if (self) {
            ToastUtil::show(QStringLiteral("所选缓存已清理"));
        }
    } catch (const std::exception& error) {
        logger.w(QStringLiteral("Clearing the caches failed: ") + QString::fromUtf8(error.what()));
    }
    // Reached after success and failure alike, so a failed clear does not leave the page locked.
    if (self) {
        m_cacheClearing = false;
        Q_EMIT cacheChanged();
    }
}

void SettingPagesBridge::clearSelectedCaches() {
    async::spawn(clearSelected(), "clear the caches");
}

void SettingPagesBridge::openUrl(const QString& url) {
    if (!container()) {
        return;
    }
    if (auto* opener = container()
                           ->read(pluginRegistryProvider)
                           ->find<UrlOpenerPlugin>(plugin_names::urlOpener)) {
        // The plugin is held through a QPointer and, like the address, passed as a parameter so
        // that it lives in the coroutine frame.
        async::spawn(
            [](QPointer<UrlOpenerPlugin> plugin, QUrl address) -> QCoro::Task<void> {
                if (plugin) {
                    co_await plugin->openUrl(address);
                }
            }(QPointer(opener), QUrl(url)),
            "open a project page");
    }
}

void SettingPagesBridge::openIssuePage() {
    openUrl(QString::fromLatin1(kNewIssuePage));
}

void SettingPagesBridge::openSourcePage() {
    openUrl(QString::fromLatin1(kRepositoryPage));
}

} // namespace varnette::app
