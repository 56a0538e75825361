#include "stats_section/Templates.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FaultyBed.h"
#include "FileSizeLimit.h"
#include "TestBed.h"
#include "episode_core/Startup.h"
#include "platform/Text.h"

namespace vt::test {
namespace {

const char* const kSaved =
    "Your Settings have been saved, and can be reloaded at a later time by loading them from "
    "the Templates Menu above.";

// The file that the defaults give: List1 with "0" at the placeholders, each value between
// two blanks.
std::string defaultFile() {
    std::string out;
    for (const auto& value : StatsLayout::list1())
        out += (value == "~" ? std::string("0") : " " + value + " ") + "\r\n";
    return out;
}

// A template file from 70 lines.
std::string fileOf(const std::vector<std::string>& lines) {
    return joinLinesCrLf(lines);
}

// The 70 lines of the defaults, to be changed line by line.
std::vector<std::string> defaultLines() {
    return splitLines(defaultFile());
}

void moveSomeBars(StatsValues& stats) {
    stats.setValue(BarGroup::PlayOpt, 0, 321);
    stats.setValue(BarGroup::PlayOpt, kRunningSpeed, 6120);
    stats.setValue(BarGroup::EnemyBoss, 2, 9990);
    stats.setValue(BarGroup::WeaponBlast, 9, 12);
    stats.setValue(BarGroup::WhatLeft, 2, 0);
    stats.setFreezeHurtOwner(false);
    stats.setCameraDestroyable(true);
}

TEST(SaveTemplate, TheDefaultsUnderTheProposedName) {
    TestBed bed("1.3D");
    ASSERT_TRUE(bed.start());
    ASSERT_TRUE(bed.session->templateMenu.empty());
    bed.ui.expectInputDefault().expectMessage();
    Templates::save(*bed.session);

    EXPECT_EQ(bed.read("app/New Episode.template"), defaultFile());
    const auto lines = splitLines(bed.read("app/New Episode.template"));
    ASSERT_EQ(lines.size(), 70u);
    EXPECT_EQ(lines[0], " 100 ");
    EXPECT_EQ(lines[4], " 5320 ");
    EXPECT_EQ(lines[5], " 42 ");
    for (int placeholder : {31, 41, 42, 43, 44, 48, 49}) EXPECT_EQ(lines[placeholder], "0");
    EXPECT_EQ(lines[68], " 1 ");
    EXPECT_EQ(lines[69], " 0 ");

    ASSERT_EQ(bed.ui.inputs.size(), 1u);
    EXPECT_EQ(bed.ui.inputs[0].prompt, "Your Template file will be stored in...\r\r" +
                                           bed.path("app") +
                                           "\r\rwith the filename that you specify now.");
    EXPECT_EQ(bed.ui.inputs[0].caption, "Template Name...");
    EXPECT_EQ(bed.ui.inputs[0].defaultText, "New Episode");
    ASSERT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_EQ(bed.ui.boxes[0].text, kSaved);
    EXPECT_EQ(bed.ui.boxes[0].caption, bed.session->messageTitle);
    EXPECT_EQ(bed.session->templateMenu, std::vector<std::string>{"New Episode"});
    EXPECT_EQ(bed.session->templateList, std::vector<std::string>{"New Episode.template"});
    // The hourglass while the file is written, the arrow before the confirmation.
    const std::vector<std::pair<Window, bool>> pointer = {
        {Window::Stats, true}, {Window::Stats, false}, {Window::Stats, false}};
    EXPECT_EQ(bed.ui.busyChanges, pointer);
}

TEST(SaveTemplate, SavedThenOpenedGivesBackEveryValue) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    StatsValues& stats = bed.session->stats;
    moveSomeBars(stats);
    const auto saved = stats.layoutValues();
    bed.ui.expectInput("Mine").expectMessage();
    Templates::save(*bed.session);

