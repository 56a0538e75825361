/*
 * Drives the maps form through a fresh GuiTestBed in each test. Every test opens the form with
 * openMaps and then clicks buttons, triggers actions or sends window-level mouse events. It checks
 * widget layout and text, the session's maps fields (nextSlot, mapHolder, the option flags) and
 * the records the bed keeps of dialogs, inputs, boxes and help requests. Scripted answers such as
 * expectOpenFile, expectInput and expectMessage are queued before the action that shows the
 * dialog. Expected geometry is written in twips and converted through twipsRect and px.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "AppFonts.h"
#include "DeLimiter.h"
#include "GameFixtures.h"
#include "GuiTestBed.h"
#include "MainMenuForm.h"
#include "MapsForm.h"
#include "MouseUpList.h"
#include "PictureButton.h"
#include "StatsForm.h"
#include "Twips.h"
#include "WindowLookup.h"

using vt::gui::px;
using vt::gui::twipsRect;
using vt::test::child;
using vt::test::clickLine;
using vt::test::GuiTestBed;
using vt::test::lines;
using vt::test::openMaps;

namespace {

// Collects every action's objectName in menu order, separators included, so one list comparison
// checks a menu's whole layout.
QStringList entryNames(QMenu* menu) {
    QStringList names;
    for (QAction* action : menu->actions()) names << action->objectName();
    return names;
}

// Browse For Maps, the dialog answered with `chosen`: File1 lists the chosen map's folder.
void browseTo(GuiTestBed& bed, const std::string& chosen) {
    // The answer has to be queued before the click, because the Browse handler asks the bed for a
    // file during the click itself.
    bed.ui.expectOpenFile(chosen);
    QTest::mouseClick(child<QPushButton>(bed.shell->maps(), "Browse"), Qt::LeftButton);
}

}  // namespace

class MapsFormTest : public QObject {
    Q_OBJECT
private slots:
    // Checks that the form's size, position, background, episode and slot labels, buttons and
    // lists match their fixed twip layout.
    void slotsButtonsAndBackgroundStandAtTheirPlaces() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        auto* maps = bed.shell->maps();
        QCOMPARE(maps->outerWidthTwips(), 10515);
        QCOMPARE(maps->outerHeightTwips(), 7440);
        // The form is centred in a 12000 by 9000 twip area: (12000 - 10515) / 2 = 742 twips across
        // and (9000 - 7440) / 2 = 780 down, each then converted to pixels by px.
        QCOMPARE(maps->pos(), QPoint(px((12000 - 10515) / 2), px((9000 - 7440) / 2)));
        // With no close button in the title bar, leaving the form goes through ExitButt or
        // MnuQuit, as navigation checks.
        QVERIFY(!(maps->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(maps->client()->palette().brush(QPalette::Window).texture().size(),
                 QSize(695, 447));

        // Each caption is padded with dashes to its own length, so the texts are compared exactly
        // as stored.
        const char* episodes[] = {"L.A. Meltdown ----------", "Lunar Apocalypse -----",
                                  "Shrapnel City ------------", "The Birth ------------------"};
        // The four episode labels sit 2040 twips apart: label 2 starts at 120 + 2 * 2040 = 4200.
        for (int k = 0; k < 4; ++k) {
            auto* label = child<QLabel>(maps, QStringLiteral("lblEpisode_%1").arg(k));
            QVERIFY(label);
            QCOMPARE(label->text(), QString::fromLatin1(episodes[k]));
            QCOMPARE(label->geometry(), twipsRect(120 + 2040 * k, 60, 1935, 255));
        }
        // These indexes cover the first and last slot of several episodes. Slot i is level i % 11
        // + 1 of episode i / 11 + 1. For example, 32 gives E3L11, in the column at 2040 * 2 = 4080
        // and the row at 300 + 300 * 10 = 3300.
        for (int i : {0, 10, 11, 32, 43}) {
            auto* label = child<QLabel>(maps, QStringLiteral("Labels_%1").arg(i));
            auto* name = child<QLineEdit>(maps, QStringLiteral("MapName_%1").arg(i));
            QVERIFY(label && name);
            const int left = 2040 * (i / 11);
            const int top = 300 + 300 * (i % 11);
            QCOMPARE(label->text(), QStringLiteral("E%1L%2:").arg(i / 11 + 1).arg(i % 11 + 1));
            QCOMPARE(label->geometry(), twipsRect(60 + left, top, 615, 255));
            QCOMPARE(name->geometry(), twipsRect(660 + left, top, 1395, 285));
            // The slot name boxes are read-only and start empty; only the insert commands fill
            // them.
            QVERIFY(name->isReadOnly());
            QVERIFY(name->text().isEmpty());
        }

        // The table below lists one button per entry. Every button shares the height of 375 twips
        // checked in the loop.
        struct Button {
            const char* name;
            const char* caption;
            int left, top, width;
        };
        const Button buttons[] = {
            {"Browse", "Browse For Maps...", 60, 3960, 2715},
            {"DefaultAll", "Insert All Defaults", 2940, 3960, 2535},
            {"SkipMap", "Insert Default Entry", 2940, 4320, 2535},
            {"LoadFavorites", "Insert Favorites...", 2940, 4800, 2535},
            {"AddMap", "Add Map Entry", 2940, 5280, 2535},
            {"RemoveLast", "Undo Last Entry", 2940, 5820, 2535},
            {"UndoAll", "Undo All Entries", 2940, 6180, 2535},
            {"RestoreUserCon", "Restore user.con", 8280, 300, 2055},
            {"CleanDuke", "Clean Duke Dir", 8280, 720, 2055},
            {"CleanConfig", "DeLimiter List", 8280, 1140, 2055},
            {"Command1", "Add ART Tiles...", 8280, 1560, 2055},
            {"AddMusic", "Add Music...", 8280, 1980, 2055},
            {"ReNameTitle", "ReName Title...", 8280, 2400, 2055},
            {"GotoStats", "Stats Section", 8280, 2820, 2055},
            {"ExitButt", "Main Menu", 8280, 3240, 2055},
        };
        // Each button is checked for caption, place, the shared AppFonts font and being enabled
        // when the form first opens.
        for (const auto& place : buttons) {
            auto* button = child<QPushButton>(maps, QString::fromLatin1(place.name));
            QVERIFY(button);
            QCOMPARE(button->text(), QString::fromLatin1(place.caption));
            QCOMPARE(button->geometry(), twipsRect(place.left, place.top, place.width, 375));
            QCOMPARE(button->font(), vt::gui::AppFonts::font(9.75, true));
            QVERIFY(button->isEnabled());
        }
        QCOMPARE(child<QWidget>(maps, "File1")->geometry(), twipsRect(60, 4380, 2715, 2205));
        QCOMPARE(child<QWidget>(maps, "NewMaps")->geometry(), twipsRect(5640, 3960, 4695, 2595));
        QCOMPARE(child<QWidget>(maps, "CurMapFolder")->geometry(), twipsRect(60, 3720, 5475, 255));
        QCOMPARE(child<QLabel>(maps, "Label_0")->text(),
                 QStringLiteral("Titles for all maps... (Right click to change properties)"));
        // Start-up listed the start-up folder, which holds no maps.
        QCOMPARE(maps->windowTitle(), QStringLiteral("Vantrel v1.02   # of Maps Found: 0"));
        // The current-folder label shows the bed's app folder, the one listed at start-up.
        QCOMPARE(child<QLabel>(maps, "CurMapFolder")->text(),
                 QString::fromStdString(bed.path("app")));
    }

    // Checks the menu bar's menus, which of them show, their entries in order, the two check
    // options and the help requests.
    void menusHoldEveryEntryInOrderAndOnlyFileAndHelpShow() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        auto* maps = bed.shell->maps();
        QStringList menus, shown;
        // Every menu-bar action carries a submenu. All five names are collected, but only visible
        // menus add their text. So renE, MnuCheat and PopMenu exist without showing.
        for (QAction* action : maps->menuBar()->actions()) {
            menus << action->menu()->objectName();
            if (action->isVisible()) shown << action->text();
        }
        QCOMPARE(menus, (QStringList{"mnuFile", "renE", "MnuCheat", "MnuHelp", "PopMenu"}));
        QCOMPARE(shown, (QStringList{"&File", "&Help"}));
        // popMenu() returns the same PopMenu that sits hidden on the menu bar.
        QCOMPARE(maps->popMenu()->title(), QStringLiteral("Pop Menu"));

        auto* file = child<QMenu>(maps, "mnuFile");
        QCOMPARE(entryNames(file), (QStringList{"MnuPromptRename", "mnuUseMapName", "MnuAddMusic",
                                                "MnuReTitle", "Spc_4", "mnuBrowse", "MnuMapInfo",
                                                "Spc_0", "MnuRestoreCON", "Spc_5", "MnuQuit"}));
        // Index 4 is Spc_4, so the Spc entries are separators rather than commands.
        QVERIFY(file->actions()[4]->isSeparator());
        QCOMPARE(file->actions()[0]->text(), QStringLiteral("Enable -Rename Title- Prompt"));
        QCOMPARE(file->actions()[1]->text(), QStringLiteral("Use Map Name for Titles"));
        QCOMPARE(file->actions()[10]->text(), QStringLiteral("Leave Maps Section"));
        QCOMPARE(entryNames(child<QMenu>(maps, "renE")),
                 (QStringList{"renE1", "renE2", "renE3", "renE4"}));
        QCOMPARE(entryNames(child<QMenu>(maps, "MnuCheat")),
                 (QStringList{"mnuCheatGod", "MnuCheatWeapons", "MnuCheatItems", "MnuCheatWarp"}));
        QCOMPARE(entryNames(maps->popMenu()), (QStringList{"PopLevelName", "PopMusicTrack"}));

        // The check marks follow the session's options.
        auto* prompt = child<QAction>(maps, "MnuPromptRename");
        auto* useName = child<QAction>(maps, "mnuUseMapName");
        QVERIFY(prompt->isChecked());
        QVERIFY(!useName->isChecked());
        // Triggering toggles each checkable action. The session flags must change with it, so the
        // check marks and session.maps stay in step.
        useName->trigger();
        prompt->trigger();
        QVERIFY(bed.session->maps.useMapName);
        QVERIFY(!bed.session->maps.promptRename);
        QVERIFY(useName->isChecked());
        QVERIFY(!prompt->isChecked());

        // Help: the contents and eight topics.
        auto* help = child<QMenu>(maps, "MnuHelp");
        QCOMPARE(
            entryNames(help),
            (QStringList{"MnuGeneralHelp", "hlpMapsSection", "Spc_2", "hlpBrowseMaps",
                         "hlpRestoreUserCon", "hlpCleanDukeDir", "hlpDeLimiterList",
                         "hlpAddARTTiles", "hlpAddMusic", "hlpReNameTitle", "Spc_1", "MnuAbout"}));
        // Clearing the requests first means only the help triggered below is counted.
        bed.help.requests.clear();
        QList<std::uint32_t> contexts;
        // Only the eight hlp entries are triggered, in menu order. Each sends one context request,
        // so the list below follows the same order, from hlpMapsSection at 20 to hlpReNameTitle at
        // 160.
        for (QAction* entry : help->actions())
            if (entry->objectName().startsWith("hlp")) entry->trigger();
        // General help runs last, so the final request must be the contents command rather than a
        // context one.
        child<QAction>(maps, "MnuGeneralHelp")->trigger();
        for (const auto& request : bed.help.requests) {
            if (request.command == vt::kHelpContext) contexts << request.number;
        }
        QCOMPARE(contexts, (QList<std::uint32_t>{20, 90, 110, 120, 130, 140, 150, 160}));
        QCOMPARE(bed.help.requests.back().command, static_cast<unsigned>(vt::kHelpContents));
    }

    // Checks Browse, then adding maps both with the rename prompt on and, after it is turned off,
    // by a double-click.
    void browseSelectAndAddMapEntries() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        auto* maps = bed.shell->maps();
        auto* file1 = child<vt::gui::MouseUpList>(maps, "File1");
        auto* newMaps = child<vt::gui::MouseUpList>(maps, "NewMaps");

        // Choosing a file in the maps folder makes File1 list that folder.
        bed.ui.expectOpenFile(bed.path("maps/SPACEPORT.MAP"));
        QTest::mouseClick(child<QPushButton>(maps, "Browse"), Qt::LeftButton);
        QCOMPARE(bed.ui.dialogs.size(), size_t(1));
        QCOMPARE(QString::fromStdString(bed.ui.dialogs[0].title),
                 QStringLiteral("Browsing for Nukem Map Files..."));
        // Names come in case-insensitive order, and both .map and .MAP files are listed.
        QCOMPARE(lines(file1),
                 (QStringList{"cellblock.map", "HarborNt.MAP", "Rooftop.map", "SPACEPORT.MAP"}));
        QCOMPARE(maps->windowTitle(), QStringLiteral("Vantrel v1.02   # of Maps Found: 4"));
        QCOMPARE(child<QLabel>(maps, "CurMapFolder")->text(),
                 QString::fromStdString(bed.path("maps")));
        // Browsing does not move the file system's current folder away from the app folder.
        QCOMPARE(QString::fromStdString(bed.fs.currentFolder()),
                 QString::fromStdString(bed.path("app")));

        clickLine(file1, "HarborNt.MAP");
        QVERIFY(file1->currentItem());
        QCOMPARE(file1->currentItem()->text(), QStringLiteral("HarborNt.MAP"));
        // The rename prompt is on by default, so Add Map Entry asks for a title, and the answer
        // must be queued first.
        bed.ui.expectInput("Night Moves");
        QTest::mouseClick(child<QPushButton>(maps, "AddMap"), Qt::LeftButton);
        // The input box's caption names the fixture title of slot 0, the slot being filled.
        QCOMPARE(QString::fromStdString(bed.ui.inputs.back().caption),
                 QString::fromStdString("Rename " + vt::fixtures::levelTitle(0)));
        QCOMPARE(child<QLineEdit>(maps, "MapName_0")->text(), QStringLiteral("HarborNt.MAP"));
        // The typed title is shown upper-cased after the slot's E1L1 label, while the slot box
        // keeps the file name.
        QCOMPARE(lines(newMaps), (QStringList{"E1L1: NIGHT MOVES"}));
        QCOMPARE(maps->windowTitle(), QStringLiteral("Vantrel v1.02   # of Maps Found: 4"));
        // Adding a map copies the file into temp/VTTemp.
        QVERIFY(bed.fs.fileExists(bed.path("temp/VTTemp/HarborNt.MAP")));
        QVERIFY(maps->cursor().shape() != Qt::WaitCursor);

        // A double-click adds too; the titles list keeps its selected line.
        newMaps->setCurrentRow(0);
        // Turning the prompt off lets the double-click add without an input box, so slot 1 keeps
        // its fixture title.
        child<QAction>(maps, "MnuPromptRename")->trigger();
        clickLine(file1, "cellblock.map", Qt::LeftButton, true);
        QCOMPARE(child<QLineEdit>(maps, "MapName_1")->text(), QStringLiteral("cellblock.map"));
        QCOMPARE(lines(newMaps),
                 (QStringList{"E1L1: NIGHT MOVES",
                              QString::fromStdString("E1L2: " + vt::fixtures::levelTitle(1))}));
        // Adding does not move the titles list's selection off row 0.
        QCOMPARE(newMaps->currentRow(), 0);
        // Two maps were added, so mapHolder holds two names.
        QCOMPARE(bed.session->maps.mapHolder.size(), size_t(2));
    }

    // A double-click as the window system delivers it (press, release, press, release) adds
    // the file under the pointer, whichever line was selected before and whichever title is
    // selected; a double-click of the right button adds nothing.
    void aDoubleClickAddsTheFileUnderThePointer() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        auto* maps = bed.shell->maps();
        auto* file1 = child<vt::gui::MouseUpList>(maps, "File1");
        auto* newMaps = child<vt::gui::MouseUpList>(maps, "NewMaps");
        browseTo(bed, bed.path("maps/SPACEPORT.MAP"));
        QCOMPARE(lines(file1),
                 (QStringList{"cellblock.map", "HarborNt.MAP", "Rooftop.map", "SPACEPORT.MAP"}));
        // The prompt is off so no input box has to be queued for the double-clicks that add.
        child<QAction>(maps, "MnuPromptRename")->trigger();
        // Two default entries fill slots 0 and 1, which gives NewMaps a row 1 to select. Later
        // checks show they put nothing in mapHolder.
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(child<QPushButton>(maps, "SkipMap"), Qt::LeftButton);
        clickLine(newMaps, 1);
        QCOMPARE(newMaps->currentRow(), 1);
        QWindow* window = maps->windowHandle();
        QVERIFY(window);
        // Converts a File1 row's centre from viewport coordinates into the form's, since the
        // events are sent to the window rather than to the list.
        const auto at = [&](int row) {
            return file1->viewport()->mapTo(maps, file1->visualItemRect(file1->item(row)).center());
        };

        struct Case {
            int selectedBefore;  // -1: none
            int doubleClicked;
            Qt::MouseButton button;
            const char* added;  // nullptr: nothing
        };
        // The first two cases double-click a line other than the one selected before. The third
        // uses the right button over the selected line.
        const Case cases[] = {
            {3, 2, Qt::LeftButton, "Rooftop.map"},
            {2, 3, Qt::LeftButton, "SPACEPORT.MAP"},
            {1, 1, Qt::RightButton, nullptr},
        };
        for (const auto& c : cases) {
            const QByteArray what = QByteArray::number(c.doubleClicked);
            if (c.selectedBefore >= 0) clickLine(file1, c.selectedBefore);
            QCOMPARE(file1->currentRow(), c.selectedBefore);
            // nextSlot is recorded so each case can check whether exactly one slot was used.
            const int slot = bed.session->maps.nextSlot;
            // The right button's releases each show Map Info of the selected map.
            if (c.button == Qt::RightButton) bed.ui.expectMessage().expectMessage();
            QTest::mouseDClick(window, c.button, {}, at(c.doubleClicked));
            if (c.added) {
                QVERIFY2(bed.session->maps.nextSlot == slot + 1, what);
                QCOMPARE(child<QLineEdit>(maps, QStringLiteral("MapName_%1").arg(slot))->text(),
                         QString::fromLatin1(c.added));
                QCOMPARE(QString::fromStdString(bed.session->maps.mapHolder.back()),
                         QString::fromLatin1(c.added));
            } else {
                QVERIFY2(bed.session->maps.nextSlot == slot, what);
                // Case 3 had row 1, HarborNt.MAP, selected, so Map Info describes that map.
                QCOMPARE(QString::fromStdString(bed.ui.boxes.back().caption),
                         QStringLiteral("HarborNt.MAP Info..."));
            }
            QCOMPARE(newMaps->currentRow(), 1);
        }
        // Only the two left-button cases added a map; the default entries added none.
        QCOMPARE(bed.session->maps.mapHolder.size(), size_t(2));
    }

    // Browse to the folder already listed, after maps were added to it and one removed: the
    // list and the count are the folder's new ones, and the line selected before (the same
    // row now shows another map) gives Add Map Entry nothing it was not given.
    void browseToTheSameFolderAgainShowsItsNewMaps() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        auto* maps = bed.shell->maps();
        auto* file1 = child<vt::gui::MouseUpList>(maps, "File1");
        browseTo(bed, bed.path("maps/cellblock.map"));
        clickLine(file1, "Rooftop.map");
        QCOMPARE(file1->currentRow(), 2);

        // The files are written after the first listing, and HarborNt is removed, so the rows
        // shift: Rooftop.map leaves row 2 and dam.MAP takes it.
        bed.write("maps/Aqueduct.map", "x");
        bed.write("maps/dam.MAP", "x");
        QVERIFY(bed.fs.removeFile(bed.path("maps/HarborNt.MAP")));
        browseTo(bed, bed.path("maps/cellblock.map"));
        QCOMPARE(lines(file1), (QStringList{"Aqueduct.map", "cellblock.map", "dam.MAP",
                                            "Rooftop.map", "SPACEPORT.MAP"}));
        QCOMPARE(maps->windowTitle(), QStringLiteral("Vantrel v1.02   # of Maps Found: 5"));

        // Row 2 now shows dam.MAP: the map chosen before, or none, is what Add Map Entry takes.
        child<QAction>(maps, "MnuPromptRename")->trigger();
        QTest::mouseClick(child<QPushButton>(maps, "AddMap"), Qt::LeftButton);
        const QString added = child<QLineEdit>(maps, "MapName_0")->text();
        // Either no map or the earlier choice is accepted, but never dam.MAP, which only shares
        // the old row.
        QVERIFY2(added.isEmpty() || added == QStringLiteral("Rooftop.map"), qPrintable(added));
    }

    // After Browse to another folder no map of it is selected: Add Map Entry and Map Info (the
    // menu entry and the right button over File1) take none, though the line selected in
    // the folder before has a map of the new folder on its row.
    void browseToAnotherFolderLeavesNoFileSelected() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        auto* maps = bed.shell->maps();
        auto* file1 = child<vt::gui::MouseUpList>(maps, "File1");
        // A second folder with four maps ensures that row 2, selected in the first folder, also
        // exists after the switch.
        QVERIFY(bed.fs.makeFolder(bed.path("more")));
        for (const char* name : {"alpha.map", "bravo.map", "charlie.map", "delta.map"})
            bed.write(std::string("more/") + name, "x");

        struct Way {
            const char* name;
            std::function<void()> take;
            const char* caption;  // of the box it shows; nullptr for none
        };
        // Each way of using the selection is tried in turn. The two Map Info ways must show the
        // no-selection box, while Add Map Entry shows none.
        const Way ways[] = {
            {"AddMap",
             [&] { QTest::mouseClick(child<QPushButton>(maps, "AddMap"), Qt::LeftButton); },
             nullptr},
            {"MnuMapInfo", [&] { child<QAction>(maps, "MnuMapInfo")->trigger(); },
             "No Map Selected!"},
            {"right button over File1", [&] { clickLine(file1, 1, Qt::RightButton); },
             "No Map Selected!"},
        };
        // Each pass browses back to maps and reselects Rooftop.map, so every way starts from the
        // same selected row before the switch.
        for (const auto& way : ways) {
            browseTo(bed, bed.path("maps/SPACEPORT.MAP"));
            clickLine(file1, "Rooftop.map");
            QCOMPARE(file1->currentRow(), 2);
            browseTo(bed, bed.path("more/alpha.map"));
            QCOMPARE(lines(file1),
                     (QStringList{"alpha.map", "bravo.map", "charlie.map", "delta.map"}));
            QVERIFY2(!file1->currentItem(), way.name);
            QVERIFY2(file1->selectedItems().isEmpty(), way.name);

            // The box count is taken first, so at most one new box is allowed per way.
            const std::size_t boxes = bed.ui.boxes.size();
            if (way.caption) bed.ui.expectMessage();
            way.take();
            // No slot was used and no map was recorded, so each way found no selection.
            QVERIFY2(bed.session->maps.nextSlot == 0, way.name);
            QVERIFY2(bed.session->maps.mapHolder.empty(), way.name);
            QCOMPARE(bed.ui.boxes.size(), boxes + (way.caption ? 1 : 0));
            if (way.caption)
                QCOMPARE(QString::fromStdString(bed.ui.boxes.back().caption),
                         QString::fromLatin1(way.caption));
        }
    }

    void insertButtonsFollowTheSlotLimitAndUndo() {
        // With this bed, DefaultAll fills 44 lines and then every insert button disables, so 44 is
        // the slot limit checked here.
        GuiTestBed bed("1.5", 44);
        QVERIFY(openMaps(bed));
        auto* maps = bed.shell->maps();
        auto* newMaps = child<vt::gui::MouseUpList>(maps, "NewMaps");
        const QStringList inserts{"DefaultAll", "SkipMap", "LoadFavorites", "AddMap"};

        QTest::mouseClick(child<QPushButton>(maps, "SkipMap"), Qt::LeftButton);
        // A default entry puts the level's standard file name in its slot: slot 0 is E1L1.MAP.
        QCOMPARE(child<QLineEdit>(maps, "MapName_0")->text(), QStringLiteral("E1L1.MAP"));
        // DefaultAll fills the slots left after slot 0, up to the limit, ending with E4L11.MAP in
        // slot 43.
        QTest::mouseClick(child<QPushButton>(maps, "DefaultAll"), Qt::LeftButton);
        QCOMPARE(newMaps->count(), 44);
        QCOMPARE(child<QLineEdit>(maps, "MapName_43")->text(), QStringLiteral("E4L11.MAP"));
        for (const auto& name : inserts) QVERIFY(!child<QPushButton>(maps, name)->isEnabled());

        // Undoing one entry frees slot 43 and clears its box, which re-enables every insert
        // button.
        QTest::mouseClick(child<QPushButton>(maps, "RemoveLast"), Qt::LeftButton);
        QCOMPARE(newMaps->count(), 43);
        QVERIFY(child<QLineEdit>(maps, "MapName_43")->text().isEmpty());
        for (const auto& name : inserts) QVERIFY(child<QPushButton>(maps, name)->isEnabled());

        // Undo All empties the list and every slot box.
        QTest::mouseClick(child<QPushButton>(maps, "UndoAll"), Qt::LeftButton);
        QCOMPARE(newMaps->count(), 0);
        QVERIFY(child<QLineEdit>(maps, "MapName_0")->text().isEmpty());
    }

    void navigation() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        auto* shell = bed.shell.get();
        auto* maps = shell->maps();

        // The DeLimiter list opens on top and the maps form stays visible.
        QTest::mouseClick(child<QPushButton>(maps, "CleanConfig"), Qt::LeftButton);
        QVERIFY(shell->deLimiter()->isVisible());
        QVERIFY(maps->isVisible());
        shell->deLimiter()->hide();

        // Stats Section replaces the maps form instead of opening over it.
        QTest::mouseClick(child<QPushButton>(maps, "GotoStats"), Qt::LeftButton);
        QVERIFY(shell->stats()->isVisible());
        QVERIFY(!maps->isVisible());

        for (const char* way : {"ExitButt", "MnuQuit"}) {
            // Each pass brings the maps form back with stats and the main menu hidden, so both
            // ways of leaving start from the same state.
            shell->hideThenShow(shell->stats(), maps);
            shell->hideThenShow(shell->mainMenu(), maps);
            QVERIFY(maps->isVisible());
            if (QString::fromLatin1(way) == "MnuQuit")
                child<QAction>(maps, way)->trigger();
            else
                QTest::mouseClick(child<QPushButton>(maps, way), Qt::LeftButton);
            // Both ways of leaving hide the form and show the main menu.
            QVERIFY2(!maps->isVisible(), way);
            QVERIFY2(shell->mainMenu()->isVisible(), way);
        }
    }
};

QTEST_MAIN(MapsFormTest)
#include "maps_form_test.moc"
