#include <QtTest>

#include "GuiTestBed.h"
#include "MainMenuForm.h"
#include "PictureButton.h"

using vt::test::GuiTestBed;

namespace {

std::string putProgram(GuiTestBed& bed, const std::string& name) {
    if (!bed.fs.makeFolder(bed.path("tools"))) qWarning("cannot make tools/");
    bed.write("tools/" + name, "program");
    return bed.path("tools/" + name);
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

        bed.ui.expectMessage().expectOpenFile(quillhaven);
        QTest::mouseClick(menu->image(3), Qt::LeftButton);
        QCOMPARE(bed.launcher.started, std::vector<std::string>{quillhaven});
        QCOMPARE(bed.ui.dialogs.back().title, std::string("Browsing for Quillhaven.exe"));

        // Dunmere is still to be located.
        bed.ui.expectMessage().expectOpenFile(dunmere);
        QTest::mouseClick(menu->image(4), Qt::LeftButton);
        QCOMPARE(bed.launcher.started, (std::vector<std::string>{quillhaven, dunmere}));
        QCOMPARE(bed.ui.dialogs.back().title, std::string("Browsing for Dunmere.exe"));
        QVERIFY(bed.ui.boxes[1].text.find("locate Dunmere") != std::string::npos);

        QTest::mouseClick(menu->image(3), Qt::LeftButton);
        QCOMPARE(bed.launcher.started.size(), std::size_t(3));
        QCOMPARE(bed.ui.boxes.size(), std::size_t(2));
        QVERIFY(menu->isVisible());
        QCOMPARE(QString::fromStdString(bed.fs.currentFolder()),
                 QString::fromStdString(bed.path("app")));
    }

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