    stats = StatsValues();
    ASSERT_NE(stats.layoutValues(), saved);
    Templates::open(*bed.session, 0);
    EXPECT_EQ(stats.layoutValues(), saved);
    EXPECT_EQ(stats.boxText(BarGroup::PlayOpt, kRunningSpeed), "61200");
    EXPECT_EQ(stats.boxText(BarGroup::WeaponBlast, 0), "~");
    EXPECT_EQ(bed.session->list2, std::vector<int>(saved.begin(), saved.end()));
    EXPECT_EQ(bed.ui.boxes.size(), 1u);  // only the save's confirmation
}

// A new name goes after the last entry, whatever the alphabet says; a name already in the
// menu (in any case) keeps its entry when its file is written over.
TEST(SaveTemplate, NewNamesAreAppendedAndOverwrittenNamesKeepTheirEntry) {
    TestBed bed;
    bed.write("app/Beta.template", defaultFile());
    bed.write("app/Gamma.template", defaultFile());
    ASSERT_TRUE(bed.start());
    bed.ui.expectInput("Alpha").expectMessage();
    Templates::save(*bed.session);
    EXPECT_EQ(bed.session->templateMenu, (std::vector<std::string>{"Beta", "Gamma", "Alpha"}));
    EXPECT_EQ(bed.session->templateList.size(), 3u);

    bed.session->stats.setValue(BarGroup::PlayOpt, 0, 7);
    bed.ui.expectInput("gamma").expectMessage(Answer::Yes).expectMessage();
    Templates::save(*bed.session);
    EXPECT_EQ(bed.session->templateMenu, (std::vector<std::string>{"Beta", "Gamma", "Alpha"}));
    EXPECT_EQ(splitLines(bed.read("app/Gamma.template"))[0], " 7 ");
    ASSERT_EQ(bed.ui.boxes.size(), 3u);
    EXPECT_EQ(bed.ui.boxes[1].text,
              "GAMMA.TEMPLATE already exists!  Do you want to write over this file?");
    EXPECT_EQ(bed.ui.boxes[1].buttons, Buttons::YesNo);
    EXPECT_EQ(bed.ui.boxes[2].text, kSaved);

    // Entry 2 is Alpha, although the folder lists it first.
    bed.session->stats = StatsValues();
    Templates::open(*bed.session, 1);
    EXPECT_EQ(bed.session->stats.value(BarGroup::PlayOpt, 0), 7);
}

TEST(SaveTemplate, NoToTheOverwriteAsksAgainAndLeavesTheFile) {
    TestBed bed("1.3D");
    bed.write("app/Old.template", "kept\r\n");
    ASSERT_TRUE(bed.start());
    bed.ui.expectInput("Old").expectMessage(Answer::No).expectInput("Other").expectMessage();
    Templates::save(*bed.session);
    EXPECT_EQ(bed.read("app/Old.template"), "kept\r\n");
    EXPECT_EQ(bed.read("app/Other.template"), defaultFile());
    ASSERT_EQ(bed.ui.inputs.size(), 2u);
    EXPECT_EQ(bed.ui.inputs[1].defaultText, "New Episode");
    EXPECT_EQ(bed.session->templateMenu, (std::vector<std::string>{"Old", "Other"}));
}

// Names in messages are in the capitals of the game's set, whatever their letters.
TEST(SaveTemplate, AnAccentedNameIsShownInTheCapitalsOfTheGamesSet) {
    TestBed bed;
    bed.write("app/Crazy \u00e9t\u00e9.template", defaultFile());
    bed.write("app/F\u00eate.template", "too short\r\n");
    ASSERT_TRUE(bed.start());
    bed.ui.expectInput("crazy \u00e9t\u00e9").expectMessage(Answer::Yes).expectMessage();
    Templates::save(*bed.session);
    ASSERT_EQ(bed.ui.boxes.size(), 2u);
    EXPECT_EQ(bed.ui.boxes[0].text,
              "CRAZY \u00c9T\u00c9.TEMPLATE already exists!  Do you want to write over this file?");

    ASSERT_EQ(bed.session->templateMenu[1], "F\u00eate");
    bed.ui.expectMessage();
    Templates::open(*bed.session, 1);
    ASSERT_EQ(bed.ui.boxes.size(), 3u);
    EXPECT_TRUE(startsWith(bed.ui.boxes[2].text, "The template F\u00caTE cannot be loaded from " +
                                                     bed.path("app/F\u00eate.template") + ".\r"))
        << bed.ui.boxes[2].text;
}

// Cancel (an empty answer), also after a No: nothing saved, nothing shown, the menu as it
// was, the arrow back.
TEST(SaveTemplate, CommandsThatEndWithoutSaving) {
    struct Case {
        const char* what;
        std::vector<std::string> answers;  // names typed; "Old" is answered No
    };
    const std::vector<Case> cases = {
        {"cancel", {""}},
        {"no, then cancel", {"Old", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FaultyBed bed;
        bed.write("app/Old.template", "kept\r\n");
        ASSERT_TRUE(bed.startFaulty());
        for (const auto& answer : c.answers) {
            bed.ui.expectInput(answer);
            if (answer == "Old") bed.ui.expectMessage(Answer::No);
        }
        Templates::save(bed.faulty);
        EXPECT_EQ(bed.faulty.templateMenu, std::vector<std::string>{"Old"});
        EXPECT_EQ(bed.ui.boxes.size(), c.answers.front() == "Old" ? 1u : 0u);
        EXPECT_EQ(bed.fs.listFiles(bed.path("app"), "*.template"),
                  std::vector<std::string>{"Old.template"});
        EXPECT_FALSE(bed.ui.busy(Window::Stats));
    }
}

std::string saveFailure(const std::string& file, const std::string& folder) {
    return "Your Settings could not be saved as the template " + file + " in " + folder + ".\r";
}

// A template that cannot be written is said, with the file and the reason; the menu lists
// no template that is not there, and the arrow comes back.
TEST(SaveTemplate, AFileThatCannotBeWrittenIsSaid) {
    struct Case {
        const char* what;
        const char* name;  // typed
        const char* reason;
    };
    const Case cases[] = {
        {"the disk refuses a new file", "Full", "No space left on device"},
        {"a read-only template written over", "Old", "read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FaultyBed bed;
        bed.write("app/Old.template", "kept\r\n");
        ASSERT_EQ(::chmod(bed.path("app/Old.template").c_str(), 0444), 0);
        ASSERT_TRUE(bed.startFaulty());
        bed.faultyFs.failWrites.insert("FULL.TEMPLATE");
        bed.ui.expectInput(c.name);
        if (std::string(c.name) == "Old") bed.ui.expectMessage(Answer::Yes);
        bed.ui.expectMessage();
        Templates::save(bed.faulty);

        const std::string& text = bed.ui.boxes.back().text;
        EXPECT_EQ(text.rfind(saveFailure(c.name + std::string(".template"), bed.path("app")), 0),
                  0u)
            << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_FALSE(bed.ui.boxes.back().caption.empty());
        EXPECT_EQ(bed.faulty.templateMenu, std::vector<std::string>{"Old"});
        EXPECT_EQ(bed.fs.listFiles(bed.path("app"), "*.template", /*withHidden=*/true),
                  std::vector<std::string>{"Old.template"});
        EXPECT_EQ(bed.read("app/Old.template"), "kept\r\n");
        EXPECT_FALSE(bed.ui.busy(Window::Stats));
    }
}

// The real file layer on a full disk: a child process whose files may not grow past a few
// bytes saves a template; what it told the user comes back from there.
TEST(SaveTemplate, AFullDiskIsSaidAndLeavesNoFile) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    const std::string report = inChildWithFileSizeLimit(64, [&bed] {
        bed.ui.expectInput("Big").expectMessage();
        Templates::save(*bed.session);
        std::string told = std::to_string(bed.ui.boxes.size()) + "\n";
        for (const auto& box : bed.ui.boxes) told += box.text + "\n";
        for (const auto& entry : bed.session->templateMenu) told += "menu: " + entry + "\n";
        return told;
    });

    EXPECT_EQ(report.rfind("1\n" + saveFailure("Big.template", bed.path("app")), 0), 0u) << report;
    EXPECT_NE(report.find("File too large"), std::string::npos) << report;
    EXPECT_EQ(report.find("menu: "), std::string::npos) << report;
    EXPECT_EQ(bed.fs.listFiles(bed.path("app"), "*Big*", /*withHidden=*/true),
              std::vector<std::string>{});
}

// A name holding "/" names no file of AppFolder: the user is told why and asked again.
TEST(SaveTemplate, ANameWithASlashIsExplainedAndAskedForAgain) {
    for (const std::string then : {"", "Kept"}) {
        SCOPED_TRACE(then);
        TestBed bed;
        ASSERT_TRUE(bed.start());
        bed.ui.expectInput("../Escaped").expectMessage().expectInput("a/b").expectMessage();
        bed.ui.expectInput(then);
        if (!then.empty()) bed.ui.expectMessage();
        Templates::save(*bed.session);

        ASSERT_EQ(bed.ui.inputs.size(), 3u);
        EXPECT_EQ(bed.ui.inputs[2].defaultText, "New Episode");
        ASSERT_EQ(bed.ui.boxes.size(), then.empty() ? 2u : 3u);
        EXPECT_EQ(bed.ui.boxes[0].text,
                  "A template name cannot hold \"/\": the template is saved "
                  "as a file of " +
                      bed.path("app") +
                      ", and \"/\" separates folders.\r\rChoose a name "
                      "without \"/\".");
        EXPECT_FALSE(bed.ui.boxes[0].caption.empty());  // a drawn caption
        EXPECT_EQ(bed.ui.boxes[1].text, bed.ui.boxes[0].text);
        EXPECT_FALSE(bed.fs.exists(bed.path("Escaped.template")));
        EXPECT_FALSE(bed.fs.exists(bed.path("app/a")));
        const std::vector<std::string> saved =
            then.empty() ? std::vector<std::string>{} : std::vector<std::string>{"Kept.template"};
        EXPECT_EQ(bed.fs.listFiles(bed.path("app"), "*.template", true), saved);
        EXPECT_EQ(bed.session->templateMenu.size(), saved.size());
        EXPECT_FALSE(bed.ui.busy(Window::Stats));
    }
}

TEST(SaveTemplate, BlanksAroundTheNameAreKept) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    bed.ui.expectInput("  Spaced Out ").expectMessage();
    Templates::save(*bed.session);
    EXPECT_TRUE(bed.fs.fileExists(bed.path("app/  Spaced Out .template")));
    EXPECT_EQ(bed.session->templateMenu, std::vector<std::string>{"  Spaced Out "});
}

// A name that begins with a dot makes a hidden file: saving under it again still asks
// first, and its entry opens it.
TEST(SaveTemplate, ANameBeginningWithADotIsAskedAboutAndOpens) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    moveSomeBars(bed.session->stats);
    const auto saved = bed.session->stats.layoutValues();
    bed.ui.expectInput(".Mine").expectMessage();
    Templates::save(*bed.session);
    bed.ui.expectInput(".Mine").expectMessage(Answer::No).expectInput("");
    Templates::save(*bed.session);
    ASSERT_EQ(bed.ui.boxes.size(), 2u);
    EXPECT_EQ(bed.ui.boxes[1].text,
              ".MINE.TEMPLATE already exists!  Do you want to write over this file?");

    bed.session->stats = StatsValues();
    Templates::open(*bed.session, 0);
    EXPECT_EQ(bed.session->stats.layoutValues(), saved);
    EXPECT_EQ(bed.ui.boxes.size(), 2u);
}

// Every template the tool saved is in the menu of the next start, hidden names included,
// and opens from there.
TEST(SaveTemplate, TemplatesSavedUnderDotNamesAreListedAtTheNextStart) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    moveSomeBars(bed.session->stats);
    const auto saved = bed.session->stats.layoutValues();
    for (const char* name : {".hidden", "..", ".", "Plain"}) {
        bed.ui.expectInput(name).expectMessage();
        Templates::save(*bed.session);
    }
    const std::vector<std::string> menu = bed.session->templateMenu;
    EXPECT_EQ(menu, (std::vector<std::string>{".hidden", "..", ".", "Plain"}));
    // A stale temporary beside them is no template.
    bed.write("app/.Plain.template.vt-1", "partial");

