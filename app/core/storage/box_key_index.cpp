/*
 * Finds a key with two binary searches, the first over the last key of each run and the second
 * inside the chosen run. Building from frames sorts the live keys once and cuts them into runs;
 * later inserts, removals and restores go through place and unplace, which keep the runs and the
 * size in step, while the values follow in a separate hash under the same key. No run may be left
 * empty, because the first search reads the last slot of the runs it probes.
 */
#include "app/core/storage/box_key_index.h"

#include "app/core/storage/box_frame.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

namespace varnette::app {

namespace {

// Runs as an open makes them; an insert splits a run that grows past twice this.
constexpr size_t kRunSlots = 256;

bool slotBefore(const BoxKeyIndex::Slot& slot, const BoxKey& key) {
    return slot.key < key;
}

} // namespace

BoxKeyIndex BoxKeyIndex::fromFrames(std::vector<BoxFrame>& frames, bool keepValues) {
    BoxKeyIndex index;
    index.m_holdsValues = keepValues;
    // The frames of each key together, in file order: each key's last frame decides.
    std::vector<quint32> order(frames.size());
    std::iota(order.begin(), order.end(), quint32(0));
    // Sorting indices leaves the frames where they are. The sort must be stable: equal keys keep
    // their file order, without which an older frame could pass for a key's last one.
    std::stable_sort(order.begin(), order.end(),
                     [&](quint32 a, quint32 b) { return frames[a].key < frames[b].key; });
    std::vector<Slot> live;
    Counters& counters = index.m_counters;
    for (size_t first = 0; first < order.size();) {
        size_t end = first + 1;
        while (end < order.size() && frames[order[end]].key == frames[order[first]].key) {
            ++end;
        }
        BoxFrame* last = nullptr;
        // A frame without a value deletes its key. For the frames value, value, deletion, value
        // the count goes 0, 1, 2, 2 and the fourth frame is live; deleting a key that is not live
        // counts nothing.
        for (size_t at = first; at < end; ++at) {
            BoxFrame& frame = frames[order[at]];
            if (frame.value) {
                // A key deleted by a later frame still raises the highest integer key, just as
                // remove never lowers it.
                if (frame.key.isInteger() && frame.key.integer() > counters.highestIntegerKey) {
                    counters.highestIntegerKey = frame.key.integer();
                }
                counters.deletedEntries += last ? 1 : 0;
                last = &frame;
            } else if (last) {
                ++counters.deletedEntries;
                last = nullptr;
            }
        }
        if (last) {
            // The key is moved out only after the group's end is known, since the search for that
            // end compares against a key of this same group.
            live.push_back({std::move(last->key), last->offset, last->length});
            if (keepValues) {
                index.m_values.insert(live.back().key,
                                      std::make_shared<const BoxValue>(std::move(*last->value)));
            }
        }
        first = end;
    }
    index.m_size = static_cast<qsizetype>(live.size());
    // 600 live keys make runs of 256, 256 and 88; no live keys make no run at all.
    for (size_t first = 0; first < live.size(); first += kRunSlots) {
        const size_t end = std::min(live.size(), first + kRunSlots);
        std::vector<Slot>& run = index.m_runs.emplace_back();
        run.reserve(end - first);
        std::move(live.begin() + static_cast<std::ptrdiff_t>(first),
                  live.begin() + static_cast<std::ptrdiff_t>(end), std::back_inserter(run));
    }
    return index;
}

size_t BoxKeyIndex::runFor(const BoxKey& key) const {
    if (m_runs.empty()) {
        return 0;
    }
    // With runs ending in keys 10, 20 and 30, key 15 belongs to the second. Key 35 lies past them
    // all and goes to the last run, where an insert appends it.
    const auto found = std::lower_bound(
        m_runs.begin(), m_runs.end(), key,
        [](const std::vector<Slot>& run, const BoxKey& k) { return run.back().key < k; });
    return found == m_runs.end() ? m_runs.size() - 1 : size_t(found - m_runs.begin());
}

std::optional<BoxKeyIndex::Slot> BoxKeyIndex::place(Slot slot) {
    if (m_runs.empty()) {
        m_runs.emplace_back().push_back(std::move(slot));
        ++m_size;
        return std::nullopt;
    }
    const size_t at = runFor(slot.key);
    std::vector<Slot>& run = m_runs[at];
    const auto position = std::lower_bound(run.begin(), run.end(), slot.key, slotBefore);
    if (position != run.end() && position->key == slot.key) {
        // The old place is copied before it is overwritten, so that the caller can restore it. The
        // key and the size stay as they are.
        const Slot previous = *position;
        position->offset = slot.offset;
        position->length = slot.length;
        return previous;
    }
    run.insert(position, std::move(slot));
    ++m_size;
    if (run.size() > 2 * kRunSlots) {
        // A run splits on reaching 513 slots: 256 stay and 257 move to a new run right behind it,
        // which keeps the runs in key order.
        const auto half = run.begin() + static_cast<std::ptrdiff_t>(run.size() / 2);
        std::vector<Slot> back(std::make_move_iterator(half), std::make_move_iterator(run.end()));
        run.erase(half, run.end());
        run.shrink_to_fit();
        // This may move every run in memory, so the reference to the split run must not be used
        // afterwards.
        m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(at) + 1, std::move(back));
    }
    return std::nullopt;
}

