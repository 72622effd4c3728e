/*
 * Tests the tab-bar corner widget. Each status number is mapped to a dot image and a text.
 * Activating a link posts F1 to the parent, with Shift for the web site. Both links are written at
 * construction, and a language change retranslates the tooltips, the help link and the status. The
 * parent is a key recorder so posted key presses can be checked.
 */
#include "toprightcorner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Records the key presses the corner posts to it.
class CKeyRecorder : public QWidget {
public:
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.emplace_back(event->key(), event->modifiers()); }
};

// Puts "DE:" in front of every text of the corner's context.
class CMarkingTranslator : public QTranslator {
public:
    // A null result for any other context counts as no translation, so only the corner's texts are
    // marked.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QLatin1String(context) == QLatin1String("CTopRightCorner") ? QStringLiteral("DE:") + QLatin1String(source)
                                                                           : QString();
    }
    bool isEmpty() const override { return false; }
};

QLabel* Label(QWidget& corner, const char* name)
{
    return corner.findChild<QLabel*>(QLatin1String(name));
}

QImage Dot(QWidget& corner)
{
    return Label(corner, "lbTinyStatus")->pixmap().toImage();
}

class TopRightCornerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent.resize(400, 100);
        // The parent is shown because the corner ignores change events while hidden.
        corner = new CTopRightCorner(QStringLiteral("https://example.org/marquell"), QStringLiteral("/opt/help/Marquell.html"),
                                     &parent);
        parent.show();
    }

    CKeyRecorder parent;
    CTopRightCorner* corner = nullptr;
};

TEST_F(TopRightCornerTest, StatusShowsItsDotAndText)
{
    const QImage green = QPixmap(QStringLiteral(":/images/green_circle.png")).toImage();
    const QImage red = QPixmap(QStringLiteral(":/images/redCircle.png")).toImage();
    ASSERT_FALSE(green.isNull());
    ASSERT_FALSE(red.isNull());
    // Before any status arrives, the dot is expected to be red.
    EXPECT_EQ(Dot(*corner), red) << "disconnected until the first status";

    // 255 and 4 both fall through to the HTTP error text; going back to 0 after errors checks that
    // the dot turns green again.
    const std::pair<unsigned, const char*> cases[] = {
        {0, "I/O Module connected"},        {1, "I/O Module disconnected"}, {2, "I/O Module authentication error"},
        {3, "I/O Module parameters error"}, {255, "I/O Module HTTP error"}, {0, "I/O Module connected"},
        {4, "I/O Module HTTP error"},
    };
    for (const auto& [status, text] : cases) {
        corner->slotTinyStatus(status);
        EXPECT_EQ(Label(*corner, "lbTinyTextStatus")->text(), QLatin1String(text)) << status;
        EXPECT_EQ(Label(*corner, "lbTinyStatus")->toolTip(), QLatin1String(text));
        EXPECT_EQ(Dot(*corner), status == 0 ? green : red) << status;
        // The dot label is kept square at the corner's height.
        EXPECT_EQ(Label(*corner, "lbTinyStatus")->size(), QSize(corner->height(), corner->height()));
    }
}

TEST_F(TopRightCornerTest, LinksPostTheirHotKeysToTheParent)
{
    // Emitting the link signals directly skips clicking; the key presses are posted, so events
    // must be processed before counting.
    emit Label(*corner, "labelHelp")->linkActivated(QStringLiteral("file:///opt/help/Marquell.html"));
    emit Label(*corner, "labelWebSite")->linkActivated(QStringLiteral("https://example.org/marquell"));
    QCoreApplication::processEvents();
    ASSERT_EQ(parent.keys.size(), 2u);
    EXPECT_EQ(parent.keys[0], std::make_pair(int(Qt::Key_F1), Qt::KeyboardModifiers(Qt::NoModifier)));
    EXPECT_EQ(parent.keys[1], std::make_pair(int(Qt::Key_F1), Qt::KeyboardModifiers(Qt::ShiftModifier)));
    // Opening links is left to the parent's hot keys, not the label.
    EXPECT_FALSE(Label(*corner, "labelHelp")->openExternalLinks());
}

TEST_F(TopRightCornerTest, LinksWorkBeforeAnyLanguageChange)
{
    // English loads no translator, so no language change ever comes.
    EXPECT_EQ(Label(*corner, "labelHelp")->text(), QStringLiteral("<A HREF=\"file:///opt/help/Marquell.html\">Help</A>"));
    EXPECT_EQ(Label(*corner, "labelWebSite")->text(),
              QStringLiteral("<A HREF=\"https://example.org/marquell\">https://example.org/marquell</A>"));
    QLabel* help = Label(*corner, "labelHelp");
    // A real mouse click on the help label must also reach the handler and post a plain F1.
    QTest::mouseClick(help, Qt::LeftButton, Qt::NoModifier, QPoint(help->width() - 3, help->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(parent.keys, (std::vector<std::pair<int, Qt::KeyboardModifiers>>{{Qt::Key_F1, Qt::NoModifier}}));
}

TEST_F(TopRightCornerTest, LanguageChangeRetranslatesTooltipsLinksAndStatus)
{
    // A status is set first, so a text exists for the language change to rebuild.
    corner->slotTinyStatus(2);
    CMarkingTranslator translator;
    // Installing the translator posts a language change, and processing events delivers it while
    // the corner is visible.
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::processEvents();
    EXPECT_EQ(Label(*corner, "labelHelp")->toolTip(), QStringLiteral("DE:F1 - HELP file"));
    EXPECT_EQ(Label(*corner, "labelWebSite")->toolTip(), QStringLiteral("DE:Shift+F1 - Go to the website"));
    EXPECT_EQ(Label(*corner, "labelHelp")->text(),
              QStringLiteral("<A HREF=\"file:///opt/help/Marquell.html\">DE:Help</A>"));
    // The web link shows the address itself, so it stays untranslated.
    EXPECT_EQ(Label(*corner, "labelWebSite")->text(),
              QStringLiteral("<A HREF=\"https://example.org/marquell\">https://example.org/marquell</A>"));
    EXPECT_EQ(Label(*corner, "lbTinyTextStatus")->text(), QStringLiteral("DE:I/O Module authentication error"));
    // Removing the translator sends another change, which restores the English status text.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    EXPECT_EQ(Label(*corner, "lbTinyTextStatus")->text(), QStringLiteral("I/O Module authentication error"));
}

}  // namespace