    Session next(bed.platform);
    next.programFolder = bed.path("app");
    ASSERT_TRUE(Startup::loadMainMenu(next, 1));
    std::vector<std::string> listed = next.templateMenu;
    std::vector<std::string> expected = menu;
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    for (std::size_t entry = 0; entry < next.templateMenu.size(); ++entry) {
        SCOPED_TRACE(next.templateMenu[entry]);
        next.stats = StatsValues();
        Templates::open(next, static_cast<int>(entry));
        EXPECT_EQ(next.stats.layoutValues(), saved);
    }
    EXPECT_EQ(bed.ui.boxes.size(), 4u);  // the four confirmations, nothing more
}

// The Templates menu of a start-up lists the names as the file list orders them: "été"
// after "f", and a sign between the capitals and the small letters after "Zulu".
TEST(TemplateMenu, NamesThatDifferAtAnAccentKeepTheirOrder) {
    TestBed bed;
    for (const char* name : {"\u00e9t\u00e9", "_x", "f", "\u00c9T\u00c9", "Zulu", "E"})
        bed.write(std::string("app/") + name + ".template", "");
    ASSERT_TRUE(bed.start());
    EXPECT_EQ(bed.session->templateMenu,
              (std::vector<std::string>{"E", "f", "Zulu", "_x", "\u00c9T\u00c9", "\u00e9t\u00e9"}));
}

