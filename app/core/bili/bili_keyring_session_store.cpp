/*
 * Keeps a session split between a credential store and a preferences box, with an in-memory copy
 * of the credentials so that loading needs no waiting. Opening reads the credentials, finishes an
 * interrupted sign-out, then moves plain copies out of the box; a timer repeats that move while
 * any are left. Two shared sets steer the rest: m_secrets holds what is known to be stored, and
 * m_unread names the entries whose content is unknown and must not be overwritten carelessly. Two
 * counters keep retried moves apart from saves and clears, which wait for a running move.
 */
#include "app/core/bili/bili_keyring_session_store.h"

#include "app/core/bili/bili_await_all.h"
#include "app/core/bili/bili_keychain.h"
#include "app/core/storage/box_errors.h"
#include "app/core/storage/local_store.h"
#include "platform/async/cancellable_delay.h"
#include "platform/async/spawn.h"

namespace varnette::app {

namespace keys = bili_session_keys;

namespace {

BoxKey prefsKey(QLatin1String key) {
    return BoxKey(QString(key));
}

// Counts one operation in flight for as long as it lives, however the operation ends.
class Turn {
public:
    explicit Turn(int& count)
        : m_count(count) {
        ++m_count;
    }
    ~Turn() { --m_count; }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    // Refers to a counter of the store, so the store must outlive the Turn. In retryMove the local
    // shared_ptr is declared first and therefore released last.
    int& m_count;
};

} // namespace

BiliKeyringSessionStore::BiliKeyringSessionStore(std::shared_ptr<BiliCredentialStore> credentials,
                                                 TypedBox<QString> prefs)
    : m_credentials(std::move(credentials))
    , m_prefs(std::move(prefs)) {}

// Builds the store in steps because its constructor cannot await. The caller gets it only after
// the first move attempt, so no save or clear can overlap that attempt.
QCoro::Task<std::shared_ptr<BiliKeyringSessionStore>>
BiliKeyringSessionStore::open(std::shared_ptr<BiliCredentialStore> credentials,
                              TypedBox<QString> prefs, std::chrono::milliseconds moveRetry) {
    std::shared_ptr<BiliKeyringSessionStore> store(
        new BiliKeyringSessionStore(std::move(credentials), std::move(prefs)));
    // Weak, because a shared pointer held by the store, or by its own timer's callback, would keep
    // it alive forever.
    store->m_self = store;
    store->m_moveRetry = moveRetry;
    store->m_moveRetryTimer.setSingleShot(true);
    store->m_moveRetryTimer.callOnTimeout([weak = store->m_self] {
        async::spawn(retryMove(weak), QStringLiteral("moving plain credentials"));
    });
    // The order matters: the move comes last because it decides by m_secrets and m_unread, which
    // the reading fills and a pending sign-out empties.
    co_await store->readCredentials();
    co_await store->finishPendingRemoval();
    co_await store->moveCredentialsOutOfPrefs();
    store->scheduleMoveRetry();
    co_return store;
}

bool BiliKeyringSessionStore::holdsPlainCredentials() const {
    for (const QLatin1String key : keys::credentials) {
        if (m_prefs.containsKey(prefsKey(key))) {
            return true;
        }
    }
    return false;
}

void BiliKeyringSessionStore::scheduleMoveRetry() {
    // Does nothing once the box is free of plain credentials. As retryMove ends by calling this,
    // the single-shot timer is armed again after each attempt until then.
    if (!holdsPlainCredentials() || m_moveRetryTimer.isActive()) {
        return;
    }
    m_moveRetryTimer.start(m_moveRetry);
}

// Holds the store while it runs; one that is gone by the time the timer fires is left alone.
// It never runs beside a save or a clear: an old plain credential written after what one of
// them stored would replace it, or outlive a sign-out.
QCoro::Task<void> BiliKeyringSessionStore::retryMove(std::weak_ptr<BiliKeyringSessionStore> weak) {
    const std::shared_ptr<BiliKeyringSessionStore> store = weak.lock();
    if (!store) {
        co_return;
    }
    // With a save or clear in flight this round is skipped and only the timer is armed again.
    // Nothing is awaited between this test and the Turn below, so no change can begin in between
    // on the same thread.
    if (store->m_changesInFlight == 0) {
        const Turn moving(store->m_moving);
        // Read again first: the move skips keys in m_unread, so without this step a credential
        // that failed at start-up would stay plain for the whole run.
        co_await store->rereadUnreadCredentials();
        co_await store->moveCredentialsOutOfPrefs();
    }
    store->scheduleMoveRetry();
}

QCoro::Task<void> BiliKeyringSessionStore::waitForMove() {
    // Polls every 10 ms and returns at once when no move runs. It waits only for moves; saves and
    // clears do not wait for each other here.
    while (m_moving > 0) {
        co_await async::delay(std::chrono::milliseconds(10));
    }
}

QCoro::Task<void> BiliKeyringSessionStore::rereadUnreadCredentials() {
    // Iterates over a copy, because the loop removes keys from m_unread.
    for (const QString& key : QSet<QString>(m_unread)) {
        try {
            const std::optional<QString> value = co_await m_credentials->read(key);
            if (value) {
                m_secrets.insert(key, *value);
            }
            // Also reached when the store answers that there is no entry. The key is then known to
            // be empty, and its plain copy may be moved.
            m_unread.remove(key);
        } catch (const BiliCredentialStoreException&) {
            co_return; // still unavailable: the next retry reads it again
        }
    }
}

QCoro::Task<void> BiliKeyringSessionStore::readCredentials() {
    // Each key ends in one of three states: found (in m_secrets), no entry (in neither set) or
    // failed (in m_unread). The exception is caught per key, so one failure does not stop the
    // others from being read.
    for (const QLatin1String key : keys::credentials) {
        try {
            if (const auto value = co_await m_credentials->read(key)) {
                m_secrets.insert(key, *value);
            }
        } catch (const BiliCredentialStoreException&) {
            m_unread.insert(key);
            m_logger.w(QStringLiteral("Stored credential unavailable"), std::current_exception());
        }
    }
}

QCoro::Task<void> BiliKeyringSessionStore::finishPendingRemoval() {
    // A missing mark compares unequal to "true" as well, so an ordinary start leaves here.
    if (m_prefs.get(prefsKey(keys::pendingRemoval)) != QLatin1String("true")) {
        co_return;
    }
    // The user signed out: what the credential store still holds is not loaded either way.
    m_secrets.clear();
    m_unread.clear();
    try {
        co_await removeAllCredentials();
    } catch (const BiliCredentialStoreException&) {
        m_logger.w(QStringLiteral("The credentials of a sign-out are still stored; they are not "
                                  "loaded and are deleted at the next start"),
                   std::current_exception());
        m_secrets.clear();
        // Leaves the mark in place, which is what makes the next start try again.
        co_return;
    }
    try {
        // Unmarked only after the deletions succeeded. If this fails, the next start merely
        // repeats them, unless a save takes the mark off first.
        co_await markPendingRemoval(false);
        m_logger.i(QStringLiteral("Deleted the credentials of an earlier sign-out"));
    } catch (const BoxError&) {
        m_logger.w(QStringLiteral("Could not unmark the deleted credentials"),
                   std::current_exception());
    }
}

QCoro::Task<void> BiliKeyringSessionStore::removeAllCredentials() {
    std::vector<QCoro::Task<void>> deletions;
    for (const QLatin1String key : keys::credentials) {
        deletions.push_back(removeCredential(key));
    }
    co_await awaitAll(std::move(deletions));
}

// Unmarking removes the entry instead of writing another value, and does nothing when there is
// none, so callers need not know whether a mark was set.
QCoro::Task<void> BiliKeyringSessionStore::markPendingRemoval(bool pending) {
    const BoxKey key = prefsKey(keys::pendingRemoval);
    if (pending) {
        const QString marked(QLatin1String("true"));
        co_await m_prefs.put(key, marked);
    } else if (m_prefs.containsKey(key)) {
        const QList<BoxKey> keyList{key};
        co_await m_prefs.removeAll(keyList);
    }
}

QCoro::Task<void> BiliKeyringSessionStore::moveCredentialsOutOfPrefs() {
    // Collects the keys whose plain copy may go. Say three keys have plain copies: one in neither
    // set is written and collected, one already in m_secrets is collected without being written,
    // and one in m_unread is left alone.
    QList<QString> moved;
    for (const QLatin1String key : keys::credentials) {
        const std::optional<QString> plain = m_prefs.get(prefsKey(key));
        if (!plain) {
            continue;
        }
        // An entry already in the credential store was written later than the plain copy, and
        // one that could not be read may be such an entry.
        if (m_unread.contains(key)) {
            continue;
        }
        if (!m_secrets.contains(key)) {
            try {
                co_await writeCredential(key, *plain);
            } catch (const BiliCredentialStoreException&) {
                m_logger.w(QStringLiteral("A credential stays in \"prefs\" until the credential "
                                          "store can take it"),
                           std::current_exception());
                // The key is not collected, so its plain copy survives, credential() still finds
                // it there, and the remaining keys get their turn.
                continue;
            }
        }
        moved.append(key);
    }
    if (moved.isEmpty()) {
        co_return;
    }
    try {
        // Runs after the writes, so a failure here leaves two copies rather than none. The next
        // attempt finds the keys in m_secrets and only has to delete.
        co_await removeFromPrefs(moved, true);
        m_logger.i(QStringLiteral("Moved %1 credentials out of \"prefs\"").arg(moved.size()));
    } catch (const BoxError&) {
        m_logger.w(QStringLiteral("Could not delete the moved credentials from \"prefs\""),
                   std::current_exception());
    }
}

QCoro::Task<void> BiliKeyringSessionStore::writeCredential(QString key, QString value) {
    // Memory follows only once the store has accepted the value; if this throws, m_secrets and
    // m_unread stay as they were.
    co_await m_credentials->write(key, value);
    m_secrets.insert(key, value);
    m_unread.remove(key);
}

QCoro::Task<void> BiliKeyringSessionStore::removeCredential(QString key) {
    // As in writeCredential, a refused deletion throws before the memory copy changes.
    co_await m_credentials->remove(key);
    m_secrets.remove(key);
    m_unread.remove(key);
}

QCoro::Task<void> BiliKeyringSessionStore::removeFromPrefs(QList<QString> keyList, bool compact) {
    QList<BoxKey> boxKeys;
    for (const QString& key : keyList) {
        boxKeys.append(BoxKey(key));
    }
    co_await m_prefs.removeAll(boxKeys);
    if (compact) {
        // Deleted frames still hold the plain text until the file is rewritten.
        co_await m_prefs.compact();
    }
}

QString BiliKeyringSessionStore::credential(QLatin1String key) const {
    // Decided by the presence of an entry, not by its content: a stored empty text still wins over
    // a plain copy in the box.
    if (const auto secret = m_secrets.constFind(key); secret != m_secrets.constEnd()) {
        return *secret;
    }
    return m_prefs.get(prefsKey(key), QString());
}

std::optional<BiliSession> BiliKeyringSessionStore::load() const {
    BiliSession session;
    session.cookie = credential(keys::cookie);
    // The cookie alone decides whether there is a session; other fields may be empty without
    // making the load fail.
    if (session.cookie.isEmpty()) {
        return std::nullopt;
    }
    session.sessData = credential(keys::sessData);
    session.biliJct = credential(keys::biliJct);
    session.refreshToken = credential(keys::refreshToken);
    session.dedeUserId = m_prefs.get(prefsKey(keys::dedeUserId), QString());
    bool isInteger = false;
    const qint64 mid = m_prefs.get(prefsKey(keys::mid), QString()).toLongLong(&isInteger, 10);
    // save() writes a missing mid as an empty text, which does not parse, so the field is left
    // unset here; "123" gives 123.
    if (isInteger) {
        session.mid = mid;
    }
    session.uname = m_prefs.get(prefsKey(keys::uname), QString());
    session.face = m_prefs.get(prefsKey(keys::face), QString());
    session.imgKey = m_prefs.get(prefsKey(keys::imgKey), QString());
    session.subKey = m_prefs.get(prefsKey(keys::subKey), QString());
    session.buvid3 = m_prefs.get(prefsKey(keys::buvid3), QString());
    return session;
}

QCoro::Task<void> BiliKeyringSessionStore::save(BiliSession session) {
    co_await waitForMove();
    // Taken after the wait and held to the end, including an early return or an exception, so a
    // retry that falls due meanwhile postpones itself.
    const Turn changing(m_changesInFlight);
    if (!m_unread.isEmpty() && !session.isLoggedIn()) {
        // The credential store may still hold a sign-in that it would not give at start-up;
        // only a new sign-in may replace it.
        m_logger.w(QStringLiteral("The stored session could not be read; it is kept, and the "
                                  "session of this run is not stored"));
        co_return;
    }
    // All four are written, empty ones too, so no value of an earlier session survives beside new
    // ones. Each accepted write also updates m_secrets and takes its key out of m_unread.
    std::vector<QCoro::Task<void>> credentialWrites;
    credentialWrites.push_back(writeCredential(keys::cookie, session.cookie));
    credentialWrites.push_back(writeCredential(keys::sessData, session.sessData));
    credentialWrites.push_back(writeCredential(keys::biliJct, session.biliJct));
    credentialWrites.push_back(writeCredential(keys::refreshToken, session.refreshToken));
    // "prefs" waits for the credential store: a save it refuses must not empty the user id,
    // the profile and the keys of the session that it still holds.
    co_await awaitAll(std::move(credentialWrites));
    // The credentials of an earlier sign-out are overwritten now, and so are any plain copies.
    co_await markPendingRemoval(false);
    // These copies are older than what was just stored. They are gathered by presence, so a save
    // without any skips the removal and the compaction.
    QList<QString> plainCopies;
    for (const QLatin1String key : keys::credentials) {
        if (m_prefs.containsKey(prefsKey(key))) {
            plainCopies.append(key);
        }
    }
    if (!plainCopies.isEmpty()) {
        co_await removeFromPrefs(plainCopies, true);
    }

    // An absent text is stored as an empty one, which overwrites what an earlier session left
    // under that key.
    const auto text = [](const std::optional<QString>& value) { return value.value_or(QString()); };
    std::vector<QCoro::Task<void>> prefsWrites;
    prefsWrites.push_back(m_prefs.put(prefsKey(keys::dedeUserId), session.dedeUserId));
    prefsWrites.push_back(
        m_prefs.put(prefsKey(keys::mid), session.mid ? QString::number(*session.mid) : QString()));
    prefsWrites.push_back(m_prefs.put(prefsKey(keys::uname), text(session.uname)));
    prefsWrites.push_back(m_prefs.put(prefsKey(keys::face), text(session.face)));
    prefsWrites.push_back(m_prefs.put(prefsKey(keys::imgKey), text(session.imgKey)));
    prefsWrites.push_back(m_prefs.put(prefsKey(keys::subKey), text(session.subKey)));
    prefsWrites.push_back(m_prefs.put(prefsKey(keys::buvid3), text(session.buvid3)));
    co_await awaitAll(std::move(prefsWrites));
}

QCoro::Task<void> BiliKeyringSessionStore::clear() {
    co_await waitForMove();
    const Turn changing(m_changesInFlight);
    QList<QString> prefsKeys;
    // Decides whether the box is compacted: that is needed only when secrets in plain text are
    // among the deleted entries.
    bool plainCredentials = false;
    for (const QLatin1String key : keys::prefs) {
        prefsKeys.append(key);
    }
    for (const QLatin1String key : keys::credentials) {
        if (m_prefs.containsKey(prefsKey(key))) {
            prefsKeys.append(key);
            plainCredentials = true;
        }
    }
    // Marked first, so that a deletion the credential store refuses, or a run that ends
    // before it answers, is made at the next start.
    try {
        co_await markPendingRemoval(true);
    } catch (const BoxError&) {
        // The sign-out goes on without the mark; only the repeat at the next start is lost if a
        // deletion fails too.
        m_logger.w(QStringLiteral("Could not mark the credentials for deletion"),
                   std::current_exception());
    }
    // Both parts are put under way before either is awaited, so a refusal by the credential store
    // does not keep the box from being cleared.
    std::vector<QCoro::Task<void>> deletions;
    deletions.push_back(removeAllCredentials());
    deletions.push_back(removeFromPrefs(prefsKeys, plainCredentials));
    std::exception_ptr failure;
    try {
        co_await awaitAll(std::move(deletions));
    } catch (...) {
        // Held back instead of passed on at once, so that the memory copies are emptied first and
        // load() cannot return the old session.
        failure = std::current_exception();
    }
    // Signed out for this run whatever the credential store kept.
    m_secrets.clear();
    m_unread.clear();
    if (failure) {
        // Leaves before the mark is removed below, so finishPendingRemoval() deletes the rest at
        // the next start.
        std::rethrow_exception(failure);
    }
    co_await markPendingRemoval(false);
}

QCoro::Task<std::shared_ptr<BiliSessionStore>> openBiliSessionStore() {
    // Awaited here rather than returned directly, since open() yields a pointer to the derived
    // class that must be converted to the base.
    co_return co_await BiliKeyringSessionStore::open(
        std::make_shared<BiliKeychain>(),
        localStore().typedBox<QString>(QString(box_names::prefs)));
}

} // namespace varnette::app
