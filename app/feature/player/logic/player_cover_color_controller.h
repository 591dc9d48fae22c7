#pragma once

#include "platform/state/controller.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

struct PlayerState;

// The accent colour of the current item's cover, or none (the screens then take the theme's
// primary colour). It follows the player and loads a colour only when the trimmed cover
// address changes; of loads that overlap, only the newest may set the colour.
class PlayerCoverColorController : public state::Controller<std::optional<QColor>> {
public:
    // The colours of the cover at an address (at most one); throws when it cannot be loaded.
    using Extract = std::function<QCoro::Task<QList<QColor>>(QString url)>;

    explicit PlayerCoverColorController(Extract extract);
    ~PlayerCoverColorController() override;

    // The player state listener: a changed cover address is taken up on a later turn of the
    // event loop, never inside the listener.
    void onPlayerStateChanged(const std::optional<PlayerState>& previous, const PlayerState& next);
    void useCoverUrl(std::optional<QString> url);

    // The cover at its extraction size, from the image cache, through the palette extractor.
    static QCoro::Task<QList<QColor>> extractFromImageCache(QString url);
    static constexpr int kCoverDecodeSide = 96;

private:
    QCoro::Task<void> loadColor(QString url, int serial);

    Extract m_extract;
    std::optional<QString> m_currentCoverUrl;
    int m_loadSerial = 0;
};

} // namespace varnette::app
