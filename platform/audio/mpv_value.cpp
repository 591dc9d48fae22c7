/*
 * Converts values both ways between our own types and libmpv's node trees. MpvNode::build walks an
 * MpvValue recursively and leaves texts, element arrays and list headers in the object's deques,
 * which the finished nodes point into. mpvNodeToVariant walks a node from libmpv and copies its
 * contents, so the QVariant does not depend on the node's memory.
 */
#include "platform/audio/mpv_value.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace varnette::audio {

MpvValue MpvValue::textArray(const QList<QByteArray>& items) {
    Array array;
    array.reserve(static_cast<size_t>(items.size()));
    for (const auto& item : items) {
        array.push_back(text(item));
    }
    return MpvValue::array(std::move(array));
}

// build fills the deques while m_root is being initialised, so m_root must stay declared after
// them in the class.
MpvNode::MpvNode(const MpvValue& value)
    : m_root(build(value)) {}

mpv_node MpvNode::build(const MpvValue& value) {
    mpv_node node{};
    if (const auto* text = std::get_if<QByteArray>(&value.value)) {
        // QByteArray keeps a NUL after its data.
        node.format = MPV_FORMAT_STRING;
        // A deque leaves its elements in place when it grows at the end, so pointers handed out
        // earlier stay valid; a vector could move them.
        node.u.string = m_texts.emplace_back(*text).data();
    } else if (const auto* integer = std::get_if<qint64>(&value.value)) {
        node.format = MPV_FORMAT_INT64;
        node.u.int64 = *integer;
    } else if (const auto* real = std::get_if<double>(&value.value)) {
        node.format = MPV_FORMAT_DOUBLE;
        node.u.double_ = *real;
    } else if (const auto* flag = std::get_if<bool>(&value.value)) {
        node.format = MPV_FORMAT_FLAG;
        node.u.flag = *flag ? 1 : 0;
    } else if (const auto* array = std::get_if<MpvValue::Array>(&value.value)) {
        // The reference survives the recursion below, although nested lists append their own
        // vectors to m_values.
        auto& items = m_values.emplace_back();
        items.reserve(array->size());
        for (const auto& item : *array) {
            items.push_back(build(item));
        }
        auto& list = m_lists.emplace_back();
        list.num = static_cast<int>(items.size());
        list.values = items.data();
        list.keys = nullptr;
        node.format = MPV_FORMAT_NODE_ARRAY;
        node.u.list = &list;
    } else if (const auto* map = std::get_if<MpvValue::Map>(&value.value)) {
        auto& items = m_values.emplace_back();
        auto& keys = m_keys.emplace_back();
        items.reserve(map->size());
        keys.reserve(map->size());
        for (const auto& [key, item] : *map) {
            // Keys and items grow in step, because libmpv pairs keys[i] with values[i]. Two
            // entries give num = 2, in the order of the map, duplicates included.
            keys.push_back(m_texts.emplace_back(key).data());
            items.push_back(build(item));
        }
        auto& list = m_lists.emplace_back();
        list.num = static_cast<int>(items.size());
        list.values = items.data();
        list.keys = keys.data();
        node.format = MPV_FORMAT_NODE_MAP;
        node.u.list = &list;
    }
    return node;
}

QVariant mpvNodeToVariant(const mpv_node& node) {
    switch (node.format) {
    case MPV_FORMAT_STRING:
    case MPV_FORMAT_OSD_STRING:
        return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_FLAG:
        return node.u.flag != 0;
    case MPV_FORMAT_INT64:
        return QVariant::fromValue<qint64>(node.u.int64);
    case MPV_FORMAT_DOUBLE:
        return node.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList items;
        for (int i = 0; i < node.u.list->num; ++i) {
            items << mpvNodeToVariant(node.u.list->values[i]);
        }
        return items;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap entries;
        for (int i = 0; i < node.u.list->num; ++i) {
            // insert replaces an equal key, so the last duplicate stays; QVariantMap sorts by key
            // and does not keep libmpv's order.
            entries.insert(QString::fromUtf8(node.u.list->keys[i]),
                           mpvNodeToVariant(node.u.list->values[i]));
        }
        return entries;
    }
    // MPV_FORMAT_NONE ends here, and so does a byte array.
    default:
        return {};
    }
}

} // namespace varnette::audio
