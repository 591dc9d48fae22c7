#pragma once

// Shared helpers of the box store tests: temporary stores, byte fixtures, captured output.
#include "app/core/storage/box_adapter_registry.h"
#include "app/core/storage/box_frame.h"
#include "app/core/storage/box_reader.h"
#include "app/core/storage/box_store.h"
#include "app/core/storage/box_value.h"
#include "app/core/storage/box_writer.h"
#include "app/core/storage/local_store.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"
#include "tests/support/await_task.h"
#include "tests/support/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace varnette::app::testing {

using ::varnette::testing::await;

// Hex text to bytes; spaces and line breaks are ignored so fixtures can show their fields.
inline QByteArray fromHex(const char* hex) {
    QByteArray digits(hex);
    digits.replace(' ', "").replace('\n', "");
    return QByteArray::fromHex(digits);
}

// The bytes of a value of `depth` one-element lists around a null.
inline QByteArray nestedListBytes(int depth) {
    return fromHex("0a 01000000").repeated(depth) + fromHex("00");
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes, bool append = false) {
    QFile file(path);
    ASSERT_TRUE(file.open(append ? QIODevice::Append : QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The registry that initLocalStore fills: the seven record adapters.
inline const BoxAdapterRegistry& recordRegistry() {
    static const BoxAdapterRegistry registry = [] {
        BoxAdapterRegistry adapters;
        registerRecordAdapters(adapters);
        return adapters;
    }();
    return registry;
}

// A value's bytes: type byte and payload.
inline QByteArray encodeValue(const BoxValue& value,
                              const BoxAdapterRegistry& registry = recordRegistry()) {
    BoxWriter writer(registry);
    writer.writeValue(value);
    return writer.bytes();
}

inline BoxValue decodeValue(const QByteArray& bytes,
                            const BoxAdapterRegistry& registry = recordRegistry()) {
    BoxReader reader(bytes, registry);
    return reader.readValue();
}

inline QByteArray encodeFrame(const BoxKey& key, const BoxValue* value) {
    BoxWriter writer(recordRegistry());
    writeFrame(writer, key, value);
    return writer.bytes();
}

// A store over a temporary directory with the seven record adapters.
class BoxStoreTest : public ::testing::Test {
protected:
    BoxStoreTest() { reopenStore(); }

    // Drops the store (closing its boxes) and makes a fresh one over the same directory.
    void reopenStore(BoxWriteHook hook = {}, BoxSyncHook syncHook = {}) {
        m_store.reset();
        m_store =
            std::make_unique<BoxStore>(m_directory.path(), std::move(hook), std::move(syncHook));
        registerRecordAdapters(m_store->adapters());
    }
    BoxStore& store() { return *m_store; }
    std::shared_ptr<Box> open(const QString& name) { return await(m_store->openBox(name)); }
    QString path(const QString& file) const { return m_directory.filePath(file); }
    QString dir() const { return m_directory.path(); }

private:
    QTemporaryDir m_directory;
    std::unique_ptr<BoxStore> m_store;
};

// Collects what the store prints to standard output while it lives.
class StdoutCapture {
public:
    StdoutCapture() { ::testing::internal::CaptureStdout(); }
    ~StdoutCapture() {
        if (!m_taken) {
            ::testing::internal::GetCapturedStdout();
        }
    }
    QString take() {
        m_taken = true;
        return QString::fromStdString(::testing::internal::GetCapturedStdout());
    }

private:
    bool m_taken = false;
};

} // namespace varnette::app::testing
