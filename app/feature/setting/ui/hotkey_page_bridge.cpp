/*
 * Turns the stored hot-key bindings into display rows and runs the sheet on which one action's
 * combination is recorded, saved or switched off. Changes flow one way: saving, disabling and
 * resetting go to the settings logic, and the rows change when the followed provider reports a new
 * list, which replaces `m_bindings`. The sheet's state is `m_editing`, -1 while closed, and
 * `m_pending`; a key press alters the latter alone until the user saves. Writes run as coroutines
 * that may outlive the page, so they check a `QPointer` before touching it after an await.
 */
#include "app/feature/setting/ui/hotkey_page_bridge.h"

#include "app/common/toast_util.h"
#include "app/core/host_plugins/global_hot_keys_plugin.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/hotkeys/hotkey_settings_logic.h"
#include "app/core/hotkeys/physical_keys.h"
#include "app/feature/setting/domain/hotkey_recording.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QPointer>
#include <exception>

namespace varnette::app {

namespace {

struct HotkeyRowText {
    const char* title;
    const char* subtitle;
};

// Indexed by the numeric value of `HotkeyAction`, so the order here must match the enum's values 0
// to 3. The texts are UTF-8 bytes and are read with `QString::fromUtf8`.
const HotkeyRowText kHotkeyRowTexts[] = {
    {"播放/暂停", "切换当前播放状态"},
    {"上一首", "跳转到上一首歌曲"},
    {"下一首", "跳转到下一首歌曲"},
    {"显示/隐藏桌面", "显示或隐藏主窗口"},
};

// Shortens a physical key name for display: "KeyB" becomes "B", "Digit5" becomes "5" and
// "ArrowLeft" an arrow. The length check limits the first rule to "Key" plus one character. A name
// that no rule covers is shown unchanged.
QString hotkeyKeyCap(const QString& name) {
    if (name.startsWith(QLatin1String("Key")) && name.size() == 4) {
        return name.mid(3);
    }
    if (name.startsWith(QLatin1String("Digit"))) {
        return name.mid(5);
    }
    static const QHash<QString, QString> caps{
        {QStringLiteral("ArrowLeft"), QStringLiteral("←")},
        {QStringLiteral("ArrowRight"), QStringLiteral("→")},
        {QStringLiteral("ArrowUp"), QStringLiteral("↑")},
        {QStringLiteral("ArrowDown"), QStringLiteral("↓")},
        {QStringLiteral("Escape"), QStringLiteral("Esc")},
    };
    return caps.value(name, name);
}

GlobalHotKeysPlugin* hotKeysPlugin(state::ProviderContainer& container) {
    return container.read(pluginRegistryProvider)
        ->find<GlobalHotKeysPlugin>(plugin_names::globalHotKeys);
}

} // namespace

HotkeyPageBridge::HotkeyPageBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("HotkeySettingsPage"), QStringLiteral("the hot-key page"),
                   parent) {}

HotkeyPageBridge::~HotkeyPageBridge() = default;

void HotkeyPageBridge::attached(state::ProviderContainer& container) {
    m_hotkeys.follow(
        container, hotkeySettingsLogicProvider,
        [this](const std::optional<QList<HotkeyBinding>>&, const QList<HotkeyBinding>& next) {
            m_bindings = next;
            Q_EMIT rowsChanged();
        });
    // A missing plug-in, or a lookup that throws, leaves `m_available` false and the page still
    // works; the signal below goes out in either case.
    try {
        GlobalHotKeysPlugin* plugin = hotKeysPlugin(container);
        m_available = plugin && plugin->available();
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("No hot-key plug-in: ") + QString::fromUtf8(error.what()));
    }
    Q_EMIT availableChanged();
}

QStringList HotkeyPageBridge::keyCaps(const HotKey& hotKey) {
    QStringList caps;
    for (HotKeyModifier modifier : hotKey.modifiers) {
        switch (modifier) {
        case HotKeyModifier::control:
            caps.append(QStringLiteral("Ctrl"));
            break;
        case HotKeyModifier::alt:
            caps.append(QStringLiteral("Alt"));
            break;
        case HotKeyModifier::shift:
            caps.append(QStringLiteral("Shift"));
            break;
        case HotKeyModifier::meta:
            caps.append(QStringLiteral("Super"));
            break;
        case HotKeyModifier::capsLock:
            caps.append(QStringLiteral("CapsLock"));
            break;
        case HotKeyModifier::fn:
            caps.append(QStringLiteral("Fn"));
            break;
        }
    }
    // The key itself comes last, after the modifiers in the order the hot key lists them; a key
    // without a known name shows as "?".
    caps.append(hotkeyKeyCap(physicalKeyName(hotKey.physicalKey).value_or(QStringLiteral("?"))));
    return caps;
}

QVariantList HotkeyPageBridge::rows() const {
    QVariantList rows;
    for (int i = 0; i < 4; ++i) {
        const auto action = HotkeyAction(i);
        // Stays empty when the action has no binding or its binding yields no hot key; the row
        // then shows as not enabled, with no keys.
        std::optional<HotKey> hotKey;
        for (const HotkeyBinding& binding : m_bindings) {
            if (binding.action == action) {
                hotKey = binding.toHotKey();
                break;
            }
        }
        rows.append(QVariant::fromValue(
            HotkeyRow{.title = QString::fromUtf8(kHotkeyRowTexts[i].title),
                      .subtitle = QString::fromUtf8(kHotkeyRowTexts[i].subtitle),
                      .enabled = hotKey.has_value(),
                      .keys = hotKey ? keyCaps(*hotKey) : QStringList()}));
    }
    return rows;
}

