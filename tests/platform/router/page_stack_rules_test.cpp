/*
 * Replays sequences of page lists and transition ends through arrangePages and finishTransition
 * and compares the stack after each step with a short text. A StackSequence gives a first list and
 * its steps; the test feeds the state from one step into the next, so roles and transition ids
 * build up over the sequence. stackPages turns text such as "B A" into pages, and describeStack
 * turns a state back into text such as "B:beneath A:entering". Both run bottom first.
 */
#include "platform/router/page_stack_rules.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace varnette::router;

namespace {

// A page named by its key, e.g. "B".
RouteMatch stackPage(const QString& key) {
    RouteMatch page;
    page.routeId = key;
    page.path = QLatin1Char('/') + key;
    page.location = page.path;
    page.pageKey = key;
    return page;
}

QList<RouteMatch> stackPages(const QString& keys) {
    QList<RouteMatch> pages;
    // Skipping empty parts makes "" an empty list; otherwise the split would yield one page with
    // an empty key, and the sequences that start over nothing would not do so.
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        pages.append(stackPage(key));
    }
    return pages;
}

// The holders bottom first as "key:role", with "-hidden" for a transition that runs covered.
QString describeStack(const PageStackState& state) {
    QStringList parts;
    for (const PageStackEntry& entry : state.entries) {
        QString part = entry.page.pageKey + QLatin1Char(':') + toString(entry.role);
        // In TransitionsFinishOutOfOrder, A is still entering when C above it finishes, which
        // gives "A:entering-hidden". A page at rest gets no suffix, since its role, such as
        // hidden, already says it.
        if (entry.moving() && !entry.shown) {
            part += QStringLiteral("-hidden");
        }
        parts.append(part);
    }
    return parts.join(QLatin1Char(' '));
}

// Either a new list of pages or the end of the transition with that id (ids count from 1 in
// the order the transitions start).
struct StackStep {
    // Tells how pagesOrId is read: as keys separated by spaces for Pages, as a decimal id for
    // Finished.
    enum Kind { Pages, Finished } kind;
    QString pagesOrId;
    QString expected;
};

StackStep show(const char* pages, const char* expected) {
    return {StackStep::Pages, QString::fromLatin1(pages), QString::fromLatin1(expected)};
}

// The id has to be counted by hand from the steps before it. In PopDuringAnEnteringPage the push
// takes 1 and the pop takes 2, so done(1) changes nothing and done(2) removes A. Showing an equal
// list again starts nothing: in Push, "B A" is shown twice and done(1) still ends the enter.
StackStep done(int transitionId, const char* expected) {
    return {StackStep::Finished, QString::number(transitionId), QString::fromLatin1(expected)};
}

