/*
 * Turns the address of the current item's cover into one colour, published as controller state. A
 * player change passes through onPlayerStateChanged to a queued useCoverUrl, which records the
 * trimmed address, takes a new serial and starts loadColor. That coroutine awaits the injected
 * extractor and sets the state only if address and serial are still the recorded ones.
 */
#include "app/feature/player/logic/player_cover_color_controller.h"

#include "app/common/components/cached_image_rules.h"
#include "app/core/cache/app_cache_managers.h"
#include "app/feature/player/domain/player_state.h"
#include "packages/tintwell/fluid_palette_extractor.h"
#include "platform/async/spawn.h"
#include "platform/cache/download_request.h"
#include "platform/cache/image_size.h"

#include <QTimer>
#include <exception>
#include <stdexcept>
#include <utility>

namespace varnette::app {

namespace {

std::optional<QString> coverUrlOf(const std::optional<PlayerState>& state) {
    if (!state || !state->currentItem) {
        return std::nullopt;
    }
    return state->currentItem->coverUrl;
}

} // namespace

PlayerCoverColorController::PlayerCoverColorController(Extract extract)
    : state::Controller<std::optional<QColor>>(std::nullopt)
    , m_extract(std::move(extract)) {}

PlayerCoverColorController::~PlayerCoverColorController() = default;

void PlayerCoverColorController::onPlayerStateChanged(const std::optional<PlayerState>& previous,
                                                      const PlayerState& next) {
    std::optional<QString> before = coverUrlOf(previous);
    std::optional<QString> after = coverUrlOf(next);
    if (before == after) {
        return;
    }
    QTimer::singleShot(0, this, [this, url = std::move(after)] { useCoverUrl(url); });
}

void PlayerCoverColorController::useCoverUrl(std::optional<QString> url) {
    const QString trimmed = url.value_or(QString()).trimmed();
    // The stored address starts as nullopt, which differs from an empty string, so even a first
    // call without a cover gets past this check and sets the state to none.
    if (m_currentCoverUrl == trimmed) {
        return;
    }
    m_currentCoverUrl = trimmed;
    const int serial = ++m_loadSerial;
    if (trimmed.isEmpty()) {
        setState(std::nullopt);
        return;
    }
    // Until this load ends, the previous cover's colour stays in the state; an empty address, by
    // contrast, clears it at once.
    async::spawn(loadColor(trimmed, serial), QStringLiteral("cover colour"));
}

QCoro::Task<void> PlayerCoverColorController::loadColor(QString url, int serial) {
    const auto alive = liveness();
    std::optional<QColor> color;
    try {
        const QList<QColor> colors = co_await m_extract(url);
        if (!colors.isEmpty()) {
            color = colors.first();
        }
    } catch (const std::exception&) {
        // A cover that cannot be loaded has no colour; nothing is logged or retried.
        color.reset();
    }
    // Liveness is tested first so that no member is read after destruction. With addresses A, B, A
    // the serials run 1, 2, 3: the first load of A matches the address again but carries 1, so it
    // is dropped.
    if (!alive || m_currentCoverUrl != url || m_loadSerial != serial) {
        co_return;
    }
    setState(color);
}

QCoro::Task<QList<QColor>> PlayerCoverColorController::extractFromImageCache(QString url) {
    if (!isFetchableImageAddress(url)) {
        // Thrown inside the coroutine, this reaches the caller at its co_await; loadColor turns it
        // into no colour.
        throw std::invalid_argument("not an http(s) image address");
    }
    cache::DownloadRequest request{.url = url};
    cache::ImageSize size;
    size.maxWidth = kCoverDecodeSide;
    size.maxHeight = kCoverDecodeSide;
    const cache::CachedFile file =
        co_await AppImageCacheManager::instance().getImageFile(request, size);
    co_return co_await tintwell::FluidPaletteExtractor::extractColorsFromFile(file.path);
}

} // namespace varnette::app
