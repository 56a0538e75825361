// The main menu shows the pictures the build drew, and they are the ones the tool's drawing
// gives with the tool's own faces: a picture gone stale or laid out wrongly fails here.
#include <QtTest>

#include "AppFonts.h"
#include "GuiTestBed.h"
#include "MainMenuArt.h"
#include "MainMenuForm.h"
#include "PictureButton.h"

using vt::gui::MainMenuArt;
using vt::gui::MainMenuForm;
using vt::test::GuiTestBed;

class MainMenuPicturesTest : public QObject {
    Q_OBJECT
private slots:
    // The build drew with the same faces, or with the same fallback when they are missing.
    void initTestCase() {
        if (!vt::gui::AppFonts::install())
            qWarning("fonts-wine is not installed: the pictures' letters take another face");
    }

    void theBuiltPicturesAreTheDrawnOnes() {
        QCOMPARE(MainMenuForm::builtBackground(), MainMenuArt::background());
        QCOMPARE(MainMenuForm::builtIcon(), MainMenuArt::icon());
        for (const auto& button : MainMenuArt::kButtons) {
            const QImage built = MainMenuForm::builtButtonPicture(button.number);
            QCOMPARE(built.size(), MainMenuArt::buttonSize());
            QCOMPARE(built, MainMenuArt::buttonPicture(QString::fromLatin1(button.label)));
        }
        // The buttons differ by their letters only.
        QVERIFY(MainMenuForm::builtButtonPicture(1) != MainMenuForm::builtButtonPicture(2));
    }

    void theWindowShowsThem() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        MainMenuForm* menu = bed.shell->mainMenu();
        for (const auto& button : MainMenuArt::kButtons)
            QCOMPARE(menu->image(button.number)->pixmap().toImage(),
                     MainMenuForm::builtButtonPicture(button.number));
        QCOMPARE(menu->windowIcon().pixmap(MainMenuArt::iconSize()).toImage(),
                 MainMenuForm::builtIcon());
        const QBrush ground = menu->client()->palette().brush(QPalette::Window);
        QCOMPARE(ground.texture().toImage(), MainMenuForm::builtBackground());
    }
};

QTEST_MAIN(MainMenuPicturesTest)
#include "main_menu_pictures_test.moc"
