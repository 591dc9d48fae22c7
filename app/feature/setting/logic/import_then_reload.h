#pragma once

#include <qcoro/qcorotask.h>

namespace varnette::app {

class FavoritesController;

// Awaits an import, then has the favourites controller read the store again, also when the
// import failed after the favourites were written (a failed settings write), so screens never
// show favourites that are no longer stored. The import's failure is raised afterwards.
QCoro::Task<void> importThenReloadFavorites(QCoro::Task<void> import,
                                            FavoritesController& favorites);

} // namespace varnette::app
