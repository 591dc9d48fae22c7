#pragma once

#include "app/common/app_logger.h"
#include "app/core/hotkeys/hotkey_binding.h"
#include "platform/state/subscription.h"

#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::state {
class ProviderContainer;
} // namespace varnette::state

namespace varnette::app {

// The hot-key page as QML sees it, the element `HotkeyPageBridge`: the four bindings, the
// recording sheet's pending combination, and whether this session has global hot keys at all.
// Saving first tries the combination with the hot-key plug-in, so one that another program
// holds is reported instead of stored.
class HotkeyPageBridge : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(int editing READ editing NOTIFY editingChanged)
    Q_PROPERTY(QString editingTitle READ editingTitle NOTIFY editingChanged)
    Q_PROPERTY(QStringList pendingKeys READ pendingKeys NOTIFY editingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY editingChanged)

public:
    explicit HotkeyPageBridge(QObject* parent = nullptr);
    ~HotkeyPageBridge() override;

    void attach(state::ProviderContainer& container);
    void classBegin() override {}
    void componentComplete() override;

    QVariantList rows() const;
    bool available() const { return m_available; }
    int editing() const { return m_editing; }
    QString editingTitle() const;
    QStringList pendingKeys() const;
    bool busy() const { return m_busy; }

    // "Ctrl", "Alt", "B": the key caps of a combination.
    static QStringList keyCaps(const HotKey& hotKey);

    Q_INVOKABLE void openSheet(int index);
    Q_INVOKABLE void closeSheet();
    // A key press in the recorder (Qt::Key, Qt::KeyboardModifiers); true when it was taken.
    Q_INVOKABLE bool recordKey(int key, int modifiers);
    Q_INVOKABLE void save();
    Q_INVOKABLE void disable();
    Q_INVOKABLE void resetDefaults();

    QCoro::Task<void> saveRecorded();

Q_SIGNALS:
    void rowsChanged();
    void availableChanged();
    void editingChanged();
    // The sheet should close.
    void sheetDone();

private:
    QCoro::Task<void> store(HotkeyBinding binding);

    AppLogger m_logger{QStringLiteral("HotkeySettingsPage")};
    state::ProviderContainer* m_container = nullptr;
    state::Subscription m_subscription;
    QList<HotkeyBinding> m_bindings;
    bool m_available = false;
    int m_editing = -1;
    std::optional<HotKey> m_pending;
    bool m_busy = false;
};

} // namespace varnette::app
