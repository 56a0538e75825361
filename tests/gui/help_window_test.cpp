#include <QtTest>

#include "GameFixtures.h"
#include "HelpWindow.h"
#include "TempFolder.h"
#include "model/HelpModule.h"
#include "platform_posix/LocalFileSystem.h"

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    void showsTopicsAndContentsAndClosesAtQuit() {
        vt::test::TempFolder temp;
        QVERIFY(vt::fixtures::writeBytes(
            temp.path() + "/VANTRE~1.HLP",
            "[contents] Help\r\nIntro\r\n[topic 90] Browse\r\nPick a map.\r\n"));
        vt::LocalFileSystem fs;
        vt::gui::HelpWindow window(fs);
        vt::HelpModule help(window);
        help.initHelp(1, temp.path());
        help.showHelpTopic(90);
        QVERIFY(window.isVisible());
        QCOMPARE(window.showing(), QStringLiteral("topic 90"));
        help.showHelpTopic(12345);  // no such topic: the contents instead
        QCOMPARE(window.showing(), QStringLiteral("contents"));
        help.showHelpTopicWnd02(90);  // a secondary window's name after the file
        QCOMPARE(window.showing(), QStringLiteral("topic 90"));
        help.closeHelp();
        QVERIFY(!window.isVisible());
    }

    void missingHelpFileShowsNothing() {
        vt::test::TempFolder temp;
        vt::LocalFileSystem fs;
        vt::gui::HelpWindow window(fs);
        vt::HelpModule help(window);
        help.initHelp(1, temp.path());
        help.showHelpContents();
        help.showHelpTopic(20);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.showing(), QString());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
