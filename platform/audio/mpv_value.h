#pragma once

#include <mpv/client.h>

#include <QByteArray>
#include <QVariant>
#include <deque>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace varnette::audio {

// A value handed to libmpv as an mpv_node: commands with named or positional arguments,
// string lists, numbers. Built in our own types so that no libmpv memory is shared.
struct MpvValue {
    using Array = std::vector<MpvValue>;
    using Map = std::vector<std::pair<QByteArray, MpvValue>>;

    std::variant<QByteArray, qint64, double, bool, Array, Map> value;

    static MpvValue text(QByteArray text) { return {std::move(text)}; }
    static MpvValue integer(qint64 number) { return {number}; }
    static MpvValue real(double number) { return {number}; }
    static MpvValue flag(bool set) { return {set}; }
    static MpvValue array(Array items) { return {std::move(items)}; }
    static MpvValue map(Map entries) { return {std::move(entries)}; }
    static MpvValue textArray(const QList<QByteArray>& items);
};

// The mpv_node of a value, with the memory it points into. libmpv copies what it is given, so
// the node only has to live through the call.
class MpvNode {
public:
    explicit MpvNode(const MpvValue& value);
    MpvNode(const MpvNode&) = delete;
    MpvNode& operator=(const MpvNode&) = delete;

    mpv_node* get() { return &m_root; }

private:
    mpv_node build(const MpvValue& value);

    std::deque<QByteArray> m_texts;
    std::deque<std::vector<mpv_node>> m_values;
    std::deque<std::vector<char*>> m_keys;
    std::deque<mpv_node_list> m_lists;
    mpv_node m_root{};
};

// A node that libmpv gave back (a command's result, a property) as a QVariant: maps become
// QVariantMap, arrays QVariantList, strings QString; absent values an invalid QVariant.
QVariant mpvNodeToVariant(const mpv_node& node);

} // namespace varnette::audio
