/*
 * Runs a ProviderContainer through reads, watches, invalidation, disposal, failing builds and
 * overrides, and judges most results by a shared text journal. Factories that go through
 * makeService append "build X" when they run and register a callback that appends "dispose X", and
 * the Service destructor appends "destroy X", so one list shows both what happened and in which
 * order. The providers are shared constants, while each test makes its own container to hold the
 * instances. Letting go of an unfollowed auto-disposed instance waits for later turns of the event
 * loop, so tests call settle() before they look for it.
 */
#include "platform/state/provider_container.h"
#include "platform/state/provider_errors.h"
#include "platform/state/provider_ref.h"
#include "tests/platform/state/test_providers.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace varnette::state;
using namespace varnette::state::testing;

namespace {

struct PageKey {
    QString bvid;
    int page = 1;
    friend bool operator==(const PageKey&, const PageKey&) = default;
};

// Hashes the same two fields that the defaulted comparison uses, so equal keys hash alike. It has
// to stay in PageKey's namespace, where argument-dependent lookup finds it.
size_t qHash(const PageKey& key, size_t seed) {
    return qHashMulti(seed, key.bvid, key.page);
}

const Provider<Service> derivedProvider{
    "derivedProvider",
    [](ProviderRef& ref) {
        // The watch ties the source's life to this instance. It also runs before makeService, so
        // the source's build entry comes first in the journal.
        auto& source = ref.watch(disposableProvider);
        return makeService(ref, QStringLiteral("derived from ") + source.name());
    },
    Lifetime::AutoDispose};

const ProviderFamily<Service, PageKey> pageProvider{
    "pageProvider",
    [](ProviderRef& ref, const PageKey& key) {
        return makeService(ref, QStringLiteral("%1/%2").arg(key.bvid).arg(key.page));
    },
    Lifetime::AutoDispose};

// A store that is replaced by invalidation, and a logic provider that watches it.
int storeGeneration = 0;

const Provider<Service> storeProvider{"storeProvider", [](ProviderRef& ref) {
                                          // Counted before the name is made, so the first build
                                          // after SetUp is "store 1" and the next is "store 2".
                                          ++storeGeneration;
                                          return makeService(
                                              ref, QStringLiteral("store %1").arg(storeGeneration));
                                      }};

const Provider<Service> logicProvider{
    "logicProvider",
    [](ProviderRef& ref) {
        // The store's name is copied in at build time, so an instance that was not rebuilt would
        // still say "logic on store 1".
        return makeService(ref, QStringLiteral("logic on ") + ref.watch(storeProvider).name());
    },
    Lifetime::AutoDispose};

const Provider<Service> firstProvider{
    "firstProvider", [](ProviderRef& ref) { return makeService(ref, QStringLiteral("first")); }};
const Provider<Service> secondProvider{
    "secondProvider", [](ProviderRef& ref) { return makeService(ref, QStringLiteral("second")); }};
const Provider<Service> thirdProvider{"thirdProvider", [](ProviderRef& ref) {
                                          // The result is dropped on purpose: only the dependency
                                          // on firstProvider matters here.
                                          ref.watch(firstProvider);
                                          return makeService(ref, QStringLiteral("third"));
                                      }};

// Declared ahead so that loopAProvider's factory can name it; without extern this would be a
// definition. The factories run on a read, after both constants have been initialised.
extern const Provider<int> loopBProvider;
const Provider<int> loopAProvider{"loopAProvider",
                                  [](ProviderRef& ref) { return ref.watch(loopBProvider) + 1; }};
const Provider<int> loopBProvider{"loopBProvider",
                                  [](ProviderRef& ref) { return ref.watch(loopAProvider) + 1; }};

// An object that follows another provider through a Subscription of its own, which it ends
// only in its destructor.
class Follower {
public:
    explicit Follower(Subscription subscription)
        : m_subscription(std::move(subscription)) {}

private:
    Subscription m_subscription;
};

const Provider<Follower> followerProvider{"followerProvider",
                                          [](ProviderRef& ref) {
                                              // Watches through the container instead of ref, so
                                              // the following belongs to the Follower and lasts
                                              // until its destructor runs, past the provider's own
                                              // disposal.
                                              return std::make_unique<Follower>(
                                                  ref.container().watch(disposableProvider));
                                          },
                                          Lifetime::AutoDispose};

bool flakyFails = true;
const Provider<int> flakyProvider{"flakyProvider", [](ProviderRef& ref) {
                                      ref.watch(disposableProvider);
                                      // Registered before the throw, as is the watch above, so a
                                      // failed build has both a callback to run and a dependency
                                      // to release.
                                      ref.onDispose(
                                          [] { journal << QStringLiteral("dispose flaky"); });
                                      if (flakyFails) {
                                          throw std::runtime_error("store unavailable");
                                      }
                                      return 7;
                                  }};

class ProviderContainerTest : public ::testing::Test {
protected:
    // These globals outlive a test, and values destroyed along with a test's container can still
    // write to the journal after its last expectation.
    void SetUp() override {
        journal.clear();
        storeGeneration = 0;
        flakyFails = true;
    }
};

TEST_F(ProviderContainerTest, KeptProviderSurvivesWithoutFollowers) {
    ProviderContainer container;
    Service* first = &container.read(keptProvider);
    // Follows and lets go at once, since losing its last follower is what would end an
    // auto-disposed provider.
    container.watch(keptProvider).reset();
    settle();

    EXPECT_EQ(&container.read(keptProvider), first);
    // The address alone could belong to a new object in reused memory; a single build entry rules
    // that out.
    EXPECT_EQ(journal, QStringList{"build kept"});
}

TEST_F(ProviderContainerTest, DisposableProviderLivesWhileFollowedAndIsBuiltAnewAfterwards) {
    ProviderContainer container;
    Subscription screen = container.watch(disposableProvider);
    Subscription sheet = container.watch(disposableProvider);
    Service* first = &container.read(disposableProvider);

    screen.reset();
    settle();
    EXPECT_EQ(journal, QStringList{"build disposable"});

    // A follower replaced within one turn of the event loop keeps the instance.
    sheet.reset();
    // Followed again before the event loop turns, so the pending disposal finds a follower and
    // leaves the instance alone.
    Subscription replacement = container.watch(disposableProvider);
    settle();
    EXPECT_EQ(&container.read(disposableProvider), first);
    EXPECT_EQ(journal, QStringList{"build disposable"});

    replacement.reset();
    EXPECT_EQ(journal.size(), 1) << "disposal waits for a later turn";
    settle();
    // The dispose callback runs while the value still exists; its destructor comes after.
    EXPECT_EQ(journal,
              (QStringList{"build disposable", "dispose disposable", "destroy disposable"}));

    // A read alone follows nothing: the new instance goes again on a later turn.
    journal.clear();
    EXPECT_EQ(container.read(disposableProvider).name(), "disposable");
    settle();
    EXPECT_EQ(journal,
              (QStringList{"build disposable", "dispose disposable", "destroy disposable"}));
}

TEST_F(ProviderContainerTest, ProviderThatWatchesAnotherKeepsItUntilItGoesItself) {
    ProviderContainer container;
    Subscription screen = container.watch(derivedProvider);
    settle();
    EXPECT_EQ(journal, (QStringList{"build disposable", "build derived from disposable"}));

    journal.clear();
    screen.reset();
    settle();
    // Both dispose callbacks run before either value is destroyed, and within each phase the
    // dependent goes before what it watches.
    EXPECT_EQ(journal, (QStringList{"dispose derived from disposable", "dispose disposable",
                                    "destroy derived from disposable", "destroy disposable"}));
}

TEST_F(ProviderContainerTest, ProviderLetGoByAValueDestroyedAtHousekeepingGoesToo) {
    ProviderContainer container;
    // Builds disposableProvider too, through the factory, yet leaves followerProvider itself
    // without a follower.
    container.read(followerProvider);
    settle();

    // The follower's destructor ended the last following of disposableProvider.
    EXPECT_EQ(journal,
              (QStringList{"build disposable", "dispose disposable", "destroy disposable"}));
}

TEST_F(ProviderContainerTest, FamilyHasOneInstancePerKey) {
    ProviderContainer container;
    Subscription followed = container.watch(pageProvider(PageKey{"BV1", 1}));

    Service& page = container.read(pageProvider(PageKey{"BV1", 1}));
    // This key holds a separately made string, so the match rests on equal contents, not on shared
    // string data.
    EXPECT_EQ(&container.read(pageProvider(PageKey{QStringLiteral("BV1"), 1})), &page);
    EXPECT_EQ(page.name(), "BV1/1");
    EXPECT_EQ(container.read(pageProvider(PageKey{"BV1", 2})).name(), "BV1/2");
    EXPECT_EQ(container.read(pageProvider(PageKey{"BV2", 1})).name(), "BV2/1");

    // Each key has its own lifetime: only the followed one stays.
    settle();
    EXPECT_EQ(journal.filter(QStringLiteral("dispose")),
              (QStringList{"dispose BV1/2", "dispose BV2/1"}));
    EXPECT_EQ(&container.read(pageProvider(PageKey{"BV1", 1})), &page);
}

TEST_F(ProviderContainerTest, InvalidateRebuildsTheProviderAndTheProvidersWatchingIt) {
    ProviderContainer container;
    int told = 0;
    // Watching does not call back at once: told stays 0 until the first invalidation. The expected
    // name holds for the second one as well, because that leaves the store at generation 2.
    Subscription screen = container.watch(logicProvider, [&] {
        ++told;
        // The watcher reads again from inside its notification.
        EXPECT_EQ(container.read(logicProvider).name(), "logic on store 2");
    });
    EXPECT_EQ(container.read(logicProvider).name(), "logic on store 1");

    journal.clear();
    container.invalidate(storeProvider);

    // One call, although both the store and the logic provider were replaced.
    EXPECT_EQ(told, 1);
    // Dependents are disposed first. Only the first two entries are compared, as the order of the
    // later destructions is left open.
    EXPECT_EQ(journal.mid(0, 2), (QStringList{"dispose logic on store 1", "dispose store 1"}));
    EXPECT_EQ(journal.filter(QStringLiteral("build")),
              (QStringList{"build store 2", "build logic on store 2"}));
    settle();
    EXPECT_TRUE(journal.contains("destroy logic on store 1"));
    EXPECT_TRUE(journal.contains("destroy store 1"));

    // Invalidating the dependent alone leaves what it watches in place.
    journal.clear();
    container.invalidate(logicProvider);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(journal.filter(QStringLiteral("build")), QStringList{"build logic on store 2"});
}

TEST_F(ProviderContainerTest, DisposeGoesInReverseOrderOfCreation) {
    ProviderContainer container;
    container.read(firstProvider);
    container.read(secondProvider);
    // Creation order is first, second, third: the watch inside thirdProvider finds firstProvider
    // already built.
    Subscription third = container.watch(thirdProvider);
    journal.clear();

    container.dispose();

    // Reverse order holds in both phases, so third is gone before first, which it watches.
    EXPECT_EQ(journal, (QStringList{"dispose third", "dispose second", "dispose first",
                                    "destroy third", "destroy second", "destroy first"}));
    EXPECT_FALSE(third.isActive());
    // A subscription may outlive its container's disposal; ending it then does nothing harmful.
    third.reset();
    EXPECT_THROW(container.read(firstProvider), DisposedContainerError);
}

TEST_F(ProviderContainerTest, CircularDependencyIsAnErrorNotARecursion) {
    ProviderContainer container;
    // Caught by hand because the message is checked too: it names the whole path, from
    // loopAProvider back to itself.
    try {
        container.read(loopAProvider);
        FAIL() << "expected a CircularDependencyError";
    } catch (const CircularDependencyError& error) {
        EXPECT_EQ(error.message(), "loopAProvider depends on itself: loopAProvider -> "
                                   "loopBProvider -> loopAProvider");
    }
    EXPECT_THROW(container.read(loopBProvider), CircularDependencyError);
}

TEST_F(ProviderContainerTest, FailedBuildLeavesNothingBehindAndIsTriedAgain) {
    ProviderContainer container;
    EXPECT_THROW(container.read(flakyProvider), std::runtime_error);
    // "dispose flaky" is there before settle(), so the callback ran as part of the failed read.
    // The dependency has only been built so far.
    EXPECT_EQ(journal, (QStringList{"build disposable", "dispose flaky"}));

    // What the failed build watched is no longer followed.
    settle();
    EXPECT_TRUE(journal.contains("dispose disposable"));

    flakyFails = false;
    // The same container runs the factory again, so the earlier failure was not stored as the
    // provider's result.
    EXPECT_EQ(container.read(flakyProvider), 7);
}

TEST_F(ProviderContainerTest, OverrideReplacesTheFactoryInOneContainer) {
    // The override is handed to this container alone; the keptProvider constant is unchanged,
    // which the second container shows.
    ProviderContainer faked({keptProvider.overrideWith(
        [](ProviderRef& ref) { return makeService(ref, QStringLiteral("fake kept")); })});
    ProviderContainer real;

    EXPECT_EQ(faked.read(keptProvider).name(), "fake kept");
    EXPECT_EQ(real.read(keptProvider).name(), "kept");
}

} // namespace
