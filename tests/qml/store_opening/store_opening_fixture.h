#pragma once

#include <QObject>
#include <memory>

namespace varnette::app::testing {

// The screens' container while the local store's later boxes are still opening, as at a start
// where the shell shows first: the singleton `StoreOpeningFixture` of VarnetteTest.StoreOpening.
// The store is one that an earlier run left with one liked item, played once, and the own
// collection "通勤"; its later boxes open only once the test releases them.
class StoreOpeningFixture : public QObject {
    Q_OBJECT
public:
    static StoreOpeningFixture& instance();

    // Opens the store with its later boxes held and hands the screens their container.
    Q_INVOKABLE void holdOpening();
    Q_INVOKABLE void releaseOpening();

private:
    StoreOpeningFixture();
    ~StoreOpeningFixture() override;
    struct Run;
    std::unique_ptr<Run> m_run;
};

} // namespace varnette::app::testing
