#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace varnette::app::testing {

// The screens' container for the account and comment QML tests, the singleton
// `AccountFixture` of VarnetteTest.Account: a fake site on 127.0.0.1 (passport, account,
// comments), a session store in memory and a favourites store in a temporary folder. One per
// process; the screens attach to it as they do to the application's.
class AccountFixture : public QObject {
    Q_OBJECT
public:
    static AccountFixture& instance();

    // Signs in as "夜听者" (mid 777) without the QR flow.
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void signOut();
    Q_INVOKABLE bool signedIn() const;
    // Adds own collections by name; the first `withEntries` get one entry each.
    Q_INVOKABLE void addCollections(const QStringList& names, int withEntries = 0);
    Q_INVOKABLE QString collectionId(const QString& name) const;
    // What the next polls answer: a data code (0 confirms and signs in).
    Q_INVOKABLE void setPollCode(int code);
    Q_INVOKABLE int requestCount(const QString& path) const;
    // Whether the sign-in page's controller polls its code on the timer.
    Q_INVOKABLE bool qrPolling() const;
    // A CommentTarget of a video whose comments the fake site serves.
    Q_INVOKABLE QVariant commentTarget(const QString& title) const;
    // Makes the container now, so the screens made later attach to it.
    Q_INVOKABLE void open();

private:
    AccountFixture();
    ~AccountFixture() override;
    struct Run;
    void start();
    Run& run();

    std::unique_ptr<Run> m_run;
};

} // namespace varnette::app::testing
