#pragma once

// The favourites boxes and "prefs" in a temporary store, with a transfer repository over them
// whose clock stands still at a fixed instant unless a test moves it. The tests write the
// favourites straight to the store, so the transfer reads them from there.
#include "app/feature/setting/data/app_transfer_repository.h"
#include "app/feature/setting/domain/app_transfer_exception.h"
#include "tests/app/feature/favorites/favorites_fixture.h"

#include <QFile>
#include <memory>

namespace varnette::app::testing {

// 2024-05-01T12:00:00.000Z.
inline constexpr qint64 kTransferTestMicros = 1714564800000000;

class TransferStoreTest : public FavoritesStoreTest {
protected:
    TransferStoreTest() { open(QStringLiteral("prefs")); }

    void reopenAll(BoxWriteHook hook = {}) {
        reopenFavorites(std::move(hook));
        open(QStringLiteral("prefs"));
    }

    AppSettingsStore settings() {
        return AppSettingsStore(store().typedBox<QString>(QStringLiteral("prefs")));
    }
    std::unique_ptr<AppTransferRepository> transfer() {
        return std::make_unique<AppTransferRepository>(
            repository(), [favorites = repository()] { return favorites->loadState(); }, settings(),
            [this] { return clock(); });
    }
    time::DateTime clock() const {
        return time::DateTime::fromMicrosecondsSinceEpoch(micros, true);
    }

    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    qint64 micros = kTransferTestMicros;
};

} // namespace varnette::app::testing
