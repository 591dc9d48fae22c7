/*
 * Checks that setAndNotify stores a value and emits the given signal only when the value differs,
 * for a single field and for a group of fields compared as one tuple.
 */
#include "app/common/set_and_notify.h"

#include "tests/support/qt_printers.h"

#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <gtest/gtest.h>
#include <tuple>

namespace {

class Shown : public QObject {
    Q_OBJECT
public:
    QString title;
    qint64 positionMs = 0;
    double fraction = 0;

Q_SIGNALS:
    void titleChanged();
    void progressChanged();
};

} // namespace

using varnette::app::setAndNotify;

TEST(SetAndNotify, TellsASignalOnlyWhenTheValueChanged) {
    Shown shown;
    QSignalSpy titles(&shown, &Shown::titleChanged);
    struct Case {
        QString next;
        bool changed;
    };
    const Case cases[] = {{"夜曲", true}, {"夜曲", false}, {"", true}, {"", false}};
    int told = 0;
    // Each row starts from the title the row before left behind, so the first of two equal texts
    // is a change and the second is not.
    for (const Case& c : cases) {
        EXPECT_EQ(setAndNotify(&shown, shown.title, c.next, &Shown::titleChanged), c.changed)
            << c.next.toStdString();
        EXPECT_EQ(shown.title, c.next);
        told += c.changed ? 1 : 0;
        EXPECT_EQ(titles.size(), told);
    }
}

TEST(SetAndNotify, AGroupSharingOneSignalTellsItOnceForAnyChangeWithin) {
    Shown shown;
    QSignalSpy progress(&shown, &Shown::progressChanged);
    // std::tie makes a tuple of references, so assigning to it writes both fields of shown, and a
    // difference in either one counts as a change of the whole.
    const auto show = [&](qint64 positionMs, double fraction) {
        return setAndNotify(&shown, std::tie(shown.positionMs, shown.fraction),
                            std::tuple(positionMs, fraction), &Shown::progressChanged);
    };
    EXPECT_TRUE(show(1000, 0.5));
    EXPECT_EQ(progress.size(), 1) << "both changed: one signal";
    EXPECT_FALSE(show(1000, 0.5));
    EXPECT_TRUE(show(1000, 0.25));
    EXPECT_EQ(progress.size(), 2);
    EXPECT_EQ(shown.positionMs, 1000);
    EXPECT_EQ(shown.fraction, 0.25);
}

#include "set_and_notify_test.moc"