QString HotkeyPageBridge::editingTitle() const {
    return m_editing < 0 ? QString() : QString::fromUtf8(kHotkeyRowTexts[m_editing].title);
}

QStringList HotkeyPageBridge::pendingKeys() const {
    return m_pending ? keyCaps(*m_pending) : QStringList();
}

void HotkeyPageBridge::openSheet(int index) {
    // `m_editing` later indexes the text table, so an index outside 0 to 3 must not get through.
    if (index < 0 || index > 3) {
        return;
    }
    m_editing = index;
    // Drops what an earlier sheet recorded, then starts from the action's current combination, so
    // saving without a key press stores that one again.
    m_pending.reset();
    for (const HotkeyBinding& binding : m_bindings) {
        if (binding.action == HotkeyAction(index)) {
            m_pending = binding.toHotKey();
        }
    }
    Q_EMIT editingChanged();
}

void HotkeyPageBridge::closeSheet() {
    m_editing = -1;
    m_pending.reset();
    Q_EMIT editingChanged();
}

bool HotkeyPageBridge::recordKey(int key, int modifiers) {
    if (m_editing < 0) {
        return false;
    }
    const auto hotKey = hotKeyFromKeyPress(key, modifiers);
    // A press that does not translate to a hot key leaves the earlier pending combination in
    // place.
    if (!hotKey) {
        return false;
    }
    m_pending = hotKey;
    Q_EMIT editingChanged();
    return true;
}

QCoro::Task<void> HotkeyPageBridge::store(HotkeyBinding binding) {
    QPointer<HotkeyPageBridge> self(this);
    state::ProviderContainer& container = *this->container();
    // Keeps the provider watched while `setBinding` is suspended, even if the page and its own
    // subscription go away meanwhile.
    const state::Subscription holding = container.watch(hotkeySettingsLogicProvider);
    co_await container.read(hotkeySettingsLogicProvider).setBinding(binding);
    if (self) {
        Q_EMIT sheetDone();
    }
}

QCoro::Task<void> HotkeyPageBridge::saveRecorded() {
    QPointer<HotkeyPageBridge> self(this);
    if (!container() || m_editing < 0 || m_busy) {
        co_return;
    }
    if (!m_pending) {
        ToastUtil::show(QStringLiteral("请先按下一个快捷键"));
        co_return;
    }
    // The action and the combination are copied before the first await, since `closeSheet` may
    // reset both members while the plug-in answers.
    const auto action = HotkeyAction(m_editing);
    HotKey probe = *m_pending;
    // True when one of the page's own bindings already has this key with these modifiers. Trying
    // to register it again would then say nothing about other programs, so the probe is skipped.
    bool ours = false;
    for (const HotkeyBinding& binding : m_bindings) {
        const auto current = binding.toHotKey();
        ours = ours || (current && current->physicalKey == probe.physicalKey &&
                        current->modifiers == probe.modifiers);
    }
    // Set before the first await, so a second tap on save returns at the check above.
    m_busy = true;
    Q_EMIT editingChanged();
    state::ProviderContainer& container = *this->container();
    // The page may close while the service answers: nothing of it is read after an await
    // unless it is still there.
    const AppLogger logger = this->logger();
    try {
        // A combination that another program holds is reported, not stored.
        GlobalHotKeysPlugin* plugin = m_available ? hotKeysPlugin(container) : nullptr;
        if (plugin && !ours) {
            probe.identifier = QStringLiteral("hotkeySettingsProbe");
            co_await plugin->registerHotKey(probe);
            // The registration was only a test and is given back before the binding is stored. If
            // registering throws, control jumps to the handlers and nothing is stored.
            co_await plugin->unregisterHotKey(probe);
        }
        if (!self) {
            co_return;
        }
        co_await store(HotkeyBinding::fromHotKey(action, probe));
    } catch (const GlobalHotKeyError& error) {
        if (self) {
            ToastUtil::show(QStringLiteral("该组合键不可用：") + error.message());
        }
    } catch (const std::exception& error) {
        logger.w(QStringLiteral("Saving the hot key failed: ") + QString::fromUtf8(error.what()));
    }
    if (self) {
        m_busy = false;
        Q_EMIT editingChanged();
    }
}

void HotkeyPageBridge::save() {
    async::spawn(saveRecorded(), "save a hot key");
}

void HotkeyPageBridge::disable() {
    if (!container() || m_editing < 0) {
        return;
    }
    for (const HotkeyBinding& binding : m_bindings) {
        if (binding.action == HotkeyAction(m_editing)) {
            // Only the flag changes in the copy, so the stored binding keeps its key combination.
            HotkeyBinding off = binding;
            off.enabled = false;
            async::spawn(store(off), "disable a hot key");
            return;
        }
    }
}

void HotkeyPageBridge::resetDefaults() {
    if (!container()) {
        return;
    }
    // The lambda takes its values as parameters, not captures: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement, possibly before the await resumes.
    async::spawn(
        [](QPointer<HotkeyPageBridge> self,
           state::ProviderContainer* container) -> QCoro::Task<void> {
            const state::Subscription holding = container->watch(hotkeySettingsLogicProvider);
            co_await container->read(hotkeySettingsLogicProvider).resetDefaults();
            if (self) {
                ToastUtil::show(QStringLiteral("已恢复默认快捷键"));
            }
        }(QPointer(this), container()),
        "reset the hot keys");
}

} // namespace varnette::app
