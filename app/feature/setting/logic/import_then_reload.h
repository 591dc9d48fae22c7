#pragma once

#include <functional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class FavoritesController;

// Runs an import in the favourites' turn of changes, then has the favourites controller read
// the store again, also when the import failed after the favourites were written (a failed
// settings write), so screens never show favourites that are no longer stored; an import that
// failed before it wrote anything reads nothing again. A change the user makes meanwhile waits
// for the import and lands on its result. The import's failure is raised afterwards.
QCoro::Task<void> importThenReloadFavorites(std::function<QCoro::Task<void>()> import,
                                            FavoritesController& favorites);

} // namespace varnette::app
