/*
 * Checks what listeners are told, and when: on a controller's state changes, on rebuilds and on
 * changes of a plain value. recordInto makes a listener that appends each call to a vector, and
 * comparing whole vectors catches extra, missing and reordered calls alike. Controllers announce
 * changes themselves, whereas labelProvider yields a plain QString that can only change through a
 * rebuild. The later tests cover shared list data and a provider that listens to another one.
 */
#include "platform/state/provider_container.h"
#include "platform/state/provider_ref.h"
#include "tests/platform/state/test_providers.h"

#include <QList>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

using namespace varnette::state;
using namespace varnette::state::testing;

namespace {

// One entry per call, as previous and next state; previous is empty when there was no earlier
// state to tell.
template <typename S>
using Calls = std::vector<std::pair<std::optional<S>, S>>;

template <typename S>
auto recordInto(Calls<S>& calls) {
    // Holds the vector by reference, so it must outlive the subscription. The tests declare it
    // first, which destroys it last.
    return [&calls](const std::optional<S>& previous, const S& next) {
        calls.emplace_back(previous, next);
    };
}

// Read only when labelProvider is built, so a new text has no effect until the provider is
// invalidated.
QString labelSource;
const Provider<QString> labelProvider{"labelProvider", [](ProviderRef&) { return labelSource; }};

const Provider<CounterController> disposableCounterProvider{
    "disposableCounterProvider",
    [](ProviderRef& ref) {
        ref.onDispose([] { journal << QStringLiteral("dispose counter"); });
        return std::make_unique<CounterController>();
    },
    Lifetime::AutoDispose};

// Mirrors ten times the counter's state, the way a controller follows another one.
const Provider<CounterController> mirrorProvider{
    "mirrorProvider", [](ProviderRef& ref) {
        // Starts at -1, which is no multiple of ten, so a state of 0 proves that the immediate
        // call arrived.
        auto mirror = std::make_unique<CounterController>(-1);
        ref.listen(disposableCounterProvider,
                   [m = mirror.get()](const auto&, int next) { m->set(next * 10); },
                   {.fireImmediately = true});
        return mirror;
    }};

// A controller of a list that it edits where it is.
class ListController : public Controller<QList<int>> {
public:
    ListController()
        : Controller(QList<int>{1, 2, 3}) {}
    void append(int value) {
        editState([&](QList<int>& list) {
            // QList shares its data implicitly, so this append copies the elements only if
            // something else still holds the same list.
            list.append(value);
            return true;
        });
    }
};

const Provider<ListController> listProvider{
    "listProvider", [](ProviderRef&) { return std::make_unique<ListController>(); }};

class ProviderListenTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
};

TEST_F(ProviderListenTest, ListenerSeesPreviousAndNextStateAcrossRebuilds) {
    ProviderContainer container;
    Calls<int> calls;
    Subscription listener =
        container.listen(counterProvider, recordInto(calls), {.fireImmediately = true});

    auto& counter = container.read(counterProvider);
    counter.set(1);
    // Setting an equal state is silent, so three calls to set() give two entries after the
    // immediate one.
    counter.set(1);
    counter.set(2);
    EXPECT_EQ(calls, (Calls<int>{{std::nullopt, 0}, {0, 1}, {1, 2}}));

    // A listened provider is rebuilt at once; its fresh state follows the last one seen.
    calls.clear();
    container.invalidate(counterProvider);
    EXPECT_EQ(calls, (Calls<int>{{2, 0}}));
    // Read afresh, since the reference taken above belongs to the instance that was invalidated.
    container.read(counterProvider).set(5);
    EXPECT_EQ(calls, (Calls<int>{{2, 0}, {0, 5}}));

    calls.clear();
    listener.reset();
    container.read(counterProvider).set(6);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ProviderListenTest, AListenerToldNoPreviousKeepsNoCopyAndHearsEachEditAndRebuild) {
    ProviderContainer container;
    // Whether each call had a previous state, and the size of the next.
    std::vector<std::pair<bool, qsizetype>> calls;
    Subscription listener = container.listen(
        listProvider,
        [&calls](const std::optional<QList<int>>& previous, const QList<int>& next) {
            // Stores only a flag and a size; keeping the list itself would share its data and
            // spoil the isDetached() check below.
            calls.emplace_back(previous.has_value(), next.size());
        },
        {.fireImmediately = true, .tellsPrevious = false});
    auto& list = container.read(listProvider);
    list.append(4);
    list.append(5);
    EXPECT_EQ(calls, (std::vector<std::pair<bool, qsizetype>>{{false, 3}, {false, 4}, {false, 5}}));
    EXPECT_TRUE(list.state().isDetached()) << "the edits found the list unshared";

    calls.clear();
    container.invalidate(listProvider);
    EXPECT_EQ(calls, (std::vector<std::pair<bool, qsizetype>>{{false, 3}})) << "the rebuilt one";
    container.read(listProvider).append(4);
    EXPECT_EQ(calls.size(), 2);

    // A listener told the previous state keeps it, so the next edit copies the list.
    Calls<QList<int>> told;
    Subscription keeping = container.listen(listProvider, recordInto(told));
    // Nothing has been recorded in told yet, as this listener does not fire at once. The second
    // holder of the list is therefore the listening itself.
    EXPECT_FALSE(container.read(listProvider).state().isDetached());
}

TEST_F(ProviderListenTest, ValueListenerHearsOnlyOfADifferentValue) {
    ProviderContainer container;
    Calls<QString> calls;
    labelSource = QStringLiteral("light");
    // Builds the label, so "light" becomes the value that later rebuilds are compared with,
    // without a call for it.
    Subscription listener = container.listen(labelProvider, recordInto(calls));

    container.invalidate(labelProvider);
    EXPECT_TRUE(calls.empty());

    labelSource = QStringLiteral("dark");
    container.invalidate(labelProvider);
    EXPECT_EQ(calls, (Calls<QString>{{QStringLiteral("light"), QStringLiteral("dark")}}));
}

TEST_F(ProviderListenTest, ProviderListeningToAnotherKeepsItUntilItIsDisposed) {
    ProviderContainer container;
    auto& mirror = container.read(mirrorProvider);
    EXPECT_EQ(mirror.state(), 0) << "told at once of the current state";

    container.read(disposableCounterProvider).set(3);
    EXPECT_EQ(mirror.state(), 30);
    settle();
    // The counter is auto-disposed and was otherwise only read, so mirrorProvider's listening
    // alone keeps it.
    EXPECT_TRUE(journal.isEmpty()) << "the listener follows the counter";

    // Invalidating the listened provider tells the listener of the new instance; the
    // listening provider itself is not rebuilt.
    container.invalidate(disposableCounterProvider);
    EXPECT_EQ(&container.read(mirrorProvider), &mirror);
    // The new counter starts at 0, and 0 * 10 replaces the 30 from before.
    EXPECT_EQ(mirror.state(), 0);

    // Drops the entry that the counter's own invalidation left.
    journal.clear();
    container.invalidate(mirrorProvider);
    settle();
    // Nothing follows or reads mirrorProvider after this, so its counter loses its only listener
    // and goes.
    EXPECT_EQ(journal, QStringList{"dispose counter"});
}

} // namespace
