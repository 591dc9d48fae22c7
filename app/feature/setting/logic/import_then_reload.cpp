/*
 * Hands the import to the favourites controller to run in its turn; a failure comes back through
 * the wait to the caller.
 */
#include "app/feature/setting/logic/import_then_reload.h"

#include "app/feature/favorites/logic/favorites_controller.h"

#include <utility>

namespace varnette::app {

QCoro::Task<void> importThenReloadFavorites(std::function<QCoro::Task<void>()> import,
                                            FavoritesController& favorites) {
    co_await favorites.replaceInTurn(std::move(import));
}

} // namespace varnette::app
