/*
 * Combines two sources for the button, the option list and the label a pick left in the state.
 * Whatever changes either source compares label() before and after, so labelChanged goes out only
 * when the text really moves. Menu ids make a round trip: menuItems() hands them out and pick()
 * looks them up in the same list.
 */
#include "app/feature/player/ui/controls/quality_attach_controller.h"

#include "app/common/components/menu_row.h"
#include "app/feature/player/ui/controls/player_quality_labels.h"

#include <algorithm>
#include <utility>

namespace varnette::app {

DesktopQualityAttachController::DesktopQualityAttachController(QObject* parent)
    : Controller(QualityAttachState{}, parent) {}

void DesktopQualityAttachController::setOptions(const QVariantList& options) {
    if (options == m_options) {
        return;
    }
    const QString before = label();
    m_options = options;
    const QualityAttachState& current = state();
    // A list equal to the one at the pick keeps the pending label even if it returns after an
    // empty one, since it still marks the old selection.
    if (current.pendingLabel && options != current.optionsAtPick &&
        hasSelectedQuality(qualityOptionsFromVariants(options))) {
        setState(QualityAttachState{});
    }
    Q_EMIT optionsChanged();
    if (label() != before) {
        Q_EMIT labelChanged();
    }
}

QString DesktopQualityAttachController::label() const {
    // A pending label wins even when it is an empty string, because only its presence counts.
    return state().pendingLabel.value_or(qualityBadgeLabel(qualityOptionsFromVariants(m_options)));
}

bool DesktopQualityAttachController::wide() const {
    return label() == kHiResBadgeLabel;
}

QVariantList DesktopQualityAttachController::menuItems() const {
    QList<MenuRow> rows;
    for (const AudioQualityOption& option : qualityOptionsFromVariants(m_options)) {
        rows.append({.value = option.id ? QVariant(*option.id) : QVariant(),
                     .label = option.label,
                     .icon = {},
                     .selected = option.selected});
    }
    return app::menuItems(rows);
}

void DesktopQualityAttachController::pick(const QVariant& id) {
    const std::optional<int> wanted = qualityIdFromVariant(id);
    const QList<AudioQualityOption> options = qualityOptionsFromVariants(m_options);
    // Two empty optionals compare equal, so a pick without an id finds the option without one.
    const auto match =
        std::find_if(options.begin(), options.end(),
                     [&](const AudioQualityOption& option) { return option.id == wanted; });
    QList<AudioQualityOption> chosen;
    // With no match the list stays empty and the pending label becomes the badge text for no
    // options.
    if (match != options.end()) {
        chosen.append(*match);
    }
    replaceState(
        QualityAttachState{.pendingLabel = qualityBadgeLabel(chosen), .optionsAtPick = m_options});
}

void DesktopQualityAttachController::replaceState(QualityAttachState next) {
    const QString before = label();
    setState(std::move(next));
    if (label() != before) {
        Q_EMIT labelChanged();
    }
}

} // namespace varnette::app
