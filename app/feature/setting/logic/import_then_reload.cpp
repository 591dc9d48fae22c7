#include "app/feature/setting/logic/import_then_reload.h"

#include "app/common/app_logger.h"
#include "app/feature/favorites/logic/favorites_controller.h"

#include <exception>

namespace varnette::app {

QCoro::Task<void> importThenReloadFavorites(QCoro::Task<void> import,
                                            FavoritesController& favorites) {
    std::exception_ptr failure;
    try {
        co_await std::move(import);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_await favorites.reload();
        co_return;
    }
    try {
        co_await favorites.reload();
    } catch (...) {
        AppLogger(QStringLiteral("TransferImport"))
            .e(QStringLiteral("Reloading the favourites after a failed import failed"),
               std::current_exception());
    }
    std::rethrow_exception(failure);
}

} // namespace varnette::app
