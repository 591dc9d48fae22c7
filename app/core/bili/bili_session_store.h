#pragma once

#include "app/core/bili/bili_session.h"
#include "app/core/settings/settings_keys.h"
#include "platform/state/provider_ref.h"

#include <QLatin1String>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace varnette::app {

// The eleven keys a session is stored under (spelled in the table of settings keys). The four
// credentials live in the system's credential store, the others as texts in the box "prefs".
namespace bili_session_keys {
inline constexpr QLatin1String cookie = settings_keys::biliCookie.name;
inline constexpr QLatin1String sessData = settings_keys::biliSessData.name;
inline constexpr QLatin1String biliJct = settings_keys::biliJct.name;
inline constexpr QLatin1String dedeUserId = settings_keys::biliDedeUserId.name;
inline constexpr QLatin1String refreshToken = settings_keys::biliRefreshToken.name;
inline constexpr QLatin1String mid = settings_keys::biliMid.name;
inline constexpr QLatin1String uname = settings_keys::biliUname.name;
inline constexpr QLatin1String face = settings_keys::biliFace.name;
inline constexpr QLatin1String imgKey = settings_keys::biliImgKey.name;
inline constexpr QLatin1String subKey = settings_keys::biliSubKey.name;
inline constexpr QLatin1String buvid3 = settings_keys::biliBuvid3.name;

inline constexpr QLatin1String pendingRemoval = settings_keys::biliCredentialsPendingRemoval.name;

inline constexpr QLatin1String credentials[] = {cookie, sessData, biliJct, refreshToken};
inline constexpr QLatin1String prefs[] = {dedeUserId, mid, uname, face, imgKey, subKey, buvid3};
} // namespace bili_session_keys

// Keeps the site session across runs.
class BiliSessionStore {
public:
    virtual ~BiliSessionStore() = default;

    // The stored session, at once; none when no cookie text is stored. Optional texts load
    // as "" when missing, never as absent.
    virtual std::optional<BiliSession> load() const = 0;
    // Writes all eleven entries and completes when all have; on a failure the first one is
    // rethrown once every write that was started has ended.
    virtual QCoro::Task<void> save(BiliSession session) = 0;
    // Deletes all eleven entries the same way. A credential the credential store refused to
    // delete is no longer loaded, and is deleted again when the store is next opened.
    virtual QCoro::Task<void> clear() = 0;
};

// The store needs the credentials read before the controller is built (reads from the
// credential store are asynchronous), so start-up opens it and overrides this provider with
// it (see openBiliSessionStore).
inline const state::Provider<std::shared_ptr<BiliSessionStore>> biliSessionStoreProvider{
    "biliSessionStoreProvider", [](state::ProviderRef&) -> std::shared_ptr<BiliSessionStore> {
        throw std::logic_error("the site session store was not opened at start-up");
    }};

inline state::ProviderOverride biliSessionStoreOverride(std::shared_ptr<BiliSessionStore> store) {
    return biliSessionStoreProvider.overrideWith(
        [store = std::move(store)](state::ProviderRef&) { return store; });
}

// The program opens the store while its window loads and draws: the provider answers the store
// that `opened` holds by then. Nothing may read it before; the screens that do come later.
inline state::ProviderOverride biliSessionStoreOverrideWhenOpened(
    std::shared_ptr<const std::shared_ptr<BiliSessionStore>> opened) {
    return biliSessionStoreProvider.overrideWith(
        [opened = std::move(opened)](state::ProviderRef&) -> std::shared_ptr<BiliSessionStore> {
            if (!*opened) {
                throw std::logic_error("the site session store was read before it was opened");
            }
            return *opened;
        });
}

} // namespace varnette::app