TEST(OpenTemplate, WhatALineMayHold) {
    TestBed bed;
    auto lines = defaultLines();
    lines[0] = "\t 12.7  ";  // blanks and tabs around, a fraction rounded down
    lines[1] = "+0060";
    lines[5] = " 42 ";    // the swearing frequency as saved, whatever the game version
    lines[31] = " 555 ";  // a placeholder takes any number and sets nothing
    lines[69] = "1";
    lines.push_back("not a value, and past the 70th line");
    bed.write("app/Odd.template", fileOf(lines));
    ASSERT_TRUE(bed.start());
    ASSERT_EQ(bed.session->stats.value(BarGroup::PlayOpt, kSwearingFrequency), 100);

    Templates::open(*bed.session, 0);
    const StatsValues& stats = bed.session->stats;
    EXPECT_EQ(stats.value(BarGroup::PlayOpt, 0), 12);
    EXPECT_EQ(stats.value(BarGroup::PlayOpt, 1), 60);
    EXPECT_EQ(stats.value(BarGroup::PlayOpt, kSwearingFrequency), 42);
    EXPECT_EQ(stats.boxText(BarGroup::PlayOpt, kSwearingFrequency), "42");
    EXPECT_EQ(stats.value(BarGroup::WeaponAmmo, 0), 0);
    EXPECT_EQ(stats.boxText(BarGroup::WeaponAmmo, 0), "~");
    EXPECT_TRUE(stats.cameraDestroyable());
    ASSERT_EQ(bed.session->list2.size(), 70u);
    EXPECT_EQ(bed.session->list2[0], 12);
    EXPECT_EQ(bed.session->list2[31], 555);
    EXPECT_TRUE(bed.ui.boxes.empty());
    EXPECT_TRUE(bed.ui.busyChanges.empty());
}

