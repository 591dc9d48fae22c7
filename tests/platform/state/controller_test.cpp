/*
 * Runs a small controller both alone and inside a provider container. It checks that equal states
 * are not announced, that the state can be read through Qt's meta-object system, and that a
 * liveness token tells a suspended coroutine when its controller is gone. The container tests
 * depend on the order of disposal: the token goes dead first, and the object is destroyed on a
 * later turn of the event loop.
 */
#include "platform/async/cancellable_delay.h"
#include "platform/async/run_until_done.h"
#include "platform/state/controller.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_ref.h"
#include "tests/platform/state/test_providers.h"

#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace varnette;
using namespace varnette::state;
using namespace varnette::state::testing;

namespace tally {

// A state record as QML sees it: a gadget with value equality.
struct Tally {
    // Makes the members readable through a static meta-object without a QObject. The macro leaves
    // the access private, so the public label after it is needed.
    Q_GADGET
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(QString label MEMBER label)
public:
    int count = 0;
    QString label;

    Tally withCount(int next) const {
        Tally copy = *this;
        copy.count = next;
        return copy;
    }
    friend bool operator==(const Tally&, const Tally&) = default;
};

class TallyController : public Controller<Tally> {
    Q_OBJECT
    Q_PROPERTY(tally::Tally state READ state NOTIFY stateChanged)
public:
    TallyController()
        : Controller(Tally{0, QStringLiteral("plays")}) {}

    void replace(Tally next) { setState(std::move(next)); }

    // Counts one more after a wait, unless the controller was disposed meanwhile.
    QCoro::Task<void> countLater(std::chrono::milliseconds wait, bool* stoppedByGuard) {
        // Taken before the wait, because the controller may no longer exist afterwards. The token
        // lives in the coroutine's frame and can still be asked then.
        const auto alive = liveness();
        co_await async::delay(wait);
        // From here on the dead branch touches only the caller's flag and no member of the
        // controller.
        if (!alive) {
            *stoppedByGuard = true;
            co_return;
        }
        // The state is read after the wait, so changes made in the meantime are not overwritten.
        setState(state().withCount(state().count + 1));
    }
};

const Provider<TallyController> tallyProvider{
    "tallyProvider", [](ProviderRef&) { return std::make_unique<TallyController>(); },
    Lifetime::AutoDispose};

TEST(Controller, AnnouncesOnlyRealChangesThroughItsQmlProperty) {
    TallyController controller;
    QSignalSpy changes(&controller, &ControllerBase::stateChanged);

    // Equals the state set by the constructor, so nothing is announced. Of the three calls that
    // follow, the second repeats the first, which leaves two changes.
    controller.replace(Tally{0, QStringLiteral("plays")});
    EXPECT_EQ(changes.count(), 0);
    controller.replace(Tally{0, QStringLiteral("skips")});
    controller.replace(Tally{0, QStringLiteral("skips")});
    controller.replace(Tally{2, QStringLiteral("skips")});
    EXPECT_EQ(changes.count(), 2);

    const QMetaObject* meta = controller.metaObject();
    // Looked up by name, as a QML binding would find it.
    const QMetaProperty property = meta->property(meta->indexOfProperty("state"));
    ASSERT_TRUE(property.isValid());
    EXPECT_EQ(property.notifySignal().name(), "stateChanged");
    const QVariant state = property.read(&controller);
    EXPECT_EQ(state.value<Tally>(), (Tally{2, QStringLiteral("skips")}));
    const QMetaProperty count =
        Tally::staticMetaObject.property(Tally::staticMetaObject.indexOfProperty("count"));
    EXPECT_EQ(count.readOnGadget(state.constData()).toInt(), 2);
}

TEST(Controller, LivenessGuardStopsACoroutineResumedAfterDisposal) {
    struct Case {
        const char* name;
        bool disposeWhileWaiting;
    };
    for (const Case& c : {Case{"kept", false}, Case{"disposed", true}}) {
        SCOPED_TRACE(c.name);
        ProviderContainer container;
        Subscription screen = container.watch(tallyProvider);
        // Becomes null when the controller is destroyed, which a plain pointer could not show.
        QPointer<TallyController> controller = &container.read(tallyProvider);
        bool stoppedByGuard = false;
        // Runs at once up to the delay, so the coroutine is already waiting when the subscription
        // is dropped.
        auto counting = controller->countLater(20ms, &stoppedByGuard);

        if (c.disposeWhileWaiting) {
            // The provider disposes of its controller when nobody watches it, and this was the
            // only subscription.
            screen.reset();
            settle();
            ASSERT_TRUE(controller.isNull()) << "destroyed before the coroutine resumes";
        }
        async::runUntilDone(std::move(counting));

        EXPECT_EQ(stoppedByGuard, c.disposeWhileWaiting);
        if (!c.disposeWhileWaiting) {
            EXPECT_EQ(controller->state().count, 1);
        }
    }
}

TEST(Controller, InvalidatedControllerIsDeadAtOnceAndDestroyedOnALaterTurn) {
    ProviderContainer container;
    Subscription screen = container.watch(tallyProvider);
    QPointer<TallyController> old = &container.read(tallyProvider);
    // Held outside the controller, so it can be asked both before and after the destruction.
    const LivenessToken alive = old->liveness();

    container.invalidate(tallyProvider);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(old.isNull()) << "may still be on the call stack";
    settle();
    EXPECT_TRUE(old.isNull());
    // Invalidation ends one instance, not the provider: the next read gives a live controller.
    EXPECT_TRUE(container.read(tallyProvider).liveness());
}

} // namespace tally

#include "controller_test.moc"