std::optional<BoxKeyIndex::Slot> BoxKeyIndex::unplace(const BoxKey& key) {
    if (m_runs.empty()) {
        return std::nullopt;
    }
    const size_t at = runFor(key);
    std::vector<Slot>& run = m_runs[at];
    const auto position = std::lower_bound(run.begin(), run.end(), key, slotBefore);
    if (position == run.end() || position->key != key) {
        return std::nullopt;
    }
    std::optional<Slot> previous = std::move(*position);
    run.erase(position);
    --m_size;
    // An empty run would break runFor, which calls back() on the runs it searches.
    if (run.empty()) {
        m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return previous;
}

std::optional<BoxEntry> BoxKeyIndex::entryOf(std::optional<Slot> slot, const BoxKey& key) {
    if (!slot) {
        return std::nullopt;
    }
    BoxEntry entry;
    entry.offset = slot->offset;
    entry.length = slot->length;
    if (m_holdsValues) {
        // Taking removes the value from the hash, so a removed key leaves none behind. On an
        // insert this has to happen before the new value is stored, or the new one would be
        // answered as the previous.
        entry.value = m_values.take(key);
    }
    return entry;
}

void BoxKeyIndex::setValue(const BoxKey& key, std::shared_ptr<const BoxValue> value) {
    if (m_holdsValues) {
        m_values.insert(key, std::move(value));
    }
}

std::optional<BoxEntry> BoxKeyIndex::insert(const BoxKey& key, BoxEntry entry) {
    if (key.isInteger() && key.integer() > m_counters.highestIntegerKey) {
        m_counters.highestIntegerKey = key.integer();
    }
    std::optional<BoxEntry> previous = entryOf(place({key, entry.offset, entry.length}), key);
    setValue(key, std::move(entry.value));
    if (previous) {
        ++m_counters.deletedEntries;
    }
    return previous;
}

std::optional<BoxEntry> BoxKeyIndex::remove(const BoxKey& key) {
    std::optional<BoxEntry> previous = entryOf(unplace(key), key);
    if (previous) {
        ++m_counters.deletedEntries;
    }
    return previous;
}

// An absent previous entry means that the key did not exist before, so undoing the change removes
// its slot and value. The counters keep what insert or remove added to them.
void BoxKeyIndex::restore(const BoxKey& key, std::optional<BoxEntry> previous) {
    if (previous) {
        place({key, previous->offset, previous->length});
        setValue(key, std::move(previous->value));
    } else {
        unplace(key);
        m_values.remove(key);
    }
}

// Whether the index holds values is a setting of the box and survives; the counters return to 0
// and -1.
void BoxKeyIndex::clear() {
    m_runs.clear();
    m_size = 0;
    m_values.clear();
    m_counters = {};
}

void BoxKeyIndex::dropValues() {
    m_holdsValues = false;
    m_values.clear();
}

const BoxKeyIndex::Slot* BoxKeyIndex::find(const BoxKey& key) const {
    if (m_runs.empty()) {
        return nullptr;
    }
    const std::vector<Slot>& run = m_runs[runFor(key)];
    const auto position = std::lower_bound(run.begin(), run.end(), key, slotBefore);
    return position != run.end() && position->key == key ? &*position : nullptr;
}

BoxKeyIndex::Slot* BoxKeyIndex::find(const BoxKey& key) {
    // Casting const away is allowed here because this overload runs only on an index that is not
    // const.
    return const_cast<Slot*>(std::as_const(*this).find(key));
}

const BoxValue* BoxKeyIndex::valueOf(const BoxKey& key) const {
    const auto found = m_values.constFind(key);
    // The pointer does not share ownership: it lasts only while the index or another holder keeps
    // the value.
    return found == m_values.constEnd() ? nullptr : found->get();
}

} // namespace varnette::app