// A file that no Save Template wrote is refused with a message; no bar moves and List2
// keeps the last template's values.
TEST(OpenTemplate, UnusableFilesAreRefused) {
    struct Case {
        const char* what;
        int line;  // the line to change, or -1
        const char* text;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"missing", -1, nullptr, "The file is no longer there."},
        {"short", -2, nullptr, "It holds 69 lines, but a template holds 70."},
        {"empty", -3, nullptr, "It holds 0 lines, but a template holds 70."},
        {"text", 7, " fifty ", "line 8 holds \" fifty \", which is not a number."},
        {"blank line", 20, "  ", "line 21 holds \"  \", which is not a number."},
        {"two numbers", 2, " 1 2 ", "line 3 holds \" 1 2 \", which is not a number."},
        {"exponent", 2, "1e2", "line 3 holds \"1e2\", which is not a number."},
        {"below the running speed", 4, " 100 ",
         "line 5 holds 100, but that value must lie from 5320 to 6320."},
        {"above a bar", 14, " 10000 ",
         "line 15 holds 10000, but that value must lie from 0 to 9999."},
        {"negative", 0, "-0.5", "line 1 holds -1, but that value must lie from 0 to 999."},
        {"below WhatLeftBar(0)", 65, " 0 ",
         "line 66 holds 0, but that value must lie from 1 to 100."},
        {"huge", 66, "99999999999999999999",
         "line 67 holds 1000000000, but that value must lie from 1 to 100."},
        {"check box", 68, " 2 ", "line 69 holds 2, but that value must lie from 0 to 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestBed bed;
        auto lines = defaultLines();
        lines[0] = " 99 ";
        bed.write("app/A.template", fileOf(lines));
        if (c.line >= 0) lines[static_cast<std::size_t>(c.line)] = c.text;
        if (c.line == -2) lines.pop_back();
        if (c.line == -3) lines.clear();
        bed.write("app/B.template", fileOf(lines));
        ASSERT_TRUE(bed.start());
        if (c.line == -1) {
            ASSERT_TRUE(bed.fs.removeFile(bed.path("app/B.template")));
        }
        Templates::open(*bed.session, 0);
        const auto before = bed.session->stats.layoutValues();
        const auto list2 = bed.session->list2;

        bed.ui.expectMessage();
        Templates::open(*bed.session, 1);
        EXPECT_EQ(bed.session->stats.layoutValues(), before);
        EXPECT_EQ(bed.session->list2, list2);
        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        EXPECT_EQ(bed.ui.boxes[0].text, "The template B cannot be loaded from " +
                                            bed.path("app/B.template") + ".\r" + c.problem);
        EXPECT_EQ(bed.ui.boxes[0].caption, bed.session->messageTitle);
    }
}

}  // namespace
}  // namespace vt::test
