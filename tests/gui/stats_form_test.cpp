/*
 * Checks the Stats window against a designed table of its scroll bar arrays and against its
 * labels, buttons, check boxes and menus. It also drives the bars, check boxes and buttons to see
 * each change reach its read-only box and the session's stats values. The anonymous helpers build
 * that table, name each bar and box by its group's prefix and index, and take snapshots of every
 * bar as "value | text", so that two snapshots show which bars moved. They also work out where the
 * style draws a bar's parts, so mouse events land on the thumb or the track. Each test builds its
 * own GuiTestBed, for a game version where one is given, and starts the windows before looking.
 */
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QtTest>
#include <cmath>
#include <functional>

#include "GuiTestBed.h"
#include "MainMenuForm.h"
#include "MapsForm.h"
#include "PictureButton.h"
#include "StatsForm.h"
#include "Twips.h"
#include "WindowLookup.h"
#include "model/StatsLayout.h"

using vt::BarGroup;
using vt::StatsLayout;
using vt::gui::twipsRect;
using vt::test::GuiTestBed;

namespace {

// A bar's expected minimum, maximum, arrow step, track step and whether it can be moved;
// layoutTableAgainstTheWindow compares each field with the QScrollBar's own.
struct Range {
    int min;
    int max;
    int smallChange;
    int largeChange;
    bool enabled;
};

// The bar arrays of the window: each array's range and its members that differ, with the
// places of the first member (bar left, width; box left, width; first top).
struct ArrayDesign {
    BarGroup group;
    int count;
    Range range;
    // Members whose range differs from the array's; rangeOf returns the first entry with the asked
    // index.
    std::vector<std::pair<int, Range>> differing;
    // Twips: the member at index i stands 240 below firstTop, its bar 255 high and its box 285
    // high, as layoutTableAgainstTheWindow checks through twipsRect.
    int barLeft, barWidth, boxLeft, boxWidth, firstTop;
};

// A disabled member's range has both ends at zero; its box shows "~", and its place in list1 holds
// "~" too.
const Range kDisabled{0, 0, 1, 10, false};

// clang-format off
const std::vector<ArrayDesign>& designs() {
    // Nine arrays totalling 68 members; the seven kDisabled entries leave the 61 movable bars that
    // the layout test counts. PlayOpt member 4, for one, runs from 5320 to 6320 with steps of 10
    // and 100, while its other members use 0 to 999 with 1 and 10.
    static const std::vector<ArrayDesign> d = {
        {BarGroup::PlayOpt, 6, {0, 999, 1, 10, true},
         {{4, {5320, 6320, 10, 100, true}}, {5, {0, 255, 1, 10, true}}},
         1860, 1335, 3420, 615, 300},
        {BarGroup::EnemyHealth, 8, {0, 999, 1, 10, true}, {}, 1260, 1935, 3420, 615, 2460},
        {BarGroup::EnemyBoss, 4, {0, 9999, 10, 100, true}, {}, 1260, 1935, 3420, 615, 4620},
        {BarGroup::EnemyOther, 3, {0, 999, 1, 10, true}, {}, 1260, 1935, 3420, 615, 5820},
        {BarGroup::WeaponStr, 10, {0, 999, 1, 10, true}, {}, 5280, 855, 6240, 495, 300},
        {BarGroup::WeaponAmmo, 10, {0, 999, 1, 10, true}, {{0, kDisabled}},
         6960, 855, 7920, 495, 300},
        {BarGroup::WeaponBlast, 10, {0, 9999, 10, 100, true},
         {{6, {0, 999, 1, 10, true}}, {0, kDisabled}, {1, kDisabled}, {2, kDisabled},
          {3, kDisabled}, {7, kDisabled}, {8, kDisabled}},
         8640, 855, 9600, 495, 300},
        {BarGroup::Items, 14, {0, 999, 1, 10, true},
         {{10, {0, 9999, 10, 100, true}}, {11, {0, 9999, 10, 100, true}},
          {12, {0, 9999, 10, 100, true}}},
         5520, 975, 6600, 495, 3180},
        {BarGroup::WhatLeft, 3, {1, 100, 1, 10, true}, {{2, {0, 255, 1, 10, true}}},
         8580, 855, 9540, 495, 3180},
    };
    return d;
}
// clang-format on

Range rangeOf(const ArrayDesign& d, int index) {
    // The differing entries are looked at first, then the array's range. For example, WeaponBlast
    // index 6 gives 0 to 999 with 1 and 10, while index 4 falls back to 0 to 9999 with 10 and 100.
    for (const auto& [member, range] : d.differing)
        if (member == index) return range;
    return d.range;
}

QString barName(BarGroup g, int i) {
    // The group's bar prefix, an underscore and the index make the object name, so findChild
    // reaches the same widget that stats->bar returns.
    return QStringLiteral("%1_%2").arg(QLatin1String(StatsLayout::group(g).barName)).arg(i);
}
QString boxName(BarGroup g, int i) {
    return QStringLiteral("%1_%2").arg(QLatin1String(StatsLayout::group(g).boxName)).arg(i);
}

// What the window shows of each bar: its value and its box's text, by the bar's name.
QMap<QString, QString> shownBars(vt::gui::StatsForm* stats) {
    // Keyed by bar name, each entry reads "value | text", for example "6320 | 63200" for PlayOpt
    // member 4 at 6320.
    QMap<QString, QString> out;
    for (const auto& g : StatsLayout::groups())
        for (int i = 0; i < g.count; ++i)
            out[barName(g.group, i)] = QStringLiteral("%1 | %2")
                                           .arg(stats->bar(g.group, i)->value())
                                           .arg(stats->box(g.group, i)->text());
    return out;
}

// The bars whose value or box differs between two looks at the window.
QStringList changedBars(const QMap<QString, QString>& before, const QMap<QString, QString>& after) {
    QStringList out;
    // Walks only the later map; a key missing from the earlier one compares against an empty
    // string and so counts as changed.
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value()) out << it.key();
    return out;
}

