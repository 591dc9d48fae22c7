// The query marks of suggestions and titles: runs, and the styled text built from them.
#include "app/feature/search/ui/highlight_runs.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using varnette::app::HighlightRun;
using varnette::app::highlightRuns;
using varnette::app::highlightStyledText;

namespace {

// The runs put together give the text again, in order and without gaps. Runs without any text are
// left out, so a match at the very start has no plain run before it.
struct HighlightCase {
    const char* name;
    QString text;
    QString query;
    QList<HighlightRun> runs;
};

// The literals are UTF-8, which the helpers state explicitly when they build the expected runs.
HighlightRun plainRun(const char* text) {
    return {QString::fromUtf8(text), false};
}
HighlightRun markedRun(const char* text) {
    return {QString::fromUtf8(text), true};
}

} // namespace

// The search goes from left to right and continues behind each match. So "aaaa" with "aa" gives
// two marks, not three, and in "aaa" the last letter is left as plain text.
TEST(HighlightRuns, CutsTheTextAtEveryOccurrenceIgnoringCase) {
    const QList<HighlightCase> cases{
        {"both cases marked",
         "I Love LOVE songs",
         "love",
         {plainRun("I "), markedRun("Love"), plainRun(" "), markedRun("LOVE"), plainRun(" songs")}},
        {"empty query", "I Love songs", "", {plainRun("I Love songs")}},
        {"empty text", "", "love", {}},
        {"no occurrence", "晚风", "夏日", {plainRun("晚风")}},
        {"whole text", "夏日", "夏日", {markedRun("夏日")}},
        {"no overlaps", "aaaa", "aa", {markedRun("aa"), markedRun("aa")}},
        {"odd rest", "aaa", "aa", {markedRun("aa"), plainRun("a")}},
        {"Chinese inside",
         "夏日限定夏日",
         "夏日",
         {markedRun("夏日"), plainRun("限定"), markedRun("夏日")}},
        {"marks are letters",
         "<em class=\"keyword\">夏日</em>",
         "em",
         {plainRun("<"), markedRun("em"), plainRun(" class=\"keyword\">夏日</"), markedRun("em"),
          plainRun(">")}},
        {"unclosed and nested marks",
         "<b><i>夏日<b>",
         "夏日",
         {plainRun("<b><i>"), markedRun("夏日"), plainRun("<b>")}},
        {"entities stay text",
         "R&amp;B &lt;live&gt;",
         "&amp;",
         {plainRun("R"), markedRun("&amp;"), plainRun("B &lt;live&gt;")}},
        // Lower-casing "İ" gives two letters; the positions still are those of the text.
        {"length-changing case",
         "İstanbul love",
         "love",
         {plainRun("İstanbul "), markedRun("love")}},
    };
    // An empty query marks nothing and gives the whole text as one plain run, while an empty text
    // gives no runs at all. Tags and references in the text are ordinary letters that can be
    // matched.
    for (const HighlightCase& c : cases) {
        EXPECT_EQ(highlightRuns(c.text, c.query), c.runs) << c.name;
    }
}

// Renders the styled text as HTML and reads it back as plain text. Only text whose markup was
// escaped comes back unchanged; a tag taken as real would vanish from it.
TEST(HighlightRuns, StyledTextShowsOutsideMarkupAsWritten) {
    const QStringList texts{
        "<em class=\"keyword\">夏日</em>单曲",
        "<b>unclosed <i>nested</b>",
        "R&amp;B &lt;live&gt; &#60;x&#62;",
        "<img src=\"https://example.com/a.png\"><a href=\"x\">链接</a>",
        "<font color=\"red\">红</font>",
    };
    for (const QString& text : texts) {
        const QString styled = highlightStyledText(highlightRuns(text, "夏日"), QColor("#d0315f"));
        QTextDocument document;
        document.setHtml(styled);
        EXPECT_EQ(document.toPlainText(), text) << text.toStdString();
        // Checks the styled text itself, so the result doesn't depend on how the document treats
        // these tags.
        EXPECT_FALSE(styled.contains("<em")) << styled.toStdString();
        EXPECT_FALSE(styled.contains("<img")) << styled.toStdString();
    }
    // The exact form: a marked run is wrapped in a font tag with the color, and a plain run is
    // only escaped.
    EXPECT_EQ(highlightStyledText(highlightRuns("A夏日<b>", "夏日"), QColor("#d0315f")),
              "A<font color=\"#d0315f\">夏日</font>&lt;b&gt;");
}
