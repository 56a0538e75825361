#include <QtTest>

#include "GuiTestBed.h"
#include "MainMenuForm.h"
#include "PictureButton.h"

using vt::test::GuiTestBed;

namespace {

// makeFolder also succeeds on a folder already there, so a second call for the other program
// passes. The returned full path is what the open-file answer gives and what the launcher must
// then record.
std::string putProgram(GuiTestBed& bed, const std::string& name) {
    if (!bed.fs.makeFolder(bed.path("tools"))) qWarning("cannot make tools/");
    bed.write("tools/" + name, "program");
    return bed.path("tools/" + name);
}

// A click of the picture while its program is not located: the first-use message, then the
// dialog, answered with `chosen`.
void clickLocating(GuiTestBed& bed, int image, const std::string& chosen) {
    // The message is queued before the dialog answer because the click shows them in that order.
    bed.ui.expectMessage().expectOpenFile(chosen);
    QTest::mouseClick(bed.shell->mainMenu()->image(image), Qt::LeftButton);
}

}  // namespace

class CompanionProgramsTest : public QObject {
    Q_OBJECT
private slots:
    // Image3 starts Quillhaven, Image4 Dunmere; each is located on its first click.
    void picturesLocateThenStart() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        auto* menu = bed.shell->mainMenu();
        const std::string quillhaven = putProgram(bed, "Quillhaven.exe");
        const std::string dunmere = putProgram(bed, "DUNMERE.EXE");

        // Locating starts the program at once, so the launcher holds exactly that one path.
        clickLocating(bed, 3, quillhaven);
        QCOMPARE(bed.launcher.started, std::vector<std::string>{quillhaven});
        QCOMPARE(bed.ui.dialogs.back().title, std::string("Browsing for Quillhaven.exe"));

        // Dunmere is still to be located.
        clickLocating(bed, 4, dunmere);
        QCOMPARE(bed.launcher.started, (std::vector<std::string>{quillhaven, dunmere}));
        // The title names the program, not the file chosen: the file here is DUNMERE.EXE.
        QCOMPARE(bed.ui.dialogs.back().title, std::string("Browsing for Dunmere.exe"));
        // boxes[0] was Quillhaven's first-use message, so boxes[1] is Dunmere's.
        QVERIFY(bed.ui.boxes[1].text.find("locate Dunmere") != std::string::npos);

        // Already located: the third start raises no new box and leaves the menu shown and the
        // current folder at app/.
        QTest::mouseClick(menu->image(3), Qt::LeftButton);
        QCOMPARE(bed.launcher.started.size(), std::size_t(3));
        QCOMPARE(bed.ui.boxes.size(), std::size_t(2));
        QVERIFY(menu->isVisible());
        QCOMPARE(QString::fromStdString(bed.fs.currentFolder()),
                 QString::fromStdString(bed.path("app")));
    }

    // A chosen file deleted afterwards: the click says so, naming the file, and the next
    // click asks for the program again; the other program stays located.
    void deletedProgramFileIsAskedForAgain() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        auto* menu = bed.shell->mainMenu();
        const std::string quillhaven = putProgram(bed, "Quillhaven.exe");
        const std::string dunmere = putProgram(bed, "Dunmere.exe");
        clickLocating(bed, 3, quillhaven);
        clickLocating(bed, 4, dunmere);
        QCOMPARE(bed.launcher.started, (std::vector<std::string>{quillhaven, dunmere}));

        QVERIFY(bed.fs.removeFile(dunmere).ok);
        bed.ui.expectMessage();
        QTest::mouseClick(menu->image(4), Qt::LeftButton);
        // One box for the missing file: two first-use messages plus this one.
        QCOMPARE(bed.ui.boxes.size(), std::size_t(3));
        QCOMPARE(bed.ui.boxes.back().text,
                 "Vantrel could not start Dunmere: its file " + dunmere +
                     " is no longer there.\r\rVantrel has forgotten this location: choose the "
                     "program again at the next click.");
        QVERIFY(bed.session->locations.dunmerePath.empty());

        // A cancelled dialog starts nothing, so the later Quillhaven click is the only new start;
        // four boxes counting this locate message.
        bed.ui.expectMessage().expectOpenFileCancel();
        QTest::mouseClick(menu->image(4), Qt::LeftButton);
        QVERIFY(bed.ui.boxes.back().text.find("locate Dunmere") != std::string::npos);
        QCOMPARE(bed.ui.dialogs.back().title, std::string("Browsing for Dunmere.exe"));

        QTest::mouseClick(menu->image(3), Qt::LeftButton);
        QCOMPARE(bed.launcher.started, (std::vector<std::string>{quillhaven, dunmere, quillhaven}));
        QCOMPARE(bed.ui.boxes.size(), std::size_t(4));
    }

    // Cancelling the very first locate starts nothing and stores no path.
    void cancelledLocateStartsNothing() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        bed.ui.expectMessage().expectOpenFileCancel();
        QTest::mouseClick(bed.shell->mainMenu()->image(3), Qt::LeftButton);
        QVERIFY(bed.launcher.started.empty());
        QVERIFY(bed.session->locations.quillhavenPath.empty());
    }
};

QTEST_MAIN(CompanionProgramsTest)
#include "companion_programs_test.moc"
