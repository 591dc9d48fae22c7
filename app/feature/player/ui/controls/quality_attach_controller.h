#pragma once

#include "app/feature/player/ui/controls/quality_attach_state.h"
#include "platform/state/controller.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// The desktop quality button: its label and menu rows from the stream's options. A pick shows
// the chosen quality at once, before the stream reloads; the stream's own label comes back
// with the first different option list that marks a selection.
class DesktopQualityAttachController : public state::Controller<QualityAttachState> {
    Q_OBJECT
    QML_ELEMENT
    // The stream's qualities, as the player bridge gives them (AudioQualityRow values).
    Q_PROPERTY(QVariantList options READ options WRITE setOptions NOTIFY optionsChanged)
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY labelChanged)
    Q_PROPERTY(bool hasOptions READ hasOptions NOTIFY optionsChanged)
    // The menu rows, MenuRow values without icons.
    Q_PROPERTY(QVariantList menuItems READ menuItems NOTIFY optionsChanged)

public:
    explicit DesktopQualityAttachController(QObject* parent = nullptr);

    const QVariantList& options() const { return m_options; }
    void setOptions(const QVariantList& options);
    QString label() const;
    bool wide() const;
    bool hasOptions() const { return !m_options.isEmpty(); }
    QVariantList menuItems() const;

    // Remembers the pick of the option with this id (undefined or null: the one without).
    Q_INVOKABLE void pick(const QVariant& id);

Q_SIGNALS:
    void optionsChanged();
    void labelChanged();

private:
    void replaceState(QualityAttachState next);

    QVariantList m_options;
};

} // namespace varnette::app
