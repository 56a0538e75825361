/*
 * Drives HelpModule through a recording viewer that keeps every request, and checks where the help
 * file is placed, what command, number and bytes each help operation sends, and the 26-byte window
 * record. It also checks the short-path lookup against a real temporary folder, parses a small
 * help text, and confirms the help file shipped in the source tree has text for every context
 * number the menus open.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TempFolder.h"
#include "TestDoubles.h"
#include "model/HelpFile.h"
#include "model/HelpModule.h"
#include "platform_posix/LocalFileSystem.h"

namespace vt::test {
namespace {

TEST(HelpModule, HelpFileLiesBesideTheProgramFile) {
    RecordingHelpViewer viewer;
    HelpModule help(viewer);
    help.initHelp(77, "/opt/tools");
    EXPECT_EQ(help.helpFile(), "/opt/tools/VANTRE~1.HLP");
    help.initHelp(77, "/");
    // The name is joined to the folder with one slash, so the root folder gives no doubled slash.
    EXPECT_EQ(help.helpFile(), "/VANTRE~1.HLP");
    EXPECT_EQ(help.ownerWindow(), 77u);
    EXPECT_EQ(help.windowInfo().size, 26);
    EXPECT_EQ(help.windowInfo().bytes().size(), 26u);
    EXPECT_TRUE(viewer.requests.empty());  // setting up shows nothing
}

TEST(HelpModule, EachOperationSendsItsCommandAndData) {
    RecordingHelpViewer viewer;
    HelpModule help(viewer);
    help.initHelp(5, "/app");
    const std::string file = "/app/VANTRE~1.HLP";
    struct Expect {
        std::function<void()> call;
        std::string file;
        unsigned command;
        std::uint32_t number;
        std::string bytes;
    };
    // Closing sends four zero bytes, the window variants add a >HlpWnd suffix to the file, and a
    // keyword loses its surrounding spaces and goes out with the same command as search.
    const std::vector<Expect> expects = {
        {[&] { help.showHelpTopic(90); }, file, 1, 90, ""},
        {[&] { help.showHelpContents(); }, file, 3, 0, ""},
        {[&] { help.closeHelp(); }, file, 2, 0, std::string(4, '\0')},
        {[&] { help.helpPopup(470); }, file, 8, 470, ""},
        {[&] { help.showHelpDefaultTopic(); }, file, 1, 64000, ""},
        {[&] { help.showHelpSearch(); }, file, 0x105, 0, ""},
        {[&] { help.runHelpMacro("Back()"); }, file, 0x102, 0, "Back()"},
        {[&] { help.showHelpTopicWnd03(20); }, file + ">HlpWnd03", 1, 20, ""},
        {[&] { help.showHelpTopicWnd02(30); }, file + ">HlpWnd02", 1, 30, ""},
        {[&] { help.showHelpKeyword("  maps "); }, file, 0x105, 0, "maps"},
    };
    for (const auto& e : expects) {
        e.call();
        ASSERT_FALSE(viewer.requests.empty());
        const auto& r = viewer.requests.back();
        EXPECT_EQ(r.owner, 5u);
        EXPECT_EQ(r.file, e.file);
        EXPECT_EQ(r.command, e.command);
        EXPECT_EQ(r.number, e.number);
        EXPECT_EQ(r.bytes, e.bytes);
    }
    help.setHelpWindowPos(10, 20, 300, 200);
    const std::string record = viewer.requests.back().bytes;
    ASSERT_EQ(record.size(), 26u);
    EXPECT_EQ(viewer.requests.back().command, 0x203u);
    // Byte 0 holds the record's own length and byte 4 the x position; the width 300 sits in bytes
    // 12 and 13 low byte first, 44 + 1 × 256.
    EXPECT_EQ(static_cast<unsigned char>(record[0]), 26);
    EXPECT_EQ(static_cast<unsigned char>(record[4]), 10);
    EXPECT_EQ(static_cast<unsigned char>(record[12]), 44);  // 300 = 0x12C
    EXPECT_EQ(static_cast<unsigned char>(record[13]), 1);
}

TEST(HelpModule, ShortPathIsThePathWhenItExists) {
    TempFolder temp;
    LocalFileSystem fs;
    // An existing path comes back unchanged and a missing one as an empty string.
    EXPECT_EQ(HelpModule::getShortPath(fs, temp.path()), temp.path());
    EXPECT_EQ(HelpModule::getShortPath(fs, temp.path() + "/missing"), "");
}

TEST(HelpFile, ParsesContentsAndTopics) {
    const auto help = HelpFile::parse(
        "# comment\r\n[contents] Help\r\nIntro.\r\n[topic 20] Maps\r\nLine one.\r\nLine two.\r\n"
        "[topic x] Broken\r\nignored\r\n[topic 280] Yellow\r\n");
    // The # line is skipped, CRLF endings are dropped, and a topic's lines are joined with plain
    // newlines.
    EXPECT_EQ(help.contents().title, "Help");
    EXPECT_EQ(help.contents().text, "Intro.");
    ASSERT_NE(help.topic(20), nullptr);
    EXPECT_EQ(help.topic(20)->title, "Maps");
    EXPECT_EQ(help.topic(20)->text, "Line one.\nLine two.");
    ASSERT_NE(help.topic(280), nullptr);
    // The [topic x] header has no number, so it and its text are dropped; topic 280 counts though
    // it has no text, and contents is not among the topics.
    EXPECT_EQ(help.topics().size(), 2u);
    // Input with no recognizable header parses to an empty file.
    EXPECT_TRUE(HelpFile::parse("\x01\x02garbage").empty());
}

TEST(HelpFile, ShippedFileHasEveryTopicTheMenusOpen) {
    LocalFileSystem fs;
    std::string bytes;
    ASSERT_TRUE(fs.readFile(VANTREL_SOURCE_DIR "/data/VANTRE~1.HLP", bytes));
    const auto help = HelpFile::parse(bytes);
    EXPECT_FALSE(help.contents().text.empty());
    for (std::uint32_t context :
         {20, 30, 50, 60, 70, 90, 110, 120, 130, 140, 150, 160, 240, 250, 260, 270, 280}) {
        ASSERT_NE(help.topic(context), nullptr) << context;
        EXPECT_FALSE(help.topic(context)->text.empty()) << context;
    }
}

}  // namespace
}  // namespace vt::test
