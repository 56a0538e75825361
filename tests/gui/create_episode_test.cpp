#include <QLineEdit>
#include <QtTest>

#include "GuiTestBed.h"
#include "MainMenuForm.h"
#include "PictureButton.h"
#include "WindowLookup.h"
#include "model/MapSlots.h"
#include "platform/Text.h"

using vt::test::child;
using vt::test::GuiTestBed;

class CreateEpisodeTest : public QObject {
    Q_OBJECT
private slots:
    // Start-up, one staged map in the first slot, a few values changed, then Create Episode
    // from the main menu answered Yes: USER.CON read back gives the slots' maps and the
    // levels' titles, the changed values are in the defines, and the map is in the game.
    void createEpisodeFromTheMainMenu() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        vt::Session& session = *bed.session;
        const std::string pristine = bed.read("app/CONPlutonium.VT");

        // Stage a map into slot 0 as Add Map Entry leaves it, keeping the level's title.
        const std::string map = bed.read("maps/SPACEPORT.MAP");
        bed.write("temp/VTTemp/SPACEPORT.MAP", map);
        session.maps.enterStaged(0, "SPACEPORT.MAP");
        session.maps.newMaps.push_back(vt::MapSlots::label(0) + " " +
                                       std::string(session.levelTable.rows()[0].title));
        session.maps.nextSlot = 1;

        session.stats.setValue(vt::BarGroup::PlayOpt, 0, 150);
        session.stats.setValue(vt::BarGroup::PlayOpt, 4, 5500);
        session.stats.setValue(vt::BarGroup::WeaponStr, 4, 200);
        session.stats.setValue(vt::BarGroup::Items, 12, 3000);
        session.stats.setCameraDestroyable(true);
        session.stats.setFreezeHurtOwner(false);
        bed.shell->refreshAll();

        bed.ui.expectMessage(vt::Answer::Yes);
        bed.ui.expectMessage();
        QTest::mouseClick(bed.shell->mainMenu()->image(2), Qt::LeftButton);

        QCOMPARE(bed.ui.boxes.size(), size_t(2));
        QCOMPARE(QString::fromStdString(bed.ui.boxes[0].caption),
                 QStringLiteral("Creating Episode..."));
        QVERIFY(QString::fromStdString(bed.ui.boxes[1].text)
                    .startsWith(QString::fromStdString("Finished editing " + bed.path("game") +
                                                       "/USER.CON!\r\r")));
        QVERIFY(!bed.ui.busy(vt::Window::Application));

        // The fill gave every other slot its level's own map, as the Maps window shows.
        auto* maps = bed.shell->maps();
        QCOMPARE(child<QListWidget>(maps, "NewMaps")->count(), 44);
        QCOMPARE(child<QLineEdit>(maps, "MapName_0")->text(), QStringLiteral("SPACEPORT.MAP"));
        QCOMPARE(child<QLineEdit>(maps, "MapName_43")->text(), QStringLiteral("E4L11.MAP"));
        const std::string written = bed.read("game/USER.CON");
        QCOMPARE(vt::splitLines(written).size(), vt::splitLines(pristine).size());
        QVERIFY(vt::endsWith(written, "\r\n"));

        vt::LevelTable back;
        back.appendFromBytes(std::string(written));
        QCOMPARE(back.rowCount(), 44);
        for (std::size_t i = 0; i < 44; ++i) {
            QCOMPARE(std::string(back.rows()[i].map), session.maps.mapName[i]);
            QCOMPARE(back.rows()[i].title, session.levelTable.rows()[i].title);
            QCOMPARE(back.rows()[i].volume, session.levelTable.rows()[i].volume);
            QCOMPARE(back.rows()[i].level, session.levelTable.rows()[i].level);
            QCOMPARE(back.rows()[i].parTime, session.levelTable.rows()[i].parTime);
            QCOMPARE(back.rows()[i].designersTime, session.levelTable.rows()[i].designersTime);
        }
        QCOMPARE(back.rows()[0].map, std::string_view("SPACEPORT.MAP"));
        QCOMPARE(back.rows()[43].map, std::string_view("E4L11.MAP"));

        // The values shown reach the file; the writer's own tests check every define line.
        for (const char* line :
             {"\r\ndefine MAXPLAYERHEALTH 150\r\n", "\r\ndefine RUNNINGSPEED 55000\r\n",
              "\r\ndefine RPG_WEAPON_STRENGTH 200\r\n", "\r\ndefine JETPACK_AMOUNT 3000\r\n"})
            QVERIFY2(written.find(line) != std::string::npos, line);

        QCOMPARE(bed.read("game/SPACEPORT.MAP"), map);
    }

    // No: the fill stays, nothing is written or copied.
    void answeringNoKeepsTheFillOnly() {
        GuiTestBed bed("1.3D");
        QVERIFY(bed.startWindows());
        const std::string before = bed.read("game/USER.CON");
        bed.ui.expectMessage(vt::Answer::No);
        QTest::mouseClick(bed.shell->mainMenu()->image(2), Qt::LeftButton);
        auto* maps = bed.shell->maps();
        QCOMPARE(child<QListWidget>(maps, "NewMaps")->count(), 33);
        QCOMPARE(child<QLineEdit>(maps, "MapName_32")->text(), QStringLiteral("E3L11.MAP"));
        QVERIFY(child<QLineEdit>(maps, "MapName_33")->text().isEmpty());
        QCOMPARE(bed.read("game/USER.CON"), before);
        QVERIFY(bed.ui.busyChanges.empty());
    }
};

QTEST_MAIN(CreateEpisodeTest)
#include "create_episode_test.moc"
