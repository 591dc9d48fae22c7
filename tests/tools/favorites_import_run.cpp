// favorites_import_run DIRECTORY FILE: imports the export file FILE into the local store in
// DIRECTORY (the liked items and every collection of the file, no settings) as the data
// transfer page does, then closes the store. Prints "importing" when the import starts and
// "imported" when it is done, each on a line of its own, so that a test can kill it while the
// import writes and check what the store holds afterwards.
#include "app/core/settings/app_settings_store_provider.h"
#include "app/core/storage/local_store.h"
#include "app/feature/favorites/data/favorites_local_repository.h"
#include "app/feature/setting/data/app_transfer_repository.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"
#include "platform/state/provider_container.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

using namespace varnette::app;

namespace {

void printLine(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QCoro::Task<void> import(QString directory, QByteArray bytes) {
    co_await initLocalStore(directory, registerRecordAdapters);
    {
        varnette::state::ProviderContainer container;
        const auto favorites = container.read(favoritesLocalRepositoryProvider);
        co_await favorites->initialize();
        AppTransferRepository transfer(
            favorites, [favorites] { return favorites->loadState(); },
            container.read(appSettingsStoreProvider));
        const AppImportPreview preview = co_await transfer.previewImport(bytes);
        QSet<QString> chosen;
        for (const AppImportCollectionPreview& collection : preview.collections) {
            chosen.insert(collection.sourceCollectionId);
        }
        printLine("importing");
        co_await transfer.importBytes(bytes, true, false, chosen);
        printLine("imported");
        container.dispose();
    }
    co_await closeLocalStore();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: favorites_import_run DIRECTORY FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "favorites_import_run: cannot read %s\n", argv[2]);
        return 2;
    }
    try {
        varnette::async::runUntilDone(import(QString::fromLocal8Bit(argv[1]), file.readAll()),
                                      std::chrono::minutes(5));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "favorites_import_run: %s\n", error.what());
        return 1;
    }
    return 0;
}
