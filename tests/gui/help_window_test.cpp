/*
 * Tests the help viewer through the HelpModule that drives it. A help file is written to a
 * temporary folder, and initHelp points the module at that folder. The module's show and close
 * calls are then checked against the page the HelpWindow shows, its back history and its Back
 * button. A separate static test checks where the window is placed beside the window asking for
 * help, without showing anything.
 */
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>
#include <functional>

#include "GameFixtures.h"
#include "HelpWindow.h"
#include "TempFolder.h"
#include "model/HelpModule.h"
#include "platform_posix/LocalFileSystem.h"

using vt::gui::HelpWindow;

class HelpWindowTest : public QObject {
    Q_OBJECT

    // A help file of the contents and two topics.
    static constexpr const char* kHelpFile =
        "[contents] Help\r\nIntro\r\n[topic 90] Browse\r\nPick a map.\r\n"
        "[topic 110] Restore\r\nPut it back.\r\n";

    // The viewer and the help module over a help file of the contents and two topics.
    struct Viewer {
        // Members initialise in declaration order, so the file is written before the window and
        // module exist and before the constructor body's initHelp reads the folder.
        vt::test::TempFolder temp;
        bool fileWritten = vt::fixtures::writeBytes(temp.path() + "/VANTRE~1.HLP", kHelpFile);
        vt::LocalFileSystem fs;
        // The window reads the help file through fs, and the module shows its pages in this
        // window.
        HelpWindow window{fs};
        vt::HelpModule help{window};
        Viewer() { help.initHelp(1, temp.path()); }
    };

    // The window's QTextBrowser holds the page, and its plain text is what the assertions search.
    static QString page(HelpWindow& window) {
        return window.findChild<QTextBrowser*>()->toPlainText();
    }

private slots:
    void showsTopicsContentsAndGoesBack() {
        Viewer viewer;
        QVERIFY(viewer.fileWritten);
        HelpWindow& window = viewer.window;
        vt::HelpModule& help = viewer.help;
        help.showHelpContents();
        QVERIFY(window.isVisible());
        QCOMPARE(window.showing(), QStringLiteral("contents"));
        // The contents show their own text and name every topic.
        for (const char* part : {"Help", "Intro", "Browse", "Restore"})
            QVERIFY2(page(window).contains(QLatin1String(part)), part);
        // The contents list the topics by title only, not their bodies.
        QVERIFY(!page(window).contains(QStringLiteral("Pick a map.")));
        // The contents link every topic.
        const QString html = window.findChild<QTextBrowser*>()->toHtml();
        // Each topic is linked by a topic:N target, N being the number in its [topic N] line.
        QVERIFY(html.contains(QStringLiteral("topic:90")) &&
                html.contains(QStringLiteral("topic:110")));
        auto* back = window.findChild<QPushButton*>(QStringLiteral("Back"));
        // Back starts disabled on the first page shown.
        QVERIFY(back && !back->isEnabled());

        help.showHelpTopic(90);
        QCOMPARE(window.showing(), QStringLiteral("topic 90"));
        QVERIFY(page(window).contains(QStringLiteral("Browse")) &&
                page(window).contains(QStringLiteral("Pick a map.")));
        QVERIFY(!page(window).contains(QStringLiteral("Intro")) &&
                !page(window).contains(QStringLiteral("Put it back.")));
        help.showHelpTopicWnd02(110);  // a secondary window's name after the file
        QCOMPARE(window.showing(), QStringLiteral("topic 110"));
        QVERIFY(page(window).contains(QStringLiteral("Put it back.")) &&
                !page(window).contains(QStringLiteral("Pick a map.")));
        help.showHelpTopic(12345);  // no such topic: the contents instead
        QCOMPARE(window.showing(), QStringLiteral("contents"));
        QVERIFY(page(window).contains(QStringLiteral("Intro")));

        // Back, by the button and by Alt+Left, through the pages in reverse.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(back->isEnabled());
        // The history runs contents, 90, 110, contents; going back passes 110 and 90 to reach the
        // first contents page, where Back is disabled again.
        back->click();
        QCOMPARE(window.showing(), QStringLiteral("topic 110"));
        QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(window.showing(), QStringLiteral("topic 90"));
        back->click();
        QCOMPARE(window.showing(), QStringLiteral("contents"));
        QVERIFY(!back->isEnabled());
        window.back();  // nothing before the first page
        QCOMPARE(window.showing(), QStringLiteral("contents"));

        // Escape hides the window and clears what showing() reports.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.showing(), QString());
        help.showHelpTopic(90);
        // closeHelp hides a window that has been shown again.
        help.closeHelp();
        QVERIFY(!window.isVisible());
    }

