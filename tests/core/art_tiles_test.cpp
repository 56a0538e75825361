/*
 * Tests the map section's art-tile command. ArtTiles::tileFileName turns a tile number into a file
 * name. ArtTiles::addArtTiles is run against a TestBed whose UI plays back answers queued
 * beforehand. The command reads the tile number from the chosen file's header and copies the file
 * into the game folder under that name. It asks before replacing an existing tile and refuses
 * names on the session's limit list. Each run is checked to leave the current folder at app and
 * the Maps window not busy; failures of the real file layer must name the file and leave the game
 * folder unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "GameFixtures.h"
#include "PermissionBitsHonoured.h"
#include "TestBed.h"
#include "maps_section/ArtTiles.h"
#include "platform/Text.h"

namespace vt::test {
namespace {

TEST(ArtTiles, TheTileNumberHasAtLeastTwoDigits) {
    // The name is "TILES0" followed by the number padded to two digits, so 9 gives TILES0+09 =
    // TILES009 and 100 gives TILES0+100 = TILES0100.
    const std::pair<int, const char*> cases[] = {{0, "TILES000.ART"},    {9, "TILES009.ART"},
                                                 {10, "TILES010.ART"},   {99, "TILES099.ART"},
                                                 {100, "TILES0100.ART"}, {255, "TILES0255.ART"}};
    for (const auto& [number, name] : cases)
        EXPECT_EQ(ArtTiles::tileFileName(static_cast<std::uint8_t>(number)), name);
}

class AddArtTiles : public ::testing::Test {
protected:
    // The fixture's session reference `s` is only usable once start has succeeded.
    void SetUp() override { ASSERT_TRUE(bed.start()); }

    // Runs the command on a chosen file and checks the ways out every run shares.
    void addChosen(const std::string& relative, std::initializer_list<Answer> answers) {
        // Expectations are queued before the command runs; message boxes take the answers in the
        // order given.
        bed.ui.expectOpenFile(bed.path(relative));
        for (Answer answer : answers) bed.ui.expectMessage(answer);
        ArtTiles::addArtTiles(s);
        // The folder the dialog opened the file from is remembered, which is why the second run
        // below opens in art.
        EXPECT_EQ(s.locations.artFolder, parentFolder(bed.path(relative)));
        EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
        EXPECT_FALSE(bed.ui.busy(Window::Maps));
    }

    TestBed bed;
    Session& s = *bed.session;
};

TEST_F(AddArtTiles, CopiesTheFileUnderTheNameItsHeaderGives) {
    // The fixture's first tile is 3072: its second byte, 12, names the tile file.
    const std::string art = fixtures::artFile(3072);
    bed.write("art/MyTiles.art", art);
    addChosen("art/MyTiles.art", {Answer::Ok});
    const auto& dialog = bed.ui.dialogs.back();
    EXPECT_EQ(dialog.initialFolder, "");
    EXPECT_EQ(dialog.fileName, "*.art");
    EXPECT_EQ(dialog.title, "Locate ART File...");
    EXPECT_EQ(bed.read("game/TILES012.ART"), art);
    // Message lines are separated with \r, and a blank line is a doubled \r.
    EXPECT_EQ(bed.ui.boxes.back().text, "Copied... \r" + bed.path("art/MyTiles.art") +
                                            "\r\rSaved As...\r" + bed.path("game/TILES012.ART"));
    EXPECT_EQ(bed.ui.boxes.back().caption, s.messageTitle);
    EXPECT_TRUE(s.maps.mapHolder.empty());

    // The next run opens where this one ended; byte 9 of 65280 is 255.
    bed.write("art/high.art", fixtures::artFile(65280));
    addChosen("art/high.art", {Answer::Ok});
    EXPECT_EQ(bed.ui.dialogs.back().initialFolder, bed.path("art"));
    EXPECT_EQ(bed.read("game/TILES0255.ART"), fixtures::artFile(65280));
}

TEST_F(AddArtTiles, AnExistingTileIsReplacedOnlyAfterYes) {
    // The existing tile is spelled in lower case, so finding it ignores case; 3072 is 12 × 256, so
    // the tile number is 12.
    bed.write("game/tiles012.art", "old tiles");
    bed.write("art/new.art", fixtures::artFile(3072));

    // No leaves the old content, and only the question box is shown.
    addChosen("art/new.art", {Answer::No});
    ASSERT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_EQ(bed.ui.boxes[0].text,
              "Another Tile with the same name was found in your Duke Folder.  Would you like to "
              "overwrite it with this new selection?\r\rRemember to always make backups of "
              "important files!");
    EXPECT_EQ(bed.ui.boxes[0].buttons, Buttons::YesNo);
    EXPECT_EQ(bed.read("game/tiles012.art"), "old tiles");

    // Yes answers the overwrite question, and Ok closes the "Copied" message that follows.
    addChosen("art/new.art", {Answer::Yes, Answer::Ok});
    EXPECT_EQ(bed.read("game/tiles012.art"), fixtures::artFile(3072));
    EXPECT_EQ(bed.ui.boxes.back().text.rfind("Copied... ", 0), 0u);
    // The file of that name is replaced in place, not joined by a second one.
    EXPECT_EQ(bed.fs.listFiles(bed.path("game"), "*.art"),
              std::vector<std::string>{"tiles012.art"});
}

TEST_F(AddArtTiles, AProtectedTileNameIsRefusedWhetherOrNotTheFileExists) {
    // The listed name differs from TILES012.ART only in case. 3072 + 17 = 12 × 256 + 17 still
    // gives tile 12, so the low byte does not change the name.
    s.limitList.entries = {"Tiles012.Art"};
    bed.write("art/MYTILES.ART", fixtures::artFile(3072 + 17));
    // The refusal must hold both when no tile of that name exists and when one does.
    for (bool present : {false, true}) {
        SCOPED_TRACE(present);
        if (present) bed.write("game/TILES012.ART", "kept");
        addChosen("art/MYTILES.ART", {Answer::Ok});
        EXPECT_EQ(bed.ui.boxes.back().text,
                  "Vantrel will not overwrite DeLimited Items.  If you want to replace "
                  "TILES012.ART, then you'll have to remove TILES012.ART from your DeLimiter "
                  "List.");
        EXPECT_EQ(bed.fs.exists(bed.path("game/TILES012.ART")), present);
    }
    EXPECT_EQ(bed.read("game/TILES012.ART"), "kept");
}

TEST_F(AddArtTiles, CancelAndShortFilesCopyNothing) {
    // After a cancel the art folder stays at app, and no message is shown.
    bed.ui.expectOpenFileCancel();
    ArtTiles::addArtTiles(s);
    EXPECT_EQ(s.locations.artFolder, bed.path("app"));
    EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
    EXPECT_TRUE(bed.ui.boxes.empty());

    // Nine bytes hold no byte 9: refused with a message, the file untouched.
    bed.write("art/short.art", "123456789");
    addChosen("art/short.art", {Answer::Ok});
    EXPECT_EQ(bed.ui.boxes.back().text,
              bed.path("art/short.art") +
                  " is too short to be an ART file: it holds no tile number, so Vantrel did not "
                  "copy it.");
    EXPECT_EQ(bed.read("art/short.art"), "123456789");
}

// Builds the failure text the user is shown, with the reason placed between the header line and
// the closing sentence.
std::string notCopied(const TestBed& bed, const std::string& source, const std::string& reason) {
    return "Vantrel could not copy " + bed.path(source) + " into " + bed.path("game") + "\r" +
           reason + "\r\rYour game folder was not changed.";
}

// The real file layer refuses, and the user is told which file, where, and why; the game
// folder keeps what it held. A folder without a write bit refuses also as root here, since
// the test holds itself to the permission bits.
TEST(AddArtTilesFailures, ACopyThatFailsIsSaidAndTheGameFolderKept) {
    // Each refusal is produced differently: a read-only existing tile, a game folder without write
    // bits, or a chosen file that does not exist.
    enum class Refusal { ReadOnlyTile, ReadOnlyFolder, SourceGone };
    struct Case {
        const char* what;
        Refusal refusal;
        const char* chosen;  // under art/
        std::vector<Answer> answers;
        std::string reason;  // after the path of the bed's folder
    };
    const Case cases[] = {
        {"read-only tile file after Yes",
         Refusal::ReadOnlyTile,
         "five.art",
         {Answer::Yes, Answer::Ok},
         "game/TILES005.ART: the file is read-only"},
        {"read-only game folder",
         Refusal::ReadOnlyFolder,
         "five.art",
         {Answer::Ok},
         std::string("game: Vantrel cannot make a new file in this folder (") +
             std::strerror(EACCES) +
             "), and it writes the new TILES005.ART there before it replaces the old one"},
        {"chosen file gone",
         Refusal::SourceGone,
         "gone.art",
         {Answer::Ok},
         std::string("art/gone.art: ") + std::strerror(ENOENT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh bed, because a chmod made for one case would otherwise carry into
        // the next.
        TestBed bed;
        ASSERT_TRUE(bed.start());
        Session& s = *bed.session;
        // 5 × 256 gives tile number 5, so the target is TILES005.ART.
        bed.write("art/five.art", fixtures::artFile(5 * 256));
        if (c.refusal == Refusal::ReadOnlyTile) {
            bed.write("game/TILES005.ART", "read-only tiles");
            ASSERT_EQ(::chmod(bed.path("game/TILES005.ART").c_str(), 0444), 0);
        }
        if (c.refusal == Refusal::ReadOnlyFolder) {
            ASSERT_EQ(::chmod(bed.path("game").c_str(), 0555), 0);
        }
        // The game folder's contents before the run, so they can be compared after a failed copy.
        const auto before = folderSnapshot(bed.path("game"));
        {
            // The scope ends before the checks, so the test's own reads run without the
            // permission-bit restriction.
            PermissionBitsHonoured honoured;
            ASSERT_TRUE(honoured.active());
            bed.ui.expectOpenFile(bed.path(std::string("art/") + c.chosen));
            for (Answer answer : c.answers) bed.ui.expectMessage(answer);
            ArtTiles::addArtTiles(s);
        }
        // One box is shown for each queued answer, so the failure message is the last box.
        ASSERT_EQ(bed.ui.boxes.size(), c.answers.size());
        EXPECT_EQ(bed.ui.boxes.back().text,
                  notCopied(bed, std::string("art/") + c.chosen, bed.path(c.reason)));
        EXPECT_EQ(bed.ui.boxes.back().caption, s.messageTitle);
        EXPECT_EQ(folderSnapshot(bed.path("game")), before);
        EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
        EXPECT_FALSE(bed.ui.busy(Window::Maps));
    }
}

// The real file layer out of room: a child process whose files may not grow past 64 KB
// copies a tile file of 1 MB.
TEST(AddArtTilesFailures, AFullDiskIsSaidAndLeavesNothing) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    // 7 × 256 names TILES007.ART; the 1 MB of padding takes the copy past the 64 KB limit set in
    // the child.
    bed.write("art/big.art", fixtures::artFile(7 * 256) + std::string(1 << 20, 'p'));
    const auto before = folderSnapshot(bed.path("game"));
    // The lambda runs in the child, so changes to bed.ui there are not seen by this process; the
    // message text comes back as the lambda's result instead.
    const std::string told = inChildWithFileSizeLimit(64 * 1024, [&bed] {
        bed.ui.expectOpenFile(bed.path("art/big.art")).expectMessage();
        ArtTiles::addArtTiles(*bed.session);
        return bed.ui.boxes.size() == 1 ? bed.ui.boxes[0].text : std::string("no message");
    });
    // The EFBIG failure is reported under the tile's name in the game folder.
    EXPECT_EQ(told, notCopied(bed, "art/big.art",
                              bed.path("game/TILES007.ART") + ": " + std::strerror(EFBIG)));
    // A failed write leaves no temporary or partial tile behind.
    EXPECT_EQ(folderSnapshot(bed.path("game")), before);
}

}  // namespace
}  // namespace vt::test
