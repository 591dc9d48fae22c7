#pragma once

#include "app/feature/favorites/domain/favorites_state.h"
#include "app/feature/setting/domain/app_transfer_bundle.h"

#include <QByteArray>
#include <functional>

namespace varnette::app {

// A transfer file read and cleaned: what the preview shows and the import merges.
struct ParsedTransfer {
    FavoritesState favorites;
    TransferSettings settings; // only the six transferred keys
};

// Reads a file (a whole bundle or an older favourites-only one) and cleans its favourites:
// trimmed names and ids, "liked" made the system collection (added when missing), records
// without a name or id, and memberships naming neither a kept collection nor a kept entry,
// dropped; entries no membership names dropped. `nowLocal` dates a "liked" that is added.
// Throws json::FormatError (not UTF-8, not JSON, a bad date), json::TypeError (a field of
// the wrong type) or AppTransferException (not an object, an unsupported version).
ParsedTransfer parseTransferBytes(const QByteArray& bytes,
                                  const std::function<time::DateTime()>& nowLocal);

// The cleaning step on its own, for favourites already read.
FavoritesState sanitizeImportedState(const FavoritesTransferBundle& bundle,
                                     const std::function<time::DateTime()>& nowLocal);

} // namespace varnette::app
