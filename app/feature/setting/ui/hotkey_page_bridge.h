#pragma once

#include "app/common/screen_bridge.h"
#include "app/core/hotkeys/hotkey_binding.h"
#include "app/feature/setting/ui/hotkey_row.h"
#include "platform/state/followed.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class HotkeySettingsLogic;

// The hot-key page as QML sees it, the element `HotkeyPageBridge`: the four bindings, the
// recording sheet's pending combination, and whether this session has global hot keys at all.
// Saving first tries the combination with the hot-key plug-in, so one that another program
// holds is reported instead of stored.
class HotkeyPageBridge : public ScreenBridge {
    Q_OBJECT
    QML_ELEMENT
    // The four actions as HotkeyRow values.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(int editing READ editing NOTIFY editingChanged)
    Q_PROPERTY(QString editingTitle READ editingTitle NOTIFY editingChanged)
    Q_PROPERTY(QStringList pendingKeys READ pendingKeys NOTIFY editingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY editingChanged)

public:
    explicit HotkeyPageBridge(QObject* parent = nullptr);
    ~HotkeyPageBridge() override;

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
    void attached(state::ProviderContainer& container) override;
    QCoro::Task<void> store(HotkeyBinding binding);

    state::Followed<HotkeySettingsLogic> m_hotkeys;
    QList<HotkeyBinding> m_bindings;
    bool m_available = false;
    int m_editing = -1;
    std::optional<HotKey> m_pending;
    bool m_busy = false;
};

} // namespace varnette::app
