#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "GuiTestBed.h"
#include "StatsForm.h"
#include "WindowLookup.h"
#include "platform/Text.h"

using vt::BarGroup;
using vt::test::GuiTestBed;

namespace {

// The captions the Templates menu draws for its entries that show, in menu order.
QStringList shownEntries(vt::gui::StatsForm* stats) {
    QStringList out;
    for (QAction* entry : stats->templateEntries())
        if (entry->isVisible()) out << vt::test::drawnCaption(entry);
    return out;
}

QAction* menuAction(vt::gui::StatsForm* stats, const QString& name) {
    return stats->findChild<QAction*>(name);
}

}  // namespace

class TemplatesTest : public QObject {
    Q_OBJECT
private slots:
    // Save through the menu, move the bars, then open the new entry: every bar, box and
    // check box is back as saved.
    void saveThenOpenThroughTheMenu() {
        GuiTestBed bed;
        bed.write("app/Zeta.template", "");  // listed, never opened
        QVERIFY(bed.startWindows());
        auto* stats = bed.shell->stats();
        QCOMPARE(shownEntries(stats), QStringList{QStringLiteral("Zeta")});

        stats->bar(BarGroup::PlayOpt, 4)->setValue(6000);
        stats->bar(BarGroup::Items, 12)->setValue(42);
        stats->cameraDestroyable()->click();
        QCOMPARE(stats->box(BarGroup::PlayOpt, 4)->text(), QStringLiteral("60000"));

        bed.ui.expectInput("Rock & Roll").expectMessage();
        menuAction(stats, QStringLiteral("PopSaveTemplate"))->trigger();
        QVERIFY(bed.fs.fileExists(bed.path("app/Rock & Roll.template")));
        QCOMPARE(shownEntries(stats),
                 (QStringList{QStringLiteral("Zeta"), QStringLiteral("Rock & Roll")}));
        QAction* entry = menuAction(stats, QStringLiteral("popTemplate_1"));
        QVERIFY(entry);
        QVERIFY(stats->templateMenu()->actions().contains(entry));

        bed.shell->stats()->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        QCOMPARE(stats->box(BarGroup::PlayOpt, 4)->text(), QStringLiteral("53200"));
        QVERIFY(!stats->cameraDestroyable()->isChecked());

        entry->trigger();
        QCOMPARE(stats->bar(BarGroup::PlayOpt, 4)->value(), 6000);
        QCOMPARE(stats->box(BarGroup::PlayOpt, 4)->text(), QStringLiteral("60000"));
        QCOMPARE(stats->bar(BarGroup::Items, 12)->value(), 42);
        QCOMPARE(stats->box(BarGroup::Items, 12)->text(), QStringLiteral("42"));
        QVERIFY(stats->cameraDestroyable()->isChecked());
        QVERIFY(stats->freezeHurtOwner()->isChecked());
        QCOMPARE(bed.ui.boxes.size(), std::size_t(1));
    }

    // A name with "&" shows in the menu as typed, with no shortcut key, whether the menu
    // listed it at start-up or a save added it.
    void namesWithAmpersandsShowAsTyped() {
        GuiTestBed bed;
        const QStringList listed{"&Lead", "A&&B", "Rock & Roll", "Trail&"};
        for (const QString& name : listed) bed.write("app/" + name.toStdString() + ".template", "");
        QVERIFY(bed.startWindows());
        auto* stats = bed.shell->stats();
        QCOMPARE(shownEntries(stats), listed);

        bed.ui.expectInput("Salt & Pepper").expectMessage();
        menuAction(stats, QStringLiteral("PopSaveTemplate"))->trigger();
        QCOMPARE(shownEntries(stats), listed + QStringList{"Salt & Pepper"});
        for (QAction* entry : stats->templateEntries())
            QVERIFY2(vt::test::hasNoShortcutKey(entry), qPrintable(entry->text()));
    }

    // With no template at start-up entry 0 is hidden; the first save shows it.
    void firstSaveShowsEntryZero() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        auto* stats = bed.shell->stats();
        QVERIFY(shownEntries(stats).isEmpty());
        bed.ui.expectInputDefault().expectMessage();
        menuAction(stats, QStringLiteral("PopSaveTemplate"))->trigger();
        QCOMPARE(stats->templateEntries().size(), std::size_t(1));
        QCOMPARE(shownEntries(stats), QStringList{QStringLiteral("New Episode")});

        // Written over: still one entry.
        bed.ui.expectInputDefault().expectMessage(vt::Answer::Yes).expectMessage();
        menuAction(stats, QStringLiteral("PopSaveTemplate"))->trigger();
        QCOMPARE(shownEntries(stats), QStringList{QStringLiteral("New Episode")});
    }

    // An unusable file is refused with a message; the bars stay where they were.
    void unusableTemplateLeavesTheBars() {
        GuiTestBed bed;
        bed.write("app/Broken.template", " 100 \r\n 50 \r\n");
        QVERIFY(bed.startWindows());
        auto* stats = bed.shell->stats();
        stats->bar(BarGroup::EnemyHealth, 3)->setValue(11);
        bed.ui.expectMessage();
        menuAction(stats, QStringLiteral("popTemplate_0"))->trigger();
        QCOMPARE(bed.ui.boxes.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(bed.ui.boxes[0].text)
                    .startsWith(QStringLiteral("The template BROKEN")));
        QCOMPARE(stats->bar(BarGroup::EnemyHealth, 3)->value(), 11);
        QCOMPARE(stats->box(BarGroup::EnemyHealth, 3)->text(), QStringLiteral("11"));
    }
};

QTEST_MAIN(TemplatesTest)
#include "templates_test.moc"
