#include <QLabel>
#include <QTextEdit>
#include <QtTest>

#include "GameFixtures.h"
#include "HelpWindow.h"
#include "TempFolder.h"
#include "episode_core/HelpModule.h"

namespace {

// The text a window shows to the reader: its text views and visible labels, in one string.
QString shownText(const QWidget& window) {
    QStringList parts;
    for (const auto* view : window.findChildren<QTextEdit*>())
        if (view->isVisible()) parts << view->toPlainText();
    for (const auto* label : window.findChildren<QLabel*>())
        if (label->isVisible()) parts << label->text();
    return parts.join(QLatin1Char('\n'));
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    void showsTopicsAndContentsAndClosesAtQuit() {
        vt::test::TempFolder temp;
        QVERIFY(vt::fixtures::writeBytes(temp.path() + "/VANTRE~1.HLP",
                                         "[contents] Help\r\nIntro to the tool.\r\n"
                                         "[topic 20] Maps\r\nThe maps of an episode.\r\n"
                                         "[topic 90] Browse\r\nPick a map.\r\n"));
        vt::gui::HelpWindow window;
        vt::HelpModule help(window);
        help.initHelp(1, temp.path());
        help.showHelpTopic(90);
        QVERIFY(window.isVisible());
        QString text = shownText(window);
        QVERIFY2(
            text.contains(QStringLiteral("Browse")) && text.contains(QStringLiteral("Pick a map.")),
            qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Intro")) &&
                     !text.contains(QStringLiteral("The maps of an episode.")),
                 qPrintable(text));

        // No such topic: the contents instead, naming every topic.
        help.showHelpTopic(12345);
        text = shownText(window);
        for (const char* part : {"Help", "Intro to the tool.", "Maps", "Browse"})
            QVERIFY2(text.contains(QLatin1String(part)), qPrintable(part + (" in: " + text)));
        QVERIFY2(!text.contains(QStringLiteral("Pick a map.")), qPrintable(text));

        // A secondary window's name after the file still finds the file.
        help.showHelpTopicWnd02(20);
        text = shownText(window);
        QVERIFY2(text.contains(QStringLiteral("The maps of an episode.")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Pick a map.")), qPrintable(text));

        help.closeHelp();
        QVERIFY(!window.isVisible());
    }

    void missingHelpFileShowsNothing() {
        vt::test::TempFolder temp;
        vt::gui::HelpWindow window;
        vt::HelpModule help(window);
        help.initHelp(1, temp.path());
        help.showHelpContents();
        help.showHelpTopic(20);
        QVERIFY(!window.isVisible());
        QVERIFY(shownText(window).isEmpty());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
