#pragma once

#include "app/common/screen_bridge.h"
#include "app/feature/setting/domain/cache_selection.h"
#include "app/feature/setting/ui/setting_page_rows.h"
#include "platform/state/followed.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class PlayerAudioQualityPreferenceLogic;

class ThemeLogic;

// The settings hub and the theme, cache, player and About pages as QML sees them, the element
// `SettingPagesBridge`: it follows the theme and the audio quality while it lives, reads the
// caches' sizes and shows the version. Changes go through the controllers that own the settings,
// so the theme is stored, not only shown. The update check is `UpdatePrompt`'s.
class SettingPagesBridge : public ScreenBridge {
    Q_OBJECT
    QML_ELEMENT
    // 0 follow the system, 1 light, 2 dark.
    Q_PROPERTY(int themeMode READ themeMode NOTIFY themeChanged)
    Q_PROPERTY(QString themeVariantId READ themeVariantId NOTIFY themeChanged)
    // ThemeRow values.
    Q_PROPERTY(QVariantList themes READ themes CONSTANT)
    Q_PROPERTY(int qualityIndex READ qualityIndex NOTIFY qualityChanged)
    Q_PROPERTY(QString qualityTitle READ qualityTitle NOTIFY qualityChanged)
    // QualityPreferenceRow values.
    Q_PROPERTY(QVariantList qualityOptions READ qualityOptions CONSTANT)
    Q_PROPERTY(QString totalCacheText READ totalCacheText NOTIFY cacheChanged)
    // CacheRow values, then the ring's CacheRingSection values.
    Q_PROPERTY(QVariantList caches READ caches NOTIFY cacheChanged)
    Q_PROPERTY(QVariantList ringSections READ ringSections NOTIFY cacheChanged)
    Q_PROPERTY(bool cacheEmpty READ cacheEmpty NOTIFY cacheChanged)
    Q_PROPERTY(bool cacheLoading READ cacheLoading NOTIFY cacheChanged)
    Q_PROPERTY(bool cacheClearing READ cacheClearing NOTIFY cacheChanged)
    Q_PROPERTY(bool canClear READ canClear NOTIFY cacheChanged)
    Q_PROPERTY(QString clearButtonText READ clearButtonText NOTIFY cacheChanged)
    Q_PROPERTY(QString clearConfirmationText READ clearConfirmationText NOTIFY cacheChanged)
    Q_PROPERTY(QString versionText READ versionText NOTIFY versionChanged)

public:
    static constexpr auto kRepositoryPage = "https://github.com/varnette/varnette";
    static constexpr auto kNewIssuePage = "https://github.com/varnette/varnette/issues/new";

    explicit SettingPagesBridge(QObject* parent = nullptr);
    ~SettingPagesBridge() override;

    int themeMode() const { return m_themeMode; }
    QString themeVariantId() const { return m_themeVariantId; }
    static QVariantList themes();
    int qualityIndex() const { return m_qualityIndex; }
    QString qualityTitle() const;
    static QVariantList qualityOptions();
    QString totalCacheText() const;
    QVariantList caches() const;
    QVariantList ringSections() const;
    bool cacheEmpty() const { return m_cache.total() == 0; }
    bool cacheLoading() const { return m_cacheLoading; }
    bool cacheClearing() const { return m_cacheClearing; }
    bool canClear() const;
    QString clearButtonText() const { return m_cache.clearButtonText(); }
    QString clearConfirmationText() const { return m_cache.confirmationText(); }
    QString versionText() const { return m_versionText; }

    Q_INVOKABLE void setThemeMode(int mode);
    Q_INVOKABLE void setThemeVariant(const QString& id);
    Q_INVOKABLE void chooseQuality(int index);
    Q_INVOKABLE void reloadTotalCache();
    Q_INVOKABLE void loadCacheSizes();
    Q_INVOKABLE void toggleCache(int index);
    // After the confirmation dialog said yes.
    Q_INVOKABLE void clearSelectedCaches();
    Q_INVOKABLE void openIssuePage();
    Q_INVOKABLE void openSourcePage();

    QCoro::Task<void> readCacheSizes();
    QCoro::Task<void> clearSelected();

Q_SIGNALS:
    void themeChanged();
    void qualityChanged();
    void cacheChanged();
    void versionChanged();
    // The caches are empty after a clear: the page replays its completion mark.
    void cacheCleared();

private:
    void attached(state::ProviderContainer& container) override;
    void openUrl(const QString& url);

    state::Followed<ThemeLogic> m_theme;
    state::Followed<PlayerAudioQualityPreferenceLogic> m_quality;
    int m_themeMode = 0;
    QString m_themeVariantId;
    int m_qualityIndex = 0;
    std::optional<qint64> m_totalCache;
    CacheSelection m_cache;
    bool m_cacheLoading = true;
    bool m_cacheClearing = false;
    QString m_versionText = QStringLiteral("读取中");
};

} // namespace varnette::app
