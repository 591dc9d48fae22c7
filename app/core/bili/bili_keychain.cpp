/*
 * Runs each credential operation as one QtKeychain job and turns its result into a return value or
 * an exception. An operation creates and configures a job, awaits its end in run(), then reads the
 * error before any data. The coroutine owns the job throughout, so the result is still readable
 * after the job has finished.
 */
#include "app/core/bili/bili_keychain.h"

#include <memory>
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace varnette::app {

namespace {

// A job emits `finished` from inside its own code, so it is deleted on a later turn.
struct LaterDeleter {
    void operator()(QObject* object) const { object->deleteLater(); }
};

template <typename Job>
using JobPointer = std::unique_ptr<Job, LaterDeleter>;

template <typename Job>
JobPointer<Job> makeJob(const QString& service, const QString& key) {
    JobPointer<Job> job(new Job(service));
    // The job would otherwise delete itself after finishing, while error() and textData() are
    // still needed and JobPointer would delete it a second time.
    job->setAutoDelete(false);
    // Secrets never go to a plain-text settings file.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QCoro::Task<void> run(QKeychain::Job* job) {
    // The wait is set up before start(), so that a job finishing early cannot emit the signal
    // unheard.
    auto finished = qCoro(job, &QKeychain::Job::finished);
    job->start();
    co_await std::move(finished);
}

[[noreturn]] void fail(const QString& action, const QString& key, const QKeychain::Job& job) {
    throw BiliCredentialStoreException(
        QStringLiteral("Could not %1 \"%2\" in the system credential store (Secret Service): %3")
            .arg(action, key, job.errorString()));
}

} // namespace

BiliKeychain::BiliKeychain(QString service)
    : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> BiliKeychain::read(QString key) {
    const auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    co_await run(job.get());
    // Tested before the general check, since a missing entry is also reported as an error but is
    // an ordinary answer here.
    if (job->error() == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) {
        fail(QStringLiteral("read"), key, *job);
    }
    co_return job->textData();
}

QCoro::Task<void> BiliKeychain::write(QString key, QString value) {
    const auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError) {
        fail(QStringLiteral("save"), key, *job);
    }
}

QCoro::Task<void> BiliKeychain::remove(QString key) {
    const auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    co_await run(job.get());
    // A missing entry already is the wanted end state, so repeating a deletion succeeds.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        fail(QStringLiteral("delete"), key, *job);
    }
}

} // namespace varnette::app
