// Each new list reaches the views as the smallest row change the rows' identities allow.
#include "platform/state/keyed_list_model.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/qt_printers.h"

#include <QAbstractItemModelTester>
#include <QStringList>
#include <gtest/gtest.h>

using namespace varnette::state;
using varnette::testing::ModelSignalLog;

namespace {

// A row is a letter: its key is the letter in upper case, so "b" is row "B" with another value.
// Rows of one letter are told apart by their number.
struct LetterRow {
    QChar letter;
    int number = 0;
    // Counts the comparisons of rows, the work a new list costs per row.
    static inline int comparisons = 0;
    friend bool operator==(const LetterRow& left, const LetterRow& right) {
        ++comparisons;
        return left.letter == right.letter && left.number == right.number;
    }
};

class LetterModel : public KeyedListModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole) {
            return {};
        }
        return QString(m_rows.at(index.row()).letter);
    }

    void show(const QList<LetterRow>& rows) {
        replaceRows(m_rows, rows, [this](const LetterRow& row) {
            ++keysAsked;
            return std::pair(row.letter.toUpper(), row.number);
        });
    }
    // A model that tells a row turned to lower case as Qt::UserRole, and one turned back to
    // upper case not at all.
    void showTellingLowerCase(const QList<LetterRow>& rows) {
        replaceRows(
            m_rows, rows, [](const LetterRow& row) { return row.letter.toUpper(); },
            [](const LetterRow&, const LetterRow& after) -> ToldRoles {
                if (after.letter.isLower()) {
                    return QList<int>{Qt::UserRole};
                }
                return std::nullopt;
            });
    }
    const QList<LetterRow>& rows() const { return m_rows; }

    int keysAsked = 0;

private:
    QList<LetterRow> m_rows;
};

QList<LetterRow> letters(const QString& text) {
    QList<LetterRow> rows;
    for (const QChar letter : text) {
        rows.append({letter});
    }
    return rows;
}

QString shown(const LetterModel& model) {
    QString text;
    for (int row = 0; row < model.rowCount(); ++row) {
        text += model.data(model.index(row), Qt::DisplayRole).toString();
    }
    return text;
}

// Distinct keys for lists longer than the alphabet.
QString distinctLetters(int count, int step = 1) {
    QString text;
    for (int i = 0; i < count; i += step) {
        text += QChar(0x4e00 + i);
    }
    return text;
}

TEST(KeyedListModel, EachNewListIsTheSmallestRowChange) {
    const struct {
        QString before;
        QString after;
        QStringList told;
    } cases[] = {
        {"", "ABC", {"insert 0-2"}},
        {"ABC", "ABCD", {"insert 3-3"}},
        {"ABC", "AXBC", {"insert 1-1"}},
        {"ABC", "AC", {"remove 1-1"}},
        {"ABC", "", {"remove 0-2"}},
        {"ABC", "ABC", {}},
        // Keys may repeat: rows are matched in order.
        {"ABA", "AB", {"remove 2-2"}},
        {"ABAB", "ABXAB", {"insert 2-2"}},
        {"ABCD", "ACDB", {"move 1 to 4"}},
        {"ABCD", "ADBC", {"move 3 to 1"}},
        {"ABCD", "ACdB", {"move 1 to 4", "change 2"}},
        {"ABC", "AbC", {"change 1"}},
        {"ABCD", "AbcD", {"change 1", "change 2"}},
        {"ABCD", "AcD", {"remove 1-1", "change 1"}},
        // Rows leave and come in ranges, the later removals first, while the rest keep order.
        {"ABCDEFGH", "ADEGH", {"remove 5-5", "remove 1-2"}},
        {"ADEGH", "ABCDEFGH", {"insert 1-2", "insert 5-5"}},
        {"ABC", "AXC", {"remove 1-1", "insert 1-1"}},
        {"ABCD", "AXYZD", {"remove 1-2", "insert 1-3"}},
        {"ABCDE", "AXCeY", {"remove 3-3", "remove 1-1", "insert 1-1", "insert 4-4", "change 3"}},
        // Another order, another list, or too many ranges to tell: a reset.
        {"ABCD", "DCBA", {"reset"}},
        {"ABC", "XYZ", {"reset"}},
        {"ABC", "X", {"reset"}},
        {distinctLetters(80), distinctLetters(80, 2), {"reset"}},
        {distinctLetters(80, 2), distinctLetters(80), {"reset"}},
        {distinctLetters(80), distinctLetters(80).remove(10, 30), {"remove 10-39"}},
    };
    for (const auto& c : cases) {
        LetterModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.show(letters(c.before));
        ModelSignalLog log(model);
        model.show(letters(c.after));
        EXPECT_EQ(log.lines, c.told) << c.before.toStdString() << " → " << c.after.toStdString();
        EXPECT_EQ(shown(model), c.after)
            << c.before.toStdString() << " → " << c.after.toStdString();
    }
}

