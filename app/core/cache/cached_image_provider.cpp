#include "app/core/cache/cached_image_provider.h"

#include "app/common/app_logger.h"
#include "app/common/components/cached_image_rules.h"
#include "app/common/components/image_rounding.h"
#include "app/core/cache/app_cache_managers.h"
#include "app/core/cache/cached_image_response.h"
#include "platform/async/cancellable_delay.h"
#include "platform/async/spawn.h"
#include "platform/async/worker_result.h"
#include "platform/cache/cache_errors.h"
#include "platform/cache/image_resize.h"
#include "platform/cache/image_work_pool.h"
#include "platform/cache/store_files.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QUrl>
#include <exception>
#include <optional>
#include <qcoro/qcorofuture.h>

namespace varnette::app {

namespace {

const AppLogger& logger() {
    static const AppLogger log(QStringLiteral("CachedImage"));
    return log;
}

// What one id asks for.
struct ImageJob {
    QString address;
    QSize box;
    bool cover = false;
    std::optional<ImageRounding> rounding;
};

// What the UI thread found in the cache for a job: the resized copy to decode, or the original
// to make it from.
struct JobFiles {
    QString key{};
    cache::ImageSize size{};
    std::optional<cache::CachedFile> resized{};
    std::optional<cache::CachedFile> original{};
    QString folder{};
};

// What a worker thread made of a job besides the picture it handed over.
struct Rendered {
    std::optional<cache::StoredFile> copy;
    QString failure;
};

cache::ImageSize sizeOf(const QSize& requested) {
    cache::ImageSize size;
    if (requested.width() > 0) {
        size.maxWidth = requested.width();
    }
    if (requested.height() > 0) {
        size.maxHeight = requested.height();
    }
    return size;
}

// The address without what may carry a token.
QString shownAddress(const QString& address) {
    return QUrl(address).toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

void checkNotCancelled(const CachedImageResponse& response) {
    if (response.isCancelled()) {
        throw cache::CacheCancelledError(QStringLiteral("The image is no longer wanted."));
    }
}

// UI thread: index lookups and the download; the one header read goes to a worker.
QCoro::Task<JobFiles> findFiles(ImageJob job, const CachedImageResponse& response,
                                async::CancellationSource* cancellation) {
    const cache::DownloadRequest request{.url = job.address, .cancellation = cancellation};
    JobFiles files;
    files.key = request.effectiveKey();
    files.size = sizeOf(job.box);
    if (job.cover) {
        // The original's header tells its size; the covering copy is then kept like any other
        // resized copy, and an original no larger than the box is shown as it is.
        files.original = co_await AppImageCacheManager::instance().getSingleFile(request);
        checkNotCancelled(response);
        QFuture<QSize> header =
            QtConcurrent::run(&cache::imageWorkPool(),
                              [path = files.original->path] { return cache::readImageSize(path); });
        files.size = coverImageSize(job.box, co_await header);
        checkNotCancelled(response);
    }
    auto& manager = AppImageCacheManager::instance();
    if (!files.size.isEmpty()) {
        files.resized = co_await manager.getFileFromCache(
            cache::ImageCacheManager::resizedKey(files.key, files.size));
    }
    if (!files.resized && !files.original) {
        files.original = co_await manager.getSingleFile(request);
        checkNotCancelled(response);
    }
    files.folder = AppImageCacheManager::instance().folderForNewFiles();
    co_return files;
}

// A worker thread: decode at the drawn size, round, hand over, then write the resized copy.
Rendered render(CachedImageResponse* response, const ImageJob& job, const JobFiles& files) {
    if (response->isCancelled()) {
        response->handOverNothing();
        return {};
    }
    Rendered rendered;
    cache::ResizedImage resized;
    try {
        if (files.resized) {
            resized.image = cache::decodeImageFile(files.resized->path, files.size);
        } else {
            resized = cache::resizeImageFile(files.original->path, files.size);
        }
    } catch (const std::exception& error) {
        rendered.failure = QString::fromUtf8(error.what());
        response->handOverNothing();
        return rendered;
    }
    response->handOver(job.rounding ? roundedImage(resized.image, *job.rounding, job.cover)
                                    : resized.image);
    if (resized.hasCopy()) {
        try {
            rendered.copy =
                cache::writeNewStoreFile(files.folder, resized.copyBytes, resized.copyExtension);
        } catch (const std::exception& error) {
            rendered.failure = QString::fromUtf8(error.what());
        }
    }
    return rendered;
}

// Records the copy a worker wrote, unless the cache was replaced meanwhile.
QCoro::Task<void> keepCopy(JobFiles files, cache::StoredFile copy) {
    auto& manager = AppImageCacheManager::instance();
    if (manager.folderForNewFiles() != files.folder) {
        cache::removeStoreFile(files.folder, copy.fileName);
        co_return;
    }
    co_await manager.adoptResizedFile(files.key, files.size, copy);
}

QCoro::Task<void> load(CachedImageResponse* response, ImageJob job) {
    std::optional<JobFiles> files;
    QString failure;
    {
        async::CancellationSource cancellation;
        try {
            if (response->watchCancellation(&cancellation)) {
                files = co_await findFiles(job, *response, &cancellation);
            }
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        response->stopWatching();
    }
    if (!files) {
        if (!response->isCancelled()) {
            logger().d(QStringLiteral("%1 could not be loaded: %2")
                           .arg(shownAddress(job.address), failure));
        }
        response->handOverNothing();
        co_return;
    }
    QFuture<async::WorkerResult<Rendered>> work =
        async::startOnWorker(&cache::imageWorkPool(), [response, job, files = *files] {
            return render(response, job, files);
        });
    async::WorkerResult<Rendered> done = co_await work;
    const Rendered rendered = done.take();
    if (!rendered.failure.isEmpty()) {
        logger().d(QStringLiteral("%1 could not be loaded: %2")
                       .arg(shownAddress(job.address), rendered.failure));
    }
    if (rendered.copy) {
        try {
            co_await keepCopy(*files, *rendered.copy);
        } catch (const std::exception& error) {
            logger().d(QStringLiteral("the resized copy of %1 was not kept: %2")
                           .arg(shownAddress(job.address), QString::fromUtf8(error.what())));
        }
    }
}

} // namespace

void CachedImageProvider::install(QQmlEngine* engine) {
    if (!engine->imageProvider(providerId)) {
        engine->addImageProvider(providerId, new CachedImageProvider);
    }
}

QString CachedImageProvider::addressOf(const QString& id) {
    const auto decoded = QByteArray::fromBase64Encoding(
        id.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? QString::fromUtf8(*decoded) : QString();
}

QQuickImageResponse* CachedImageProvider::requestImageResponse(const QString& id,
                                                               const QSize& requestedSize) {
    auto* response = new CachedImageResponse;
    ImageJob job;
    job.box = requestedSize;
    job.cover = id.startsWith(kCoverImageIdPrefix);
    QString rest = job.cover ? id.mid(kCoverImageIdPrefix.size()) : id;
    if (const auto mark = readImageRoundingMark(rest)) {
        job.rounding = mark->rounding;
        rest = rest.mid(mark->length);
    }
    job.address = addressOf(rest).trimmed();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [response, job = std::move(job)] {
            if (!isFetchableImageAddress(job.address)) {
                logger().d(QStringLiteral("not an http(s) image address: %1")
                               .arg(shownAddress(job.address)));
                response->handOverNothing();
                return;
            }
            async::spawn(load(response, job), QStringLiteral("loading a cached image"));
        },
        Qt::QueuedConnection);
    return response;
}

} // namespace varnette::app