struct StackSequence {
    std::string name;
    // With true, a page that comes onto an empty stack gets a transition, "P:entering"; with false
    // it is in place at once, "H:top".
    bool entersOverNothing;
    // The first list, drawn as it is.
    const char* initialPages;
    std::vector<StackStep> steps;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of StackSequence; without it, a case would be printed as raw bytes.
void PrintTo(const StackSequence& sequence, std::ostream* out) {
    *out << sequence.name;
}

class PageStackRulesTest : public testing::TestWithParam<StackSequence> {};

TEST_P(PageStackRulesTest, HoldersFollowThePagesAndTheTransitions) {
    const StackSequence& sequence = GetParam();
    // The default state stands for nothing drawn yet, so the first list takes its places with no
    // transition, even when entersOverNothing is true. drawn has to be set after an empty first
    // list too.
    PageStackState state = arrangePages({}, stackPages(QString::fromLatin1(sequence.initialPages)),
                                        sequence.entersOverNothing);
    EXPECT_TRUE(state.drawn);
    for (std::size_t index = 0; index < sequence.steps.size(); ++index) {
        const StackStep& step = sequence.steps[index];
        // Replace, for example, starts as B hidden and A top; showing "B C" keeps A beneath while
        // C enters, and the end of transition 1 drops A and leaves "B:hidden C:top".
        state = step.kind == StackStep::Pages
                    ? arrangePages(state, stackPages(step.pagesOrId), sequence.entersOverNothing)
                    : finishTransition(state, step.pagesOrId.toInt());
        // Stops the sequence at the first mismatch, since the later steps start from this state
        // and their results would mean little.
        ASSERT_EQ(describeStack(state).toStdString(), step.expected.toStdString())
            << "after step " << index + 1 << ": " << state.toString().toStdString();
    }
}

// Read each row from top to bottom: every step's holders, bottom first. Wherever a page is
// moving, the holders shown go down to one that is fully in, so nothing under the stack shows
// through a page that fades.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PageStackRulesTest,
    testing::Values(
        StackSequence{"Push",
                      false,
                      "B",
                      {show("B A", "B:beneath A:entering"), show("B A", "B:beneath A:entering"),
                       done(1, "B:hidden A:top")}},
        StackSequence{
            "SecondPushWhileTheFirstEnters",
            false,
            "B",
            {show("B A", "B:beneath A:entering"), show("B A C", "B:beneath A:entering C:entering"),
             done(1, "B:hidden A:beneath C:entering"), done(2, "B:hidden A:hidden C:top")}},
        StackSequence{"TransitionsFinishOutOfOrder",
                      false,
                      "B",
                      {show("B A", "B:beneath A:entering"),
                       show("B A C", "B:beneath A:entering C:entering"),
                       done(2, "B:hidden A:entering-hidden C:top"),
                       // The page still coming in shows again, with what is under it.
                       show("B A", "B:beneath A:entering C:leaving"),
                       done(3, "B:beneath A:entering"), done(1, "B:hidden A:top")}},
        StackSequence{"Pop", false, "B A", {show("B", "B:top A:leaving"), done(1, "B:top")}},
        StackSequence{"PopDuringAnEnteringPage",
                      false,
                      "B",
                      {show("B A", "B:beneath A:entering"), show("B", "B:top A:leaving"),
                       // The end of the enter that the pop cut short comes too late.
                       done(1, "B:top A:leaving"), done(2, "B:top")}},
        StackSequence{"PopOfTwoPagesAtOnce",
                      false,
                      "B A C",
                      {show("B", "B:top C:leaving"), done(1, "B:top")}},
        StackSequence{"PopOfTwoEnteringPagesAtOnce",
                      false,
                      "B",
                      {show("B A", "B:beneath A:entering"),
                       show("B A C", "B:beneath A:entering C:entering"),
                       show("B", "B:top C:leaving"), done(3, "B:top")}},
        StackSequence{"PushWhileThePoppedPageLeaves",
                      false,
                      "B A",
                      {show("B", "B:top A:leaving"), show("B C", "B:beneath A:leaving C:entering"),
                       done(2, "B:hidden C:top"), done(1, "B:hidden C:top")}},
        StackSequence{"Replace",
                      false,
                      "B A",
                      {show("B C", "B:hidden A:beneath C:entering"), done(1, "B:hidden C:top")}},
        StackSequence{"ReplaceDuringAnEnteringPage",
                      false,
                      "B",
                      {show("B A", "B:beneath A:entering"),
                       show("B C", "B:beneath A:entering C:entering"), done(2, "B:hidden C:top"),
                       done(1, "B:hidden C:top")}},
        StackSequence{"PushWhileAReplacingPageEnters",
                      true,
                      "B",
                      {show("C", "B:beneath C:entering"),
                       show("C D", "B:beneath C:entering D:entering"),
                       done(1, "C:beneath D:entering"), done(2, "C:hidden D:top")}},
        StackSequence{"GoRemovingPagesBelow",
                      false,
                      "B X Y",
                      {show("B Z", "B:hidden Y:beneath Z:entering"), done(1, "B:hidden Z:top")}},
        StackSequence{"PageRemovedUnderTheTop", false, "B X Y", {show("B Y", "B:hidden Y:top")}},
        StackSequence{
            "RootStackEntersAndLeavesOverNothing",
            true,
            "",
            {show("P", "P:entering"), done(1, "P:top"), show("", "P:leaving"), done(2, "")}},
        StackSequence{"BranchFirstPageAppears", false, "", {show("H", "H:top")}},
        StackSequence{"FirstListShowsAsItIs", true, "B A", {show("B A", "B:hidden A:top")}}));

} // namespace