TEST(KeyedListModel, AKeptRowsChangeTellsTheRolesTheModelNamesOrNothing) {
    LetterModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.showTellingLowerCase(letters("ABCD"));
    ModelSignalLog log(model);
    model.showTellingLowerCase(letters("AbCD"));
    model.showTellingLowerCase(letters("ABCD"));
    EXPECT_EQ(shown(model), "ABCD");
    model.showTellingLowerCase(letters("ACDb"));
    const QString userRole = QString::number(Qt::UserRole);
    EXPECT_EQ(log.lines, (QStringList{"change 1 role " + userRole, "move 1 to 4",
                                      "change 3 role " + userRole}));
    EXPECT_EQ(shown(model), "ACDb");
}

// At 100,000 rows a change of one row costs the comparison of the two lists alone: no key is
// asked but of the changed row, and the new list is taken as it is, not copied row by row.
TEST(KeyedListModel, AChangeOfOneRowInALongListAsksOnlyThatRowsKey) {
    QList<LetterRow> many;
    for (int n = 0; n < 100000; ++n) {
        many.append({QChar(u'X'), n});
    }
    QList<LetterRow> liked = many;
    liked.prepend({QChar(u'A')});
    QList<LetterRow> dropped = many;
    dropped.removeAt(50000);
    QList<LetterRow> renamed = many;
    renamed[50000].letter = QChar(u'x');
    LetterModel model;
    model.show(many);
    ModelSignalLog log(model);

    const struct {
        QList<LetterRow> after;
        QStringList told;
        int keysAsked;
    } changes[] = {
        {liked, {"insert 0-0"}, 0},           {many, {"remove 0-0"}, 0},
        {dropped, {"remove 50000-50000"}, 0}, {many, {"insert 50000-50000"}, 0},
        {renamed, {"change 50000"}, 5},       {many, {"change 50000"}, 5},
    };
    for (const auto& change : changes) {
        log.lines.clear();
        model.keysAsked = 0;
        const QList<LetterRow> after = change.after;
        model.show(after);
        EXPECT_EQ(log.lines, change.told);
        EXPECT_EQ(model.keysAsked, change.keysAsked);
        EXPECT_EQ(model.rows().constData(), after.constData()) << "the rows were copied";
    }
}

// A new long list over an unrelated one is another list: one reset, with a few rows compared
// and keyed, not each of them. One that keeps a few rows of a short list is reset too, its
// keys asked once a row and no row copied. The same list again tells nothing and costs nothing.
TEST(KeyedListModel, AnotherLongListIsOneResetWithoutWorkPerRow) {
    const auto numbered = [](QChar letter, int from, int count) {
        QList<LetterRow> rows;
        for (int n = from; n < from + count; ++n) {
            rows.append({letter, n});
        }
        return rows;
    };
    const QList<LetterRow> shortList = numbered(u'S', 0, 24);
    const QList<LetterRow> keepingAFew = numbered(u'S', 0, 1) + numbered(u'Y', 0, 5000) +
                                         numbered(u'S', 11, 1) + numbered(u'Y', 5000, 5000) +
                                         numbered(u'S', 23, 1);
    const struct {
        const char* what;
        QList<LetterRow> before;
        QList<LetterRow> after;
        QStringList told;
        int maxKeys;
        int maxComparisons;
    } changes[] = {
        {"as long", numbered(u'X', 0, 10000), numbered(u'Y', 0, 10000), {"reset"}, 16, 4},
        {"longer", numbered(u'X', 0, 10000), numbered(u'Y', 0, 20000), {"reset"}, 16, 4},
        {"over a short one", shortList, numbered(u'Y', 0, 10000), {"reset"}, 16, 4},
        {"keeping a few", shortList, keepingAFew, {"reset"}, 10003 + 3 * 24, 8},
        {"the same list", shortList, shortList, {}, 0, 0},
    };
    for (const auto& change : changes) {
        LetterModel model;
        model.show(change.before);
        ModelSignalLog log(model);
        model.keysAsked = 0;
        LetterRow::comparisons = 0;
        model.show(change.after);
        EXPECT_EQ(log.lines, change.told) << change.what;
        EXPECT_LE(model.keysAsked, change.maxKeys) << change.what;
        EXPECT_LE(LetterRow::comparisons, change.maxComparisons) << change.what;
        EXPECT_EQ(model.rows().constData(), change.after.constData()) << change.what;
    }
}

// An equal list in other memory tells nothing and is taken, so the list after it is first
// compared by its identity.
TEST(KeyedListModel, AnEqualListIsTakenWithoutATelling) {
    LetterModel model;
    model.show(letters("ABC"));
    ModelSignalLog log(model);
    const QList<LetterRow> equal = letters("ABC");
    model.show(equal);
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(model.rows().constData(), equal.constData());
    LetterRow::comparisons = 0;
    model.show(equal);
    EXPECT_EQ(LetterRow::comparisons, 0);
}

} // namespace