// The bars whose box does not show the bar's value (ten times it for the running speed,
// "~" for a disabled bar).
QStringList boxesNotShowingTheirBars(vt::gui::StatsForm* stats) {
    QStringList out;
    for (const auto& g : StatsLayout::groups())
        for (int i = 0; i < g.count; ++i) {
            const QScrollBar* bar = stats->bar(g.group, i);
            // PlayOpt member 4 is the only bar scaled: a value of 5470 must show as 54700.
            const int factor = g.group == BarGroup::PlayOpt && i == 4 ? 10 : 1;
            const QString expected =
                bar->isEnabled() ? QString::number(bar->value() * factor) : QStringLiteral("~");
            if (stats->box(g.group, i)->text() != expected) out << barName(g.group, i);
        }
    return out;
}

// A part of a bar as its style places it: the thumb, the track or a page beside the thumb.
QRect partOf(const QScrollBar* bar, QStyle::SubControl part) {
    // Copies the bar's state into a slider option, so the style computes the part's rectangle as
    // it paints it; mouse events can then target the thumb or the track whatever the style.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

QAction* action(QWidget* window, const char* name) {
    // findChild gives null when no action bears the name.
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

}  // namespace

class StatsFormTest : public QObject {
    Q_OBJECT
private slots:
    // Checks the window's caption, outer size in twips, start position and frame buttons, and
    // samples its painted background.
    void loadSizesCentresAndCaptions() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        auto* stats = bed.shell->stats();
        QCOMPARE(stats->windowTitle(), QStringLiteral("Vantrel v1.02   -Stats Section-"));
        QCOMPARE(stats->outerWidthTwips(), 10485);
        QCOMPARE(stats->outerHeightTwips(), 7500);
        // The position is 757 by 750 twips converted with px; the window stays hidden until a
        // section shows it.
        QCOMPARE(stats->pos(), QPoint(vt::gui::px(757), vt::gui::px(750)));
        QVERIFY(!stats->isVisible());
        QVERIFY(!(stats->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(stats->windowFlags() & Qt::WindowMinimizeButtonHint));
        // drawBackground is static, so the picture is checked without the window. The samples
        // compare colour channels rather than exact colours, one point per panel.
        const QPixmap picture = vt::gui::StatsForm::drawBackground();
        QCOMPARE(picture.size(), QSize(693, 451));
        // The panels: blue upper left, red lower left, purple upper right, green lower
        // middle, yellow right middle, dark under the buttons.
        const QImage image = picture.toImage();
        const auto hue = [&](int x, int y) { return image.pixelColor(x, y); };
        QVERIFY(hue(100, 60).blue() > hue(100, 60).red());
        QVERIFY(hue(100, 300).red() > 2 * hue(100, 300).green());
        QVERIFY(hue(480, 90).blue() > hue(480, 90).green() &&
                hue(480, 90).red() > hue(480, 90).green());
        QVERIFY(hue(380, 320).green() > hue(380, 320).red());
        QVERIFY(hue(580, 250).red() > 150 && hue(580, 250).green() > 150 &&
                hue(580, 250).blue() < 100);
        QVERIFY(hue(580, 400).lightness() < 60);
    }

    // Every bar against the designed table; every box text at start-up.
    void layoutTableAgainstTheWindow() {
        // Runs once per version, because the start values come from list1 and three places are
        // replaced under 1.5.
        for (const char* version : {"1.3D", "1.5"}) {
            GuiTestBed bed(version);
            QVERIFY(bed.startWindows());
            auto* stats = bed.shell->stats();
            const auto& list1 = StatsLayout::list1();
            int bars = 0;
            for (const auto& d : designs()) {
                // The design's count must match StatsLayout's, so a member added on one side only
                // fails here.
                QCOMPARE(d.count, StatsLayout::memberCount(d.group));
                for (int i = 0; i < d.count; ++i) {
                    const Range r = rangeOf(d, i);
                    // placeOf gives the member's index in list1, the flat list that holds the
                    // start values.
                    const int place = StatsLayout::placeOf(d.group, i);
                    auto* bar = stats->findChild<QScrollBar*>(barName(d.group, i));
                    auto* box = stats->findChild<QLineEdit*>(boxName(d.group, i));
                    QVERIFY2(bar && box, qPrintable(barName(d.group, i)));
                    QCOMPARE(bar, stats->bar(d.group, i));
                    QCOMPARE(bar->orientation(), Qt::Horizontal);
                    // With tracking off, a dragged thumb changes the value only on release, which
                    // barChangesFollowTheirArrayOnly relies on.
                    QVERIFY(!bar->hasTracking());
                    QCOMPARE(bar->minimum(), r.min);
                    QCOMPARE(bar->maximum(), r.max);
                    QCOMPARE(bar->singleStep(), r.smallChange);
                    QCOMPARE(bar->pageStep(), r.largeChange);
                    QCOMPARE(bar->isEnabled(), r.enabled);
                    // EnemyHealth member 3, for example, stands at 2460 + 3 × 240 = 3180.
                    const int top = d.firstTop + 240 * i;
                    QCOMPARE(bar->geometry(), twipsRect(d.barLeft, top, d.barWidth, 255));
                    QCOMPARE(box->geometry(), twipsRect(d.boxLeft, top, d.boxWidth, 285));
                    QVERIFY(box->isReadOnly());
                    // A disabled bar shows 0 and "~". It is skipped before std::stoi, which throws
                    // on "~", and it is left out of the count.
                    if (!r.enabled) {
                        QCOMPARE(bar->value(), 0);
                        QCOMPARE(box->text(), QStringLiteral("~"));
                        QCOMPARE(QString::fromStdString(list1[static_cast<std::size_t>(place)]),
                                 QStringLiteral("~"));
                        continue;
                    }
                    ++bars;
                    int start = std::stoi(list1[static_cast<std::size_t>(place)]);
                    // The Plutonium Pack's own swearing, freezer and shrinker values.
                    if (QLatin1String(version) == QLatin1String("1.5")) {
                        if (place == 5) start = 100;
                        if (place == 29) start = 20;
                        if (place == 47) start = 680;
                    }
                    QCOMPARE(bar->value(), start);
                    // Place 4's box shows ten times its value, so a start of 5320 reads "53200".
                    QCOMPARE(box->text(), QString::number(place == 4 ? start * 10 : start));
                }
            }
            // The 68 designed members less the 7 disabled ones give 61.
            QCOMPARE(bars, 61);
            QCOMPARE(stats->box(BarGroup::PlayOpt, 4)->text(), QStringLiteral("53200"));
            // PlayOpt member 5 shows the 1.5 override of 100, and 42 from list1 under 1.3D.
            QCOMPARE(stats->box(BarGroup::PlayOpt, 5)->text(),
                     QLatin1String(version) == QLatin1String("1.5") ? QStringLiteral("100")
                                                                    : QStringLiteral("42"));

            auto* freeze = stats->findChild<QCheckBox*>(QStringLiteral("FreezeHurtOwner"));
            auto* camera = stats->findChild<QCheckBox*>(QStringLiteral("CameraDestroyable"));
            QVERIFY(freeze && camera);
            QCOMPARE(freeze->text(), QStringLiteral("Freezer Hurts Owner"));
            QCOMPARE(camera->text(), QStringLiteral("Destroyable Cameras"));
            // Both check boxes share a left edge and stand 300 twips apart; at start-up the
            // freezer box is ticked and the camera box is not.
            QCOMPARE(freeze->geometry(), twipsRect(7800, 4020, 1935, 255));
            QCOMPARE(camera->geometry(), twipsRect(7800, 4320, 1935, 255));
            QVERIFY(freeze->isChecked());
            QVERIFY(!camera->isChecked());
        }
    }

    void labelsButtonsAndHeadingsStandInPlace() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        auto* stats = bed.shell->stats();
        // Finds the first label with exactly this text, or null.
        const auto labelAt = [&](const QString& text) -> QLabel* {
            for (auto* label : stats->findChildren<QLabel*>())
                if (label->text() == text) return label;
            return nullptr;
        };
        struct Expected {
            const char* text;
            int left;
            int top;
            bool bold;
            QColor colour;
        };
        // Lefts and tops are twips, converted with px; the headings are bold, and "Freeze Bounces"
        // is the only black label listed.
        for (const auto& e :
             {Expected{"Swearing Frequency:", 180, 1500, false, Qt::white},
              Expected{"Commander:", 180, 4140, false, Qt::white},
              Expected{"Boss 1 Pal", 180, 4860, false, Qt::white},
              Expected{"Turret:", 180, 6300, false, Qt::white},
              Expected{"Trip Wire:", 4260, 2460, false, Qt::white},
              Expected{"Boot:", 4320, 6300, false, Qt::white},
              Expected{"Freeze Bounces", 7200, 3660, true, Qt::black},
              Expected{"---------------- Enemies ----------------", 1260, 2220, true, Qt::white},
              Expected{"--- Blast Radius ---", 8520, 60, true, Qt::white},
              Expected{"#of Items (When picked up)", 4320, 2940, true, Qt::white}}) {
            QLabel* label = labelAt(QString::fromLatin1(e.text));
            QVERIFY2(label, e.text);
            QCOMPARE(label->pos(), QPoint(vt::gui::px(e.left), vt::gui::px(e.top)));
            QCOMPARE(label->font().bold(), e.bold);
            QCOMPARE(label->palette().color(QPalette::WindowText), e.colour);
        }
        struct Button {
            const char* name;
            const char* caption;
            int top;
        };
        // The four buttons share left 7380, width 2835 and height 375, and stand 480 twips apart
        // from 4800 down.
        for (const auto& b : {Button{"Command2", "Original Settings", 4800},
                              Button{"Command3", "Randomize All", 5280},
                              Button{"MapsSection", "Maps Section", 5760},
                              Button{"ExitButton", "Main Menu", 6240}}) {
            auto* button = stats->findChild<QPushButton*>(QString::fromLatin1(b.name));
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString::fromLatin1(b.caption));
            QCOMPARE(button->geometry(), twipsRect(7380, b.top, 2835, 375));
            QVERIFY(button->font().bold());
        }
    }

    // Released thumb, arrow and track report a change that the bar's box shows; no other
    // bar or box moves, and dragging alone changes nothing.
    void barChangesFollowTheirArrayOnly() {
        // Under 1.3D the start values are list1's own, with no overrides.
        GuiTestBed bed("1.3D");
        QVERIFY(bed.startWindows());
        auto* stats = bed.shell->stats();
        stats->show();
        auto shown = shownBars(stats);
        QScrollBar* speed = stats->bar(BarGroup::PlayOpt, 4);
        const QString speedName = barName(BarGroup::PlayOpt, 4);

        // While the slider is held down, moving its position leaves the value and the box as they
        // were, because tracking is off.
        speed->setSliderDown(true);
        speed->setSliderPosition(6320);
        QCOMPARE(changedBars(shown, shownBars(stats)), QStringList());
        QCOMPARE(stats->box(BarGroup::PlayOpt, 4)->text(), QStringLiteral("53200"));
        // The release commits the held position: the bar reads 6320, its box 63200, the session
        // stores 6320, and no other bar changes.
        speed->setSliderDown(false);
        QCOMPARE(changedBars(shown, shownBars(stats)), QStringList{speedName});
        QCOMPARE(shownBars(stats)[speedName], QStringLiteral("6320 | 63200"));
        QCOMPARE(bed.session->stats.value(BarGroup::PlayOpt, 4), 6320);

        // A click on the right arrow: one small step.
        shown = shownBars(stats);
        QScrollBar* trooper = stats->bar(BarGroup::EnemyHealth, 0);
        // Four pixels from the right end lands on the right arrow; the shown 31 is one small step
        // of 1 above the start.
        QTest::mouseClick(trooper, Qt::LeftButton, {},
                          QPoint(trooper->width() - 4, trooper->height() / 2));
        QCOMPARE(changedBars(shown, shownBars(stats)),
                 QStringList{barName(BarGroup::EnemyHealth, 0)});
        QCOMPARE(shownBars(stats)[barName(BarGroup::EnemyHealth, 0)], QStringLiteral("31 | 31"));
        // A click on the track to the left of the thumb: one large step.
        shown = shownBars(stats);
        QScrollBar* boss = stats->bar(BarGroup::EnemyBoss, 1);
        // Twenty pixels from the left falls on the track left of the thumb; a large change of 100
        // down gives 900, which the session stores too.
        QTest::mouseClick(boss, Qt::LeftButton, {}, QPoint(20, boss->height() / 2));
        QCOMPARE(changedBars(shown, shownBars(stats)),
                 QStringList{barName(BarGroup::EnemyBoss, 1)});
        QCOMPARE(shownBars(stats)[barName(BarGroup::EnemyBoss, 1)], QStringLiteral("900 | 900"));
        QCOMPARE(bed.session->stats.value(BarGroup::EnemyBoss, 1), 900);

        // A disabled bar cannot be moved and its box keeps "~".
        shown = shownBars(stats);
        QScrollBar* knee = stats->bar(BarGroup::WeaponAmmo, 0);
        // A click on the arrow of disabled WeaponAmmo member 0 moves nothing, and its box keeps
        // "~".
        QTest::mouseClick(knee, Qt::LeftButton, {}, QPoint(knee->width() - 4, knee->height() / 2));
        QCOMPARE(changedBars(shown, shownBars(stats)), QStringList());
        QCOMPARE(stats->box(BarGroup::WeaponAmmo, 0)->text(), QStringLiteral("~"));

        QTest::mouseClick(stats->cameraDestroyable(), Qt::LeftButton);
        QVERIFY(bed.session->stats.cameraDestroyable());
    }

    // Each check box, clicked or toggled with the space bar, turns its own value over, the
    // one Create Episode and Save Template read at its place, and leaves the other's as it
    // was, ticked or not.
    void eachCheckBoxSetsItsOwnValueOnly() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        auto* stats = bed.shell->stats();
        stats->show();
        // A reference to the session's values, so each toggle is seen where Create Episode and
        // Save Template read it.
        vt::StatsValues& values = bed.session->stats;
        struct Box {
            QCheckBox* box;
            std::size_t place;
        };
        const Box boxes[] = {
            {stats->freezeHurtOwner(), StatsLayout::kFreezeHurtOwnerPlace},
            {stats->cameraDestroyable(), StatsLayout::kCameraDestroyablePlace},
        };
        // Two ways to toggle: a mouse click 8 pixels in, at the indicator, and the space bar on
        // the focused box.
        const std::function<void(QCheckBox*)> ways[] = {
            [](QCheckBox* box) {
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            },
            [](QCheckBox* box) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
            },
        };
        for (const auto& way : ways) {
            for (const auto& changed : boxes) {
                // Bit 0 of start sets the freezer value and bit 1 the camera value; start 2, for
                // example, gives the freezer off and the camera on. refreshAll makes the boxes
                // show these values before the toggle.
                for (int start = 0; start < 4; ++start) {
                    values.setFreezeHurtOwner(start & 1);
                    values.setCameraDestroyable(start & 2);
                    bed.shell->refreshAll();
                    const QByteArray what =
                        changed.box->objectName().toLatin1() + " from " + QByteArray::number(start);
                    auto expected = values.layoutValues();
                    // Only the changed box's place flips between 0 and 1. The whole vector is
                    // compared, so the other place must keep its value.
                    expected[changed.place] = 1 - expected[changed.place];
                    way(changed.box);
                    QVERIFY2(values.layoutValues() == expected, what);
                    for (const auto& box : boxes)
                        QVERIFY2(box.box->isChecked() == (expected[box.place] == 1), what);
                }
            }
        }
    }

    void randomizeAllThenOriginalSettingsThroughTheButtons() {
        GuiTestBed bed("1.5");
        QVERIFY(bed.startWindows());
        // Main menu picture 8 opens the Stats window.
        QTest::mouseClick(bed.shell->mainMenu()->image(8), Qt::LeftButton);
        auto* stats = bed.shell->stats();
        QVERIFY(stats->isVisible());
        // Draw n (from 0) is (n + 1) / 100; the check boxes' draws give 1 and 0.
        for (int n = 0; n < 67; ++n) bed.random.draws.push_back((n + 1) / 100.0);
        bed.random.draws.push_back(0.9);
        bed.random.draws.push_back(0.1);
        // The clock's 61.5 seconds becomes the only seed, as the next check shows.
        bed.clock.seconds = 61.5;

        QTest::mouseClick(stats->findChild<QPushButton*>(QStringLiteral("Command3")),
                          Qt::LeftButton);

        QCOMPARE(bed.random.seeds, std::vector<double>{61.5});
        // All 69 queued draws are used by one Randomize All.
        QCOMPARE(bed.random.drawCount, 69);
        const auto shows = [&](BarGroup g, int i, int value) {
            return stats->bar(g, i)->value() == value &&
                   stats->box(g, i)->text() == QString::number(value);
        };
        // Draw 1 on EnemyOther member 0 gives floor(0.01 × 999) = 9.
        QVERIFY(
            shows(BarGroup::EnemyOther, 0, static_cast<int>(std::floor(0.01 * 999))));  // draw 1
        // WhatLeft starts at 1, so draw 2 gives floor(0.02 × 100) + 1 = 3.
        QVERIFY(
            shows(BarGroup::WhatLeft, 0, static_cast<int>(std::floor(0.02 * 100)) + 1));  // draw 2
        QVERIFY(
            shows(BarGroup::EnemyBoss, 0, static_cast<int>(std::floor(0.07 * 9999))));  // draw 7
        // The value is taken from the 5320 minimum, 5320 + 150 = 5470, and its box shows ten times
        // that, 54700.
        QCOMPARE(stats->bar(BarGroup::PlayOpt, 4)->value(), 150 + 5320);                // draw 15
        QCOMPARE(stats->box(BarGroup::PlayOpt, 4)->text(), QString::number(54700));
        QVERIFY(shows(BarGroup::PlayOpt, 5, static_cast<int>(std::floor(0.16 * 255))));  // draw 16
        QVERIFY(
            shows(BarGroup::WeaponStr, 0, static_cast<int>(std::floor(0.26 * 999))));  // draw 26
        QVERIFY(
            shows(BarGroup::WeaponAmmo, 1, static_cast<int>(std::floor(0.29 * 999))));  // draw 29
        QVERIFY(
            shows(BarGroup::WeaponAmmo, 9, static_cast<int>(std::floor(0.53 * 999))));  // draw 53
        QVERIFY(shows(BarGroup::Items, 13, static_cast<int>(std::floor(0.67 * 999))));  // draw 67
        // Disabled bars keep "~" through randomising.
        QCOMPARE(stats->box(BarGroup::WeaponBlast, 0)->text(), QStringLiteral("~"));
        QCOMPARE(stats->box(BarGroup::WeaponAmmo, 0)->text(), QStringLiteral("~"));
        QVERIFY(stats->freezeHurtOwner()->isChecked());
        QVERIFY(!stats->cameraDestroyable()->isChecked());
        QCOMPARE(boxesNotShowingTheirBars(stats), QStringList());
        // The Stats window is set busy once and cleared once, in that order.
        const std::vector<std::pair<vt::Window, bool>> busy = {{vt::Window::Stats, true},
                                                               {vt::Window::Stats, false}};
        QCOMPARE(bed.ui.busyChanges, busy);

        // Original Settings restores the 1.5 start values, for example 100 on PlayOpt member 5,
        // without drawing: the draw count stays at 69.
        QTest::mouseClick(stats->findChild<QPushButton*>(QStringLiteral("Command2")),
                          Qt::LeftButton);
        QVERIFY(shows(BarGroup::EnemyOther, 0, 40));
        QVERIFY(shows(BarGroup::PlayOpt, 5, 100));
        QVERIFY(shows(BarGroup::Items, 13, 200));
        QCOMPARE(boxesNotShowingTheirBars(stats), QStringList());
        QCOMPARE(stats->box(BarGroup::PlayOpt, 4)->text(), QStringLiteral("53200"));
        QVERIFY(stats->freezeHurtOwner()->isChecked());
        QVERIFY(!stats->cameraDestroyable()->isChecked());
        QCOMPARE(bed.random.drawCount, 69);
    }

    void buttonsNavigate() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        auto* menu = bed.shell->mainMenu();
        auto* stats = bed.shell->stats();
        QTest::mouseClick(menu->image(8), Qt::LeftButton);
        QTest::mouseClick(stats->findChild<QPushButton*>(QStringLiteral("MapsSection")),
                          Qt::LeftButton);
        // Maps Section hides both the Stats window and the main menu.
        QVERIFY(bed.shell->maps()->isVisible());
        QVERIFY(!stats->isVisible());
        QVERIFY(!menu->isVisible());
        // Brings the Stats window back over Maps, so its Main Menu button can be tried.
        bed.shell->showThenHide(stats, bed.shell->maps());
        QTest::mouseClick(stats->findChild<QPushButton*>(QStringLiteral("ExitButton")),
                          Qt::LeftButton);
        QVERIFY(menu->isVisible());
        QVERIFY(!stats->isVisible());
        QVERIFY(!bed.shell->maps()->isVisible());
    }

    // Every thumb is a square as high as its bar, whatever the bar's large change; a drag
    // of a narrow bar's thumb runs its whole range evenly, and the track beside the thumb
    // still steps by the large change.
    void thumbsAreSquareAndADragRunsTheRangeEvenly() {
        GuiTestBed bed("1.3D");
        QVERIFY(bed.startWindows());
        auto* stats = bed.shell->stats();
        stats->show();
        QVERIFY(QTest::qWaitForWindowExposed(stats));
        for (const auto& g : StatsLayout::groups())
            for (int i = 0; i < g.count; ++i) {
                const QScrollBar* bar = stats->bar(g.group, i);
                // Every thumb must be as wide as its bar is high and must lie inside the groove,
                // whatever the bar's large change.
                const QRect thumb = partOf(bar, QStyle::SC_ScrollBarSlider);
                QVERIFY2(thumb.width() == bar->height() && thumb.height() <= bar->height() &&
                             partOf(bar, QStyle::SC_ScrollBarGroove).contains(thumb),
                         qPrintable(QStringLiteral("%1: thumb %2x%3 at %4 on a bar %5 px high")
                                        .arg(barName(g.group, i))
                                        .arg(thumb.width())
                                        .arg(thumb.height())
                                        .arg(thumb.x())
                                        .arg(bar->height())));
            }

        QScrollBar* knee = stats->bar(BarGroup::WeaponStr, 0);
        const QRect track = partOf(knee, QStyle::SC_ScrollBarGroove);
        // The distance the thumb's middle can travel is the groove width less one thumb, whose
        // width is the bar's height.
        const int travel = track.width() - knee->height();
        QVERIFY2(travel >= 10, qPrintable(QString::number(travel)));
        const int y = knee->height() / 2;
        // Where the thumb's middle stands at a share of the range, and one pixel's worth.
        const auto at = [&](double share) {
            // With a groove left of 16, a bar 16 high and a travel of 100, a share of 0.25 puts
            // the thumb's middle at 16 + 8 + 25 = 49.
            return track.left() + knee->height() / 2 + qRound(share * travel);
        };
        // One pixel of travel is worth 999/travel in value, 9.99 for a travel of 100; each drag
        // may miss by that much.
        const double pixel = 999.0 / travel;
        for (double share : {1.0, 0.0, 0.5, 0.25, 0.75}) {
            // The grip is read again before each drag, since the previous drag moved the thumb.
            const QPoint grip = partOf(knee, QStyle::SC_ScrollBarSlider).center();
            QTest::mousePress(knee, Qt::LeftButton, {}, grip);
            QTest::mouseMove(knee, QPoint(at(share), y));
            QTest::mouseRelease(knee, Qt::LeftButton, {}, QPoint(at(share), y));
            QVERIFY2(std::abs(knee->value() - share * 999) <= pixel,
                     qPrintable(
                         QStringLiteral("%1 of the track gave %2").arg(share).arg(knee->value())));
            QCOMPARE(stats->box(BarGroup::WeaponStr, 0)->text(), QString::number(knee->value()));
            QCOMPARE(bed.session->stats.value(BarGroup::WeaponStr, 0), knee->value());
        }
        // Past the ends of the track: the ends of the range.
        for (const auto& [x, end] : {std::pair{knee->width() + 40, 999}, std::pair{-40, 0}}) {
            QTest::mousePress(knee, Qt::LeftButton, {},
                              partOf(knee, QStyle::SC_ScrollBarSlider).center());
            QTest::mouseMove(knee, QPoint(x, y));
            QTest::mouseRelease(knee, Qt::LeftButton, {}, QPoint(x, y));
            QCOMPARE(knee->value(), end);
        }

        // On the track on either side of the thumb: one large change, 10.
        knee->setValue(500);
        // The thumb is measured once at 500. The left midpoint gives 490, and the right midpoint,
        // taken from the thumb as it stood at 500, brings the value back to 500.
        const QRect thumb = partOf(knee, QStyle::SC_ScrollBarSlider);
        const int left = (track.left() + thumb.left()) / 2;
        const int right = (thumb.right() + track.right() + 1) / 2;
        for (const auto& [x, value] : {std::pair{left, 490}, std::pair{right, 500}}) {
            QTest::mouseClick(knee, Qt::LeftButton, {}, QPoint(x, y));
            QCOMPARE(knee->value(), value);
            QCOMPARE(stats->box(BarGroup::WeaponStr, 0)->text(), QString::number(value));
        }
    }

    void helpMenuOpensItsTopics() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        auto* stats = bed.shell->stats();
        // The Help menu lists its entries with separators shown as "-".
        auto* help = stats->findChild<QMenu*>(QStringLiteral("MnuHelp"));
        QVERIFY(help);
        QCOMPARE(help->title(), QStringLiteral("&Help"));
        QStringList entries;
        for (QAction* a : help->actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(entries,
                 (QStringList{"General Help Contents...", "-", "Stats Section...",
                              "Blue Section...", "Purple Section...", "Red Section...",
                              "Green Section...", "Yellow Section...", "-", "About Vantrel..."}));
        struct Topic {
            const char* name;
            unsigned context;
        };
        // Each section topic sends kHelpContext with its own context number.
        for (const auto& t :
             {Topic{"hlpStatsSection", 30}, Topic{"hlpBlue", 240}, Topic{"hlpPurple", 260},
              Topic{"hlpRed", 250}, Topic{"hlpGreen", 270}, Topic{"hlpYellow", 280}}) {
            action(stats, t.name)->trigger();
            QCOMPARE(bed.help.requests.back().command, static_cast<unsigned>(vt::kHelpContext));
            QCOMPARE(bed.help.requests.back().number, t.context);
        }
        // General Help asks for the contents of the help file kept under the app folder.
        action(stats, "MnuGeneralHelp")->trigger();
        QCOMPARE(bed.help.requests.back().command, static_cast<unsigned>(vt::kHelpContents));
        QCOMPARE(QString::fromStdString(bed.help.requests.back().file),
                 QString::fromStdString(bed.path("app") + "/VANTRE~1.HLP"));
        QVERIFY(action(stats, "MnuAbout"));
    }

    void templatesMenuListsTheTemplateFiles() {
        {
            GuiTestBed bed;
            QVERIFY(bed.startWindows());
            auto* stats = bed.shell->stats();
            QMenu* menu = stats->templateMenu();
            QCOMPARE(menu->objectName(), QStringLiteral("MnuTemplateMenu"));
            QCOMPARE(menu->title(), QStringLiteral("Templates"));
            QCOMPARE(menu->actions().size(), 3);
            QCOMPARE(menu->actions()[0]->objectName(), QStringLiteral("PopSaveTemplate"));
            QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Save Template"));
            QVERIFY(menu->actions()[1]->isSeparator());
            QCOMPARE(menu->actions()[2]->objectName(), QStringLiteral("popTemplate_0"));
            QVERIFY(!menu->actions()[2]->isVisible());
        }
        GuiTestBed bed;
        // The three files are written before start-up; their entries come out sorted by name,
        // "Alpha & Omega" first.
        bed.write("app/Beta.template", " 1 \r\n");
        bed.write("app/Alpha & Omega.template", " 1 \r\n");
        bed.write("app/Gamma.template", " 1 \r\n");
        QVERIFY(bed.startWindows());
        const auto& entries = bed.shell->stats()->templateEntries();
        QCOMPARE(entries.size(), std::size_t(3));
        const char* names[] = {"Alpha & Omega", "Beta", "Gamma"};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i]->objectName(), QStringLiteral("popTemplate_%1").arg(i));
            QVERIFY(entries[i]->isVisible());
            // drawnCaption reads the caption as painted, so "&" must show as it stands.
            QCOMPARE(vt::test::drawnCaption(entries[i]), QString::fromLatin1(names[i]));
        }
    }
};

QTEST_MAIN(StatsFormTest)
#include "stats_form_test.moc"
