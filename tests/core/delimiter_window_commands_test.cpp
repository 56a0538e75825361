/*
 * Tests the DeLimiter window's commands: adding a name, removing the selected one, saving the list
 * and sliding the window open or shut. Each case builds a fresh TestBed, queues the answers its
 * scripted UI will give, and then checks the list, the save flag and what the UI recorded. The
 * recorded items are the input prompt, message boxes and busy-cursor changes on the DeLimiter
 * window.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestBed.h"
#include "delimiter/DeLimiterCommands.h"

namespace vt::test {
namespace {

const char* const kAddPrompt =
    "Type the filename that you'd prefer stay in the Duke Directory.  File extensions include; "
    "WAV, VOC, MID, ART, and MAP.  Vantrel will ignore any filename that is listed.";

using Changes = std::vector<std::pair<Window, bool>>;
// The busy-cursor record for one command: the DeLimiter window is set busy once and then cleared.
const Changes kHourglassOnce = {{Window::DeLimiter, true}, {Window::DeLimiter, false}};

TEST(DeLimiterAdd, AcceptedDuplicateAndCancelled) {
    struct Case {
        const char* name;
        std::string answer;  // "" is Cancel; "<default>" takes the proposed name
        std::vector<std::string> after;
        bool appended;
        std::string note;  // the duplicate message, if any
    };
    // The second listed entry, in lower case and with an accented letter, so the duplicate check
    // is tested against a case change on a non-ASCII character.
    const std::string kFete = "f\u00eate theme.mid";
    const std::vector<Case> cases = {
        {"default accepted", "<default>", {"user.con", kFete, "dethtoll.mid"}, true, ""},
        {"typed, blanks kept", " My Map.MAP ", {"user.con", kFete, " My Map.MAP "}, true, ""},
        {"listed ignoring case",
         "USER.con",
         {"user.con", kFete},
         false,
         "You already have USER.CON listed.  Try another one."},
        // Shown in the capitals of the game's set; matched as the file layer matches names.
        {"accented name listed",
         "F\u00eate Theme.MID",
         {"user.con", kFete},
         false,
         "You already have F\u00caTE THEME.MID listed.  Try another one."},
        {"cancelled", "", {"user.con", kFete}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        Session& s = *bed.session;
        s.limitList.entries = {"user.con", kFete};
        // The scripted UI must be told in advance which answer to give; taking the default stands
        // apart from typing text.
        if (c.answer == "<default>")
            bed.ui.expectInputDefault();
        else
            bed.ui.expectInput(c.answer);
        // Only a duplicate queues a message box, so an unexpected box would show up as a failure.
        if (!c.note.empty()) bed.ui.expectMessage();

        EXPECT_EQ(DeLimiterCommands::add(s), c.appended);
        EXPECT_EQ(s.limitList.entries, c.after);
        EXPECT_EQ(s.limitSaveEnabled, c.appended);
        // Every case, cancel included, shows the prompt exactly once with "dethtoll.mid" proposed.
        ASSERT_EQ(bed.ui.inputs.size(), 1u);
        EXPECT_EQ(bed.ui.inputs[0].prompt, kAddPrompt);
        EXPECT_EQ(bed.ui.inputs[0].caption, "Add DeLimited File...");
        EXPECT_EQ(bed.ui.inputs[0].defaultText, "dethtoll.mid");
        // A cancelled prompt leaves the cursor alone; an accepted or a duplicate answer toggles it
        // once.
        EXPECT_EQ(bed.ui.busyChanges, c.answer.empty() ? Changes{} : kHourglassOnce);
        if (!c.note.empty()) {
            ASSERT_EQ(bed.ui.boxes.size(), 1u);
            EXPECT_EQ(bed.ui.boxes[0].text, c.note);
            EXPECT_EQ(bed.ui.boxes[0].caption, "Vantrel NOTE:");
        }
    }
}

TEST(DeLimiterRemove, RemovesTheSelectedEntryAndAlwaysEnablesSave) {
    TestBed bed;
    Session& s = *bed.session;
    s.limitList.entries = {"a.map", "b.art", "c.voc"};
    DeLimiterCommands::remove(s, 1);
    EXPECT_EQ(s.limitList.entries, (std::vector<std::string>{"a.map", "c.voc"}));
    EXPECT_TRUE(s.limitSaveEnabled);

    s.limitSaveEnabled = false;
    DeLimiterCommands::remove(s, -1);  // nothing selected
    EXPECT_EQ(s.limitList.entries.size(), 2u);
    EXPECT_TRUE(s.limitSaveEnabled);

    s.limitList.entries.clear();
    s.limitSaveEnabled = false;
    DeLimiterCommands::remove(s, 0);  // a selection left over from a list that is gone
    EXPECT_TRUE(s.limitList.entries.empty());
    EXPECT_TRUE(s.limitSaveEnabled);
}

TEST(DeLimiterSave, WritesTheListDisablesSaveAndTellsTheUser) {
    TestBed bed;
    Session& s = *bed.session;
    s.appFolder = bed.path("app");
    // Entries that differ only by case, and one that is just a blank, are written unchanged: save
    // neither removes duplicates nor trims.
    s.limitList.entries = {"DETHTOLL.MID", "dethtoll.mid", " "};
    s.limitSaveEnabled = true;
    bed.ui.expectMessage();
    DeLimiterCommands::save(s);
    EXPECT_EQ(bed.read("app/Delimiter.VT"),
              "VANTREL DELIMITER LIST FILE\r\nDETHTOLL.MID\r\ndethtoll.mid\r\n \r\n");
    EXPECT_FALSE(s.limitSaveEnabled);
    ASSERT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_EQ(bed.ui.boxes[0].text, "Finished saving your list of DeLimiters.");
    EXPECT_EQ(bed.ui.boxes[0].caption, "Vantrel, DeLimiter");
    EXPECT_EQ(bed.ui.busyChanges, kHourglassOnce);
    EXPECT_FALSE(bed.ui.busy(Window::DeLimiter));
}

TEST(DeLimiterSave, AFailedWriteIsReportedAndChangesNothing) {
    // Both values of the save flag are tried, to show that a failed save leaves the flag as it
    // found it.
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        TestBed bed;
        Session& s = *bed.session;
        s.appFolder = bed.path("app");
        bed.write("app/Delimiter.VT", "VANTREL DELIMITER LIST FILE\r\nold.map\r\n");
        ::chmod(bed.path("app/Delimiter.VT").c_str(), 0444);
        s.limitList.entries = {"new.map"};
        s.limitSaveEnabled = enabled;
        bed.ui.expectMessage();
        DeLimiterCommands::save(s);
        EXPECT_EQ(bed.read("app/Delimiter.VT"), "VANTREL DELIMITER LIST FILE\r\nold.map\r\n");
        EXPECT_EQ(s.limitList.entries, std::vector<std::string>{"new.map"});
        EXPECT_EQ(s.limitSaveEnabled, enabled);
        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        EXPECT_NE(bed.ui.boxes[0].text, "Finished saving your list of DeLimiters.");
        // The failure box names the list file.
        EXPECT_NE(bed.ui.boxes[0].text.find("Delimiter.VT"), std::string::npos);
        EXPECT_FALSE(bed.ui.busy(Window::DeLimiter));
    }
}

TEST(DeLimiterSlide, TenTwipStepsUpTo4400AndBackTo2600) {
    int height = DeLimiterCommands::kCollapsedHeight;
    std::vector<int> steps;
    // report and set stand in for the window's height; set also records each height it is given.
    const auto report = [&] { return height; };
    const auto set = [&](int h) {
        steps.push_back(h);
        height = h;
    };
    // From 2600 to 4400 in steps of 10: (4400 - 2600) / 10 = 180 steps, the first 2610 and the
    // last 4400.
    EXPECT_EQ(DeLimiterCommands::slide(report, set), 180);
    ASSERT_EQ(steps.size(), 180u);
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], 2610 + 10 * int(i));
    EXPECT_EQ(height, 4400);

    steps.clear();
    // Started at 4400, the slide goes the other way, so its first step is 4390.
    EXPECT_EQ(DeLimiterCommands::slide(report, set), 180);
    EXPECT_EQ(steps.front(), 4390);
    EXPECT_EQ(height, 2600);

    // A height off the grid ends exactly on the limit; one above 4400 shrinks.
    height = 4395;
    // 4395 is 5 short of 4400, so one step ends on the limit.
    EXPECT_EQ(DeLimiterCommands::slide(report, set), 1);
    EXPECT_EQ(height, 4400);
    height = 2605;
    // 2605 rises 2615, 2625 and so on up to 4395, which is 179 steps, and a 180th step clamps it
    // to 4400.
    EXPECT_EQ(DeLimiterCommands::slide(report, set), 180);
    EXPECT_EQ(height, 4400);
    height = 4405;
    // 4405 falls through 4395 down to 2605, which is 180 steps, and a 181st step reaches 2600.
    EXPECT_EQ(DeLimiterCommands::slide(report, set), 181);
    EXPECT_EQ(height, 2600);

    // A window that keeps its height stops the slide after one step.
    height = 2600;
    EXPECT_EQ(DeLimiterCommands::slide(report, [](int) {}), 1);
}

}  // namespace
}  // namespace vt::test