    // Closed in any way and opened again, the viewer starts a new history: Back is
    // disabled on the first page and goes nowhere.
    void openedAgainItStartsWithoutHistory() {
        Viewer viewer;
        QVERIFY(viewer.fileWritten);
        HelpWindow& window = viewer.window;
        vt::HelpModule& help = viewer.help;
        struct Way {
            const char* name;
            std::function<void()> close;
        };
        const Way ways[] = {
            {"Close", [&] { window.findChild<QPushButton*>(QStringLiteral("Close"))->click(); }},
            {"Escape", [&] { QTest::keyClick(&window, Qt::Key_Escape); }},
            {"Ctrl+W", [&] { QTest::keySequence(&window, QKeySequence::Close); }},
            {"the frame's close box", [&] { window.close(); }},
            {"the tool's exit", [&] { help.closeHelp(); }},
        };
        // Each way of closing starts from a fresh two-page history, so Back is enabled before the
        // close.
        for (const auto& way : ways) {
            help.showHelpContents();
            help.showHelpTopic(90);
            QApplication::setActiveWindow(&window);
            QVERIFY(QTest::qWaitForWindowActive(&window));
            auto* back = window.findChild<QPushButton*>(QStringLiteral("Back"));
            QVERIFY2(back->isEnabled(), way.name);
            way.close();
            QVERIFY2(!window.isVisible(), way.name);

            // After reopening, topic 110 is the only history entry, so back() leaves it showing.
            help.showHelpTopic(110);
            QVERIFY2(!back->isEnabled(), way.name);
            window.back();
            QVERIFY2(window.showing() == QStringLiteral("topic 110"), way.name);
        }
    }

    void aMissingOrEmptyHelpFileOpensANoteNamingIt() {
        vt::test::TempFolder temp;
        // The null entry runs with no file written; the second entry writes a file holding only a
        // comment line, and both get the same note.
        for (const char* bytes : {static_cast<const char*>(nullptr), "# only a comment\r\n"}) {
            if (bytes) QVERIFY(vt::fixtures::writeBytes(temp.path() + "/VANTRE~1.HLP", bytes));
            vt::LocalFileSystem fs;
            HelpWindow window(fs);
            vt::HelpModule help(window);
            help.initHelp(1, temp.path());
            help.showHelpTopic(20);
            QVERIFY(window.isVisible());
            // The note names the full path at which the module looked for the file.
            QCOMPARE(window.showing(), QStringLiteral("no file"));
            QVERIFY(page(window).contains(QString::fromStdString(temp.path() + "/VANTRE~1.HLP")));
        }
    }

    void opensBesideTheAskingWindowOnTheScreen() {
        // With a 330 by 460 window on an 800 by 600 screen, an asker spanning x 10 to 309 leaves
        // room on the right, so the window goes at x 310. An asker from x 480 leaves only 20 on
        // the right, so the window goes left at 480 - 330 = 150.
        const QRect screen(0, 0, 800, 600);
        const QSize size(330, 460);
        const struct {
            QRect asker;
            int left;
            int top;
        } cases[] = {
            {QRect(10, 50, 300, 200), 310, 50},     // room on the right
            {QRect(480, 50, 300, 200), 150, 50},    // room on the left only
            {QRect(112, 124, 576, 351), 470, 124},  // no room: the roomier side, on screen
            {QRect(300, 124, 576, 351), 0, 124},    // the left is roomier
            {QRect(10, 400, 300, 150), 310, 140},   // kept on the screen at the bottom
        };
        // With 112 free on each side, the window goes right and is pulled in to 800 - 330 = 470.
        // With 300 free on the left only, it goes left and is clamped from -30 to 0. A top of 400
        // would end at 860, so the window is raised to 600 - 460 = 140.
        for (const auto& c : cases) {
            const QRect place = HelpWindow::placeBeside(c.asker, size, screen);
            QCOMPARE(place, QRect(QPoint(c.left, c.top), size));
        }
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
