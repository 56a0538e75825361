/*
 * Drives the DeLimiter window through a GuiTestBed. Each test starts the windows over a session
 * and opens the DeLimiter from the main menu's fifth picture. It then clicks the window's buttons,
 * menu entries and list, and checks the names shown, the state of the Save button, the boxes asked
 * for and the session's limit list. Controls are looked up by object name. Input and message boxes
 * are answered by queuing expectations on bed.ui before the click that opens them, and the last
 * box shown is read back from bed.ui.boxes.
 */
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "DeLimiter.h"
#include "GuiTestBed.h"
#include "MainMenuForm.h"
#include "PictureButton.h"
#include "Twips.h"

using vt::Answer;
using vt::gui::px;
using vt::gui::twipsRect;
using vt::test::GuiTestBed;

namespace {

// Returns null when no child QPushButton carries that object name, so a renamed button fails at
// its QVERIFY in the loading test.
QPushButton* button(vt::gui::DeLimiter* window, const char* name) {
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Lets a test trigger a File menu entry directly by its object name, without opening the menu.
QAction* entry(vt::gui::DeLimiter* window, const char* name) {
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

// Collects the item texts in row order, so a comparison checks both the names and their order.
QStringList shown(QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
}

// Started windows with the DeLimiter shown over the main menu, the list holding `names`.
vt::gui::DeLimiter* openWith(GuiTestBed& bed, const std::vector<std::string>& names) {
    // Returns null on any start-up or exposure failure, and every caller QVERIFYs the result.
    if (!bed.startWindows()) return nullptr;
    // The entries are set on the session, and refreshAll then makes the windows reload from it, so
    // the list shows `names` before the window opens.
    bed.session->limitList.entries = names;
    bed.shell->refreshAll();
    // Picture 5 is the main menu's Delimiter picture, and it opens this window over the menu.
    QTest::mouseClick(bed.shell->mainMenu()->image(5), Qt::LeftButton);
    auto* window = bed.shell->deLimiter();
    // Waits until the window is exposed, so that later clicks land on laid-out widgets.
    if (!QTest::qWaitForWindowExposed(window)) return nullptr;
    return window;
}

}  // namespace

class DeLimiterWindowTest : public QObject {
    Q_OBJECT
private slots:
    void loadsSizedCentredWithItsControls() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        auto* window = bed.shell->deLimiter();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Vantrel DeLimiter"));
        QCOMPARE(window->outerWidthTwips(), 5070);
        QCOMPARE(window->outerHeightTwips(), 2600);
        // The window is centred in a 12000 by 9000 twip area: (12000 - 5070) / 2 = 3465 and (9000
        // - 2600) / 2 = 3200 twips, each converted to pixels by px.
        QCOMPARE(window->pos(), QPoint(px((12000 - 5070) / 2), px((9000 - 2600) / 2)));
        // The frame has neither a close box nor a system menu, so it offers no way to close the
        // window.
        QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(window->windowFlags() & Qt::WindowSystemMenuHint));

        QCOMPARE(window->limitList()->geometry(), twipsRect(120, 0, 2295, 1815));
        QCOMPARE(window->limitList()->selectionMode(), QAbstractItemView::SingleSelection);
        const struct {
            const char* name;
            const char* caption;
            QRect place;
            int pixels;
        } buttons[] = {
            {"LimitAdd", "Add to List...", twipsRect(2520, 0, 2295, 375), 13},
            {"LimitRemove", "Remove from List", twipsRect(2520, 480, 2295, 375), 13},
            {"LimitSave", "Save Changes...", twipsRect(2520, 960, 2295, 375), 13},
            {"LimitDone", "Done!", twipsRect(2520, 1440, 1755, 375), 13},
            {"MoreInto", ">>", twipsRect(4380, 1440, 435, 375), 11},
        };
        // Each button must exist and carry its caption, its twip geometry and a bold face; the
        // two-character >> button uses 11 pixels, against 13 for the rest.
        for (const auto& b : buttons) {
            auto* control = button(window, b.name);
            QVERIFY2(control, b.name);
            QCOMPARE(control->text(), QString::fromLatin1(b.caption));
            QCOMPARE(control->geometry(), b.place);
            QVERIFY(control->font().bold());
            QCOMPARE(control->font().pixelSize(), b.pixels);
        }
        // Save starts disabled because nothing has changed yet.
        QVERIFY(!window->limitSave()->isEnabled());

        auto* note0 = window->findChild<QLabel*>(QStringLiteral("Label1_0"));
        auto* note1 = window->findChild<QLabel*>(QStringLiteral("Label1_1"));
        QVERIFY(note0 && note1);
        // Only the notes' places are checked here; the More test checks that the collapsed window
        // leaves them below its client area.
        QCOMPARE(note0->geometry(), twipsRect(120, 1980, 4695, 855));
        QCOMPARE(note1->geometry(), twipsRect(120, 2820, 4695, 855));
        QVERIFY(note0->text().contains(QStringLiteral("*clean* the Duke Directroy, the files")));
        QVERIFY(note1->text().startsWith(QStringLiteral("NOTE: You should only be concerned")));

        // "&File" is the menu bar's one menu, with its entries in order.
        const auto menus = window->menuBar()->actions();
        // The bar holds a single menu, and it is the same object that popMenu returns and that a
        // right click on the list pops up.
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus[0]->menu(), window->popMenu());
        QCOMPARE(window->popMenu()->title(), QStringLiteral("&File"));
        QStringList entries;
        // A separator has no text, so it is recorded as "-" to keep its place in the expected
        // order.
        for (QAction* action : window->popMenu()->actions())
            entries << action->objectName() + "=" + (action->isSeparator() ? "-" : action->text());
        QCOMPARE(entries,
                 QStringList({"popAddList=&Add To List...", "popRemoveList=&Remove From List...",
                              "popSave=&Save Changes...", "popSpc2=-", "popDone=Done!"}));
    }

    void addAcceptedDuplicateAndCancelled() {
        GuiTestBed bed;
        auto* window = openWith(bed, {"user.con"});
        QVERIFY(window);

        // An empty answer adds nothing and leaves Save disabled.
        bed.ui.expectInput("");
        QTest::mouseClick(button(window, "LimitAdd"), Qt::LeftButton);
        QCOMPARE(shown(window->limitList()), QStringList({"user.con"}));
        QVERIFY(!window->limitSave()->isEnabled());

        // The duplicate check ignores case: USER.CON matches the listed user.con, so a message box
        // is expected and the list stays unchanged.
        bed.ui.expectInput("USER.CON").expectMessage();
        entry(window, "popAddList")->trigger();
        QCOMPARE(shown(window->limitList()), QStringList({"user.con"}));
        QVERIFY(!window->limitSave()->isEnabled());
        QCOMPARE(QString::fromStdString(bed.ui.boxes.back().text),
                 QStringLiteral("You already have USER.CON listed.  Try another one."));

        // Taking the input box's default answer adds dethtoll.mid, enables Save and moves focus
        // onto it.
        bed.ui.expectInputDefault();
        QTest::mouseClick(button(window, "LimitAdd"), Qt::LeftButton);
        QCOMPARE(shown(window->limitList()), QStringList({"user.con", "dethtoll.mid"}));
        QVERIFY(window->limitSave()->isEnabled());
        QCOMPARE(window->focusWidget(), window->limitSave());
        // The session's list holds the new name at once, before any save, and the lookup ignores
        // case.
        QVERIFY(bed.session->limitList.isDeLimited("DETHTOLL.MID"));
    }

    void removeWithAndWithoutSelection() {
        GuiTestBed bed;
        auto* window = openWith(bed, {"a.map", "b.art", "c.voc"});
        QVERIFY(window);
        auto* list = window->limitList();

        // Nothing selected: the list stays, "Save Changes..." is enabled and focused.
        QTest::mouseClick(button(window, "LimitRemove"), Qt::LeftButton);
        QCOMPARE(list->count(), 3);
        QVERIFY(window->limitSave()->isEnabled());
        QCOMPARE(window->focusWidget(), window->limitSave());

        // A left click in the middle of row 1 selects b.art.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QCOMPARE(list->currentRow(), 1);
        QTest::mouseClick(button(window, "LimitRemove"), Qt::LeftButton);
        QCOMPARE(shown(list), QStringList({"a.map", "c.voc"}));
        // After a removal no row is current or selected, so a second Remove click would remove
        // nothing.
        QCOMPARE(list->currentRow(), -1);
        QVERIFY(list->selectedItems().isEmpty());
    }

    void rightClickPopsUpTheMenuAndKeepsTheSelection() {
        GuiTestBed bed;
        auto* window = openWith(bed, {"a.map", "b.art"});
        QVERIFY(window);
        auto* list = window->limitList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());

        // A right click on row 0 pops up the File menu without moving the current row off row 1,
        // so the menu's Remove acts on b.art.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                          list->visualItemRect(list->item(0)).center());
        QVERIFY(window->popMenu()->isVisible());
        QCOMPARE(list->currentRow(), 1);
        entry(window, "popRemoveList")->trigger();
        // The popup is hidden so that the middle-click check below starts with the menu closed.
        window->popMenu()->hide();
        QCOMPARE(shown(list), QStringList({"a.map"}));

        // Other buttons pop up nothing.
        QTest::mouseClick(list->viewport(), Qt::MiddleButton, {},
                          list->visualItemRect(list->item(0)).center());
        QVERIFY(!window->popMenu()->isVisible());
    }

    void saveWritesTheHeaderAndTheEntries() {
        GuiTestBed bed;
        auto* window = openWith(bed, {"user.con"});
        QVERIFY(window);
        bed.ui.expectInput("E1L1.MAP");
        QTest::mouseClick(button(window, "LimitAdd"), Qt::LeftButton);
        bed.ui.expectMessage();
        QTest::mouseClick(window->limitSave(), Qt::LeftButton);
        // Entries are written in list order after the header, each line ending in CRLF, and the
        // added name keeps the case in which it was typed.
        QCOMPARE(QString::fromStdString(bed.read("app/Delimiter.VT")),
                 QStringLiteral("VANTREL DELIMITER LIST FILE\r\nuser.con\r\nE1L1.MAP\r\n"));
        // A successful save disables Save again until the next change.
        QVERIFY(!window->limitSave()->isEnabled());
        QCOMPARE(QString::fromStdString(bed.ui.boxes.back().caption),
                 QStringLiteral("Vantrel, DeLimiter"));

        // The menu entry saves while the button is disabled.
        bed.session->limitList.entries.clear();
        bed.shell->refreshAll();
        bed.ui.expectMessage();
        entry(window, "popSave")->trigger();
        QCOMPARE(QString::fromStdString(bed.read("app/Delimiter.VT")),
                 QStringLiteral("VANTREL DELIMITER LIST FILE\r\n"));
        QCOMPARE(QString::fromStdString(bed.ui.boxes.back().text),
                 QStringLiteral("Finished saving your list of DeLimiters."));
    }

    void moreSlidesTo4400In180StepsAndBack() {
        GuiTestBed bed;
        auto* window = openWith(bed, {});
        QVERIFY(window);
        const QPoint place = window->pos();
        // heightStepped reports each intermediate outer height in twips while the window grows or
        // shrinks.
        QSignalSpy steps(window, &vt::gui::DeLimiter::heightStepped);
        auto* note0 = window->findChild<QLabel*>(QStringLiteral("Label1_0"));
        auto* note1 = window->findChild<QLabel*>(QStringLiteral("Label1_1"));
        // Collapsed, the notes lie below the client area; expanded, both are in it.
        QVERIFY(note0->y() >= window->client()->height());

        QTest::mouseClick(button(window, "MoreInto"), Qt::LeftButton);
        // 180 steps of (4400 - 2600) / 180 = 10 twips each: the first reports 2610 and the last
        // 4400.
        QCOMPARE(steps.count(), 180);
        QCOMPARE(steps.first().at(0).toInt(), 2610);
        QCOMPARE(steps.last().at(0).toInt(), 4400);
        QCOMPARE(window->outerHeightTwips(), 4400);
        QCOMPARE(window->outerWidthTwips(), 5070);
        // height() is the client height, that is the outer twips less the frame, in pixels.
        QCOMPARE(window->height(), px(4400 - vt::gui::kFrameHeightTwips));
        // The top-left corner stays where it was; only the height changes.
        QCOMPARE(window->pos(), place);
        QVERIFY(note1->y() < window->client()->height());
        QCOMPARE(button(window, "MoreInto")->text(), QStringLiteral(">>"));

        steps.clear();
        QTest::mouseClick(button(window, "MoreInto"), Qt::LeftButton);
        QCOMPARE(steps.count(), 180);
        // Collapsing takes 180 steps back down and ends at 2600.
        QCOMPARE(steps.last().at(0).toInt(), 2600);
        QCOMPARE(window->height(), px(2600 - vt::gui::kFrameHeightTwips));
    }

    void doneHidesWithoutAskingAndTheListStaysInForce() {
        GuiTestBed bed;
        auto* window = openWith(bed, {});
        QVERIFY(window);
        QVERIFY(bed.shell->mainMenu()->isVisible());
        bed.ui.expectInput("dethtoll.mid");
        QTest::mouseClick(button(window, "LimitAdd"), Qt::LeftButton);
        QTest::mouseClick(button(window, "LimitDone"), Qt::LeftButton);
        // Done hides only this window: the main menu underneath stays visible, and no box is
        // queued for the click.
        QVERIFY(!window->isVisible());
        QVERIFY(bed.shell->mainMenu()->isVisible());
        // The added name stays in force in the session although it was never saved.
        QVERIFY(bed.session->limitList.isDeLimited("DETHTOLL.MID"));

        // showDeLimiter shows the same window object again, so its Done menu entry can be checked
        // on it.
        bed.shell->showDeLimiter();
        QVERIFY(window->isVisible());
        entry(window, "popDone")->trigger();
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(DeLimiterWindowTest)
#include "delimiter_window_test.moc"
