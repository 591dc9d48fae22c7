#pragma once

#include "platform/state/describe_value.h"

#include <QString>
#include <optional>
#include <utility>

namespace varnette::state {

enum class AsyncStatus { Loading, Data, Error };

// The state of something that arrives asynchronously: loading, data, or an error with its
// message. Loading and error keep the value shown before, when there was one, so a screen can
// go on showing it.
template <typename T>
class AsyncValue {
public:
    // Loading with nothing to show yet.
    AsyncValue() = default;

    static AsyncValue loading(std::optional<T> previous = std::nullopt) {
        return AsyncValue(AsyncStatus::Loading, std::move(previous), {});
    }
    static AsyncValue data(T value) {
        return AsyncValue(AsyncStatus::Data, std::optional<T>(std::in_place, std::move(value)), {});
    }
    static AsyncValue error(QString message, std::optional<T> previous = std::nullopt) {
        return AsyncValue(AsyncStatus::Error, std::move(previous), std::move(message));
    }

    AsyncStatus status() const { return m_status; }
    bool isLoading() const { return m_status == AsyncStatus::Loading; }
    bool hasError() const { return m_status == AsyncStatus::Error; }
    // True for data, and for loading or error that carry the previous value.
    bool hasValue() const { return m_value.has_value(); }
    // The data, or the previous value while loading or after an error.
    const std::optional<T>& value() const { return m_value; }
    // Empty unless this is an error.
    const QString& errorMessage() const { return m_error; }

    // Loading again, keeping the value on screen.
    AsyncValue toLoading() const { return loading(m_value); }
    // Failed, keeping the value on screen.
    AsyncValue toError(QString message) const { return error(std::move(message), m_value); }

    QString toString() const {
        switch (m_status) {
        case AsyncStatus::Loading:
            return m_value ? QStringLiteral("AsyncValue.loading(previous: %1)")
                                 .arg(detail::describeValue(*m_value))
                           : QStringLiteral("AsyncValue.loading()");
        case AsyncStatus::Data:
            return QStringLiteral("AsyncValue.data(%1)").arg(detail::describeValue(*m_value));
        case AsyncStatus::Error:
            return m_value ? QStringLiteral("AsyncValue.error(%1, previous: %2)")
                                 .arg(m_error, detail::describeValue(*m_value))
                           : QStringLiteral("AsyncValue.error(%1)").arg(m_error);
        }
        return {};
    }

    friend bool operator==(const AsyncValue&, const AsyncValue&) = default;

private:
    AsyncValue(AsyncStatus status, std::optional<T> value, QString error)
        : m_status(status)
        , m_value(std::move(value))
        , m_error(std::move(error)) {}

    AsyncStatus m_status = AsyncStatus::Loading;
    std::optional<T> m_value;
    QString m_error;
};

} // namespace varnette::state
