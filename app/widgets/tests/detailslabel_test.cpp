/*
 * Checks CDetailsLabel by grabbing its rendering and comparing pixels, size hints and
 * heightForWidth. Every label is configured by SetUpLikeTheForm. The tests compare a label whose
 * text changed with a freshly built one, heights at wide and narrow widths, tab-stop alignment for
 * keys of different lengths, and sizes before and after a font change. InkedRows counts the pixel
 * rows that hold any dark pixel and serves as a rough measure of how much text was drawn.
 */
#include "detailslabel.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Four lines of tab-separated keys and values; the tabs are what the label aligns into columns.
const QString kDetails = "Time:\t\t2024-03-07 14:05:09\nChannel\t\t1\nNumber\t\tA123BC\nDirection\tEnter\n";

// Set up as the main window's form sets up the history's description.
void SetUpLikeTheForm(CDetailsLabel& label, QSize size)
{
    QFont font = label.font();
    font.setPointSize(9);
    font.setKerning(true);
    label.setFont(font);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setWordWrap(true);
    label.setMargin(2);
    label.resize(size);
}

QImage Grab(QWidget& widget) { return widget.grab().toImage(); }

// Rows of the picture that hold a pixel darker than the background.
int InkedRows(const QImage& picture)
{
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // A gray level below 128 counts as ink. Each row is counted at most once, at its first
            // dark pixel, however much text it holds.
            if (qGray(picture.pixel(x, y)) < 128) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

}  // namespace

TEST(DetailsLabel, AChangedTextLooksAsInANewLabel)
{
    CDetailsLabel shown;
    SetUpLikeTheForm(shown, {300, 120});
    shown.setText(kDetails);
    const QImage before = Grab(shown);
    // More than 20 inked rows is taken to mean that all four lines were drawn, each more than five
    // pixels tall.
    EXPECT_GT(InkedRows(before), 4 * 5) << "four lines of text are drawn";

    QString later = kDetails;
    // The replacement keeps the text's length, so a mismatch with the fresh label would come from
    // the earlier layout being reused.
    later.replace("A123BC", "B456DE");
    shown.setText(later);
    CDetailsLabel fresh;
    SetUpLikeTheForm(fresh, {300, 120});
    fresh.setText(later);
    const QImage after = Grab(shown);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, Grab(fresh));
    EXPECT_EQ(shown.sizeHint(), fresh.sizeHint());
    EXPECT_EQ(shown.heightForWidth(300), fresh.heightForWidth(300));
}

TEST(DetailsLabel, LongLinesWrapAndTabsStopInColumns)
{
    CDetailsLabel label;
    SetUpLikeTheForm(label, {400, 200});
    label.setText("Description\tsomebody with a rather long name and a second one too");
    // At 400 pixels the text is expected to fit on one line; at 120 pixels it must wrap, so the
    // height for that width grows.
    const int oneLine = label.heightForWidth(400);
    const int narrow = label.heightForWidth(120);
    EXPECT_GT(narrow, oneLine);
    label.resize(120, narrow);
    EXPECT_GT(InkedRows(Grab(label)), label.fontMetrics().height()) << "the wrapped part is drawn below";

    CDetailsLabel shortKey;
    SetUpLikeTheForm(shortKey, {400, 200});
    shortKey.setText("A\tB");
    CDetailsLabel longerKey;
    SetUpLikeTheForm(longerKey, {400, 200});
    longerKey.setText("AAA\tB");
    // Both keys end before the first tab stop, so B starts at the same x and the two width hints
    // match.
    EXPECT_EQ(shortKey.sizeHint().width(), longerKey.sizeHint().width()) << "B stands at the same tab stop";
}

TEST(DetailsLabel, AnotherFontLaysTheLinesOutAgain)
{
    CDetailsLabel label;
    SetUpLikeTheForm(label, {300, 120});
    label.setText(kDetails);
    const QSize small = label.sizeHint();
    // The grab lays the text out once with the old font, so the checks below show whether the new
    // font triggers a fresh layout.
    Grab(label);
    QFont larger = label.font();
    larger.setPointSize(18);
    label.setFont(larger);
    EXPECT_GT(label.sizeHint().width(), small.width());
    EXPECT_GT(label.sizeHint().height(), small.height());
    EXPECT_GT(label.heightForWidth(300), small.height());
}
