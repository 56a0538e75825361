/*
 * Tests the DeLimiter list, first as bytes and names and then as the file Delimiter.VT that a
 * started session loads and saves. ProtectedList::parse takes entries only when the first line is
 * exactly the header, and serialize writes the header and then each entry with CRLF, so the two
 * round-trip. The load cases write bytes into a TestBed's app folder and call start. They then
 * check the session's limitList, that the file on disk is unchanged and which message boxes the
 * fake UI recorded. The failure cases use FaultyBed, whose file layer is told which names fail to
 * read or write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "FaultyBed.h"
#include "TestBed.h"
#include "delimiter/DeLimiterFile.h"
#include "model/ProtectedList.h"

namespace vt::test {
namespace {

using Entries = std::vector<std::string>;

// Each case pairs file bytes with the entries parse must return. An empty vector covers both a
// failed header check and a header with nothing after it.
TEST(ProtectedListParse, OnlyTheExactHeaderOpensTheList) {
    const struct {
        std::string bytes;
        Entries entries;
    } cases[] = {
        {"VANTREL DELIMITER LIST FILE\r\nDETHTOLL.MID\r\n", {"DETHTOLL.MID"}},
        {"vantrel delimiter list file\r\nDETHTOLL.MID\r\n", {}},
        {"VANTREL DELIMITER LIST FILE \r\nDETHTOLL.MID\r\n", {}},
        {" VANTREL DELIMITER LIST FILE\r\nDETHTOLL.MID\r\n", {}},
        {"", {}},
        {"\r\nVANTREL DELIMITER LIST FILE\r\nDETHTOLL.MID\r\n", {}},
        {"VANTREL DELIMITER LIST FILE", {}},
        // Empty lines are skipped; every other line is taken whole, blanks and case kept.
        {"VANTREL DELIMITER LIST FILE\r\n\r\ndethtoll.mid\r\n", {"dethtoll.mid"}},
        {"VANTREL DELIMITER LIST FILE\r\n \r\n", {" "}},
        {"VANTREL DELIMITER LIST FILE\r\ndethtoll.mid \r\n  E1L1.MAP",
         {"dethtoll.mid ", "  E1L1.MAP"}},
        {"VANTREL DELIMITER LIST FILE\r\nDETHTOLL.MID\r\ndethtoll.mid\r\n",
         {"DETHTOLL.MID", "dethtoll.mid"}},
        // CR alone and LF alone end lines as well.
        {"VANTREL DELIMITER LIST FILE\rA.MAP\nB.MAP\r\n\rC.MAP", {"A.MAP", "B.MAP", "C.MAP"}},
    };
    // The bytes are streamed on failure, so the report shows which case broke.
    for (const auto& c : cases) EXPECT_EQ(ProtectedList::parse(c.bytes), c.entries) << c.bytes;
}

// Entries are written verbatim, including a blank-only entry, a trailing blank and two names that
// differ only in case. Parsing the output gives back the same vector in the same order.
TEST(ProtectedListSerialize, HeaderThenEntriesAndBackAgain) {
    EXPECT_EQ(ProtectedList::serialize({}), "VANTREL DELIMITER LIST FILE\r\n");
    const Entries entries = {"DETHTOLL.MID", "dethtoll.mid", " ", "user.con", "E1L1.MAP "};
    const std::string bytes = ProtectedList::serialize(entries);
    EXPECT_EQ(bytes,
              "VANTREL DELIMITER LIST FILE\r\nDETHTOLL.MID\r\ndethtoll.mid\r\n \r\nuser.con\r\n"
              "E1L1.MAP \r\n");
    EXPECT_EQ(ProtectedList::parse(bytes), entries);
}

// A name is protected only when it equals a whole entry ignoring case, with no trimming, no path
// prefix stripped and no wildcards. For example "dethtoll.mid" misses the entry "dethtoll.mid "
// because the trailing blank belongs to the entry, while "DETHTOLL.MID " hits it.
TEST(ProtectedListIsDeLimited, WholeNamesIgnoringCaseOnly) {
    ProtectedList list;
    list.entries = {"user.con", "dethtoll.mid ", " ", "TILES005.ART"};
    const struct {
        const char* name;
        bool protectedName;
    } cases[] = {
        {"USER.CON", true},
        {"User.Con", true},
        {"user.con", true},
        {"user.co", false},
        {"\\user.con", false},
        {"/user.con", false},
        {"user.con ", false},
        {"dethtoll.mid", false},
        {"DETHTOLL.MID ", true},
        {" ", true},
        {"", false},
        {"tiles005.art", true},
        {"TILES00?.ART", false},
        {"*.ART", false},
    };
    for (const auto& c : cases) EXPECT_EQ(list.isDeLimited(c.name), c.protectedName) << c.name;

    // A default list has no entries and protects nothing, not even the empty name.
    const ProtectedList empty;
    for (const char* name : {"", "USER.CON", " "}) EXPECT_FALSE(empty.isDeLimited(name)) << name;
}

// With no list file, start writes one holding only the header line and shows no message.
TEST(DeLimiterFileLoad, MissingFileIsCreatedWithItsHeaderAlone) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    EXPECT_TRUE(bed.session->limitList.entries.empty());
    EXPECT_EQ(bed.read("app/Delimiter.VT"), "VANTREL DELIMITER LIST FILE\r\n");
    EXPECT_TRUE(bed.ui.boxes.empty());
}

// Builds the expected not-loaded message with lone CRs as line breaks. It spells the file with the
// name the caller passes, whatever the case of the file on disk.
std::string notLoaded(const TestBed& bed, const std::string& name) {
    return "Vantrel did not load its DeLimiter list " + bed.path("app") + "/" + name +
           "\rIts first line is not \"VANTREL DELIMITER LIST FILE\".\r\rNo file is protected "
           "until names are added to the DeLimiter list.  Saving the DeLimiter list replaces the "
           "whole file.";
}

// Each file is written under a lower-case name, and start must load it without rewriting or
// renaming it.
TEST(DeLimiterFileLoad, LoadsTheFileAndLeavesItAsItWas) {
    const struct {
        const char* what;
        std::string bytes;
        Entries entries;
        bool said;  // that the list was not loaded
    } cases[] = {
        {"header",
         "VANTREL DELIMITER LIST FILE\r\n\r\nDETHTOLL.MID\r\ndethtoll.mid\r\nuser.con",
         {"DETHTOLL.MID", "dethtoll.mid", "user.con"},
         false},
        {"header alone, no line end", "VANTREL DELIMITER LIST FILE", {}, false},
        {"other capitals", "Vantrel DeLimiter List File\r\nuser.con\r\n", {}, true},
        {"trailing blank", "VANTREL DELIMITER LIST FILE \r\nuser.con\r\n", {}, true},
        {"empty", "", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestBed bed;
        bed.write("app/delimiter.vt", c.bytes);  // the name matches ignoring case
        if (c.said) bed.ui.expectMessage();
        // The draw count is taken before start, so the check below shows the not-loaded message
        // took at least one draw from bed.random.
        const int draws = bed.random.drawCount;
        ASSERT_TRUE(bed.start());
        EXPECT_EQ(bed.session->limitList.entries, c.entries);
        EXPECT_EQ(bed.read("app/delimiter.vt"), c.bytes);
        // Listing by the mixed-case name still finds one file, so start did not create a second
        // file beside the lower-case one.
        EXPECT_EQ(bed.fs.listFiles(bed.path("app"), "Delimiter.VT").size(), 1u);
        ASSERT_EQ(bed.ui.boxes.size(), c.said ? 1u : 0u);
        if (!c.said) continue;
        // The message says "Delimiter.VT" although the file on disk is "delimiter.vt".
        EXPECT_EQ(bed.ui.boxes[0].text, notLoaded(bed, "Delimiter.VT"));
        EXPECT_EQ(bed.ui.boxes[0].buttons, Buttons::Ok);
        EXPECT_EQ(bed.ui.boxes[0].caption, bed.session->messageTitle);
        EXPECT_GT(bed.random.drawCount, draws);
    }
}

// A UTF-8 byte order mark before the header makes the first line differ from the header, so
// nothing is loaded. The marked file stays as it was until a save replaces it.
TEST(DeLimiterFileLoad, AListBehindAByteOrderMarkIsSaidOnceAndSavingReplacesTheFile) {
    TestBed bed;
    const std::string marked = "\xEF\xBB\xBFVANTREL DELIMITER LIST FILE\r\nuser.con\r\n";
    bed.write("app/Delimiter.VT", marked);
    bed.ui.expectMessage();
    ASSERT_TRUE(bed.start());
    ASSERT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_EQ(bed.ui.boxes[0].text, notLoaded(bed, "Delimiter.VT"));
    EXPECT_FALSE(bed.session->limitList.isDeLimited("USER.CON"));
    EXPECT_EQ(bed.read("app/Delimiter.VT"), marked);

    // Save writes the whole in-memory list, so the marked file is replaced, not appended to.
    bed.session->limitList.entries.push_back("user.con");
    ASSERT_TRUE(DeLimiterFile::save(*bed.session));
    EXPECT_EQ(bed.read("app/Delimiter.VT"), "VANTREL DELIMITER LIST FILE\r\nuser.con\r\n");

    // The next start loads it without a word.
    TestBed again;
    again.write("app/Delimiter.VT", bed.read("app/Delimiter.VT"));
    ASSERT_TRUE(again.start());
    EXPECT_TRUE(again.ui.boxes.empty());
    EXPECT_TRUE(again.session->limitList.isDeLimited("USER.CON"));
}

// A case duplicate, a lone blank and a trailing blank all survive a save and a fresh load
// unchanged.
TEST(DeLimiterFileSave, WritesTheListAsItStandsAndLoadsBackTheSame) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    bed.session->limitList.entries = {"DETHTOLL.MID", "dethtoll.mid", " ", "E1L1.MAP "};
    ASSERT_TRUE(DeLimiterFile::save(*bed.session));
    EXPECT_EQ(bed.read("app/Delimiter.VT"),
              "VANTREL DELIMITER LIST FILE\r\nDETHTOLL.MID\r\ndethtoll.mid\r\n \r\nE1L1.MAP \r\n");

    TestBed again;
    again.write("app/Delimiter.VT", bed.read("app/Delimiter.VT"));
    ASSERT_TRUE(again.start());
    EXPECT_EQ(again.session->limitList.entries, bed.session->limitList.entries);

    // A bad header is replaced by the next save; an empty list saves the header alone.
    bed.write("app/Delimiter.VT", "something else\r\nA.MAP\r\n");
    bed.session->limitList.entries.clear();
    ASSERT_TRUE(DeLimiterFile::save(*bed.session));
    EXPECT_EQ(bed.read("app/Delimiter.VT"), "VANTREL DELIMITER LIST FILE\r\n");
}

// Three failures in turn: a folder in the file's place, a failed read and a failed write. In each
// the tool keeps running, with an empty or unchanged list.
TEST(DeLimiterFileFailures, ReportedAndTheToolGoesOn) {
    {
        // A folder in the file's place: the file can't be created.
        TestBed bed;
        ASSERT_EQ(::mkdir(bed.path("app/Delimiter.VT").c_str(), 0777), 0);
        bed.ui.expectMessage();
        ASSERT_TRUE(bed.start());
        EXPECT_TRUE(bed.session->limitList.entries.empty());
        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        // rfind at position 0 checks only that the text starts with this prefix; the reason that
        // follows is not pinned.
        EXPECT_EQ(bed.ui.boxes[0].text.rfind("Vantrel could not create its DeLimiter list " +
                                                 bed.path("app") + "/Delimiter.VT\r",
                                             0),
                  0u)
            << bed.ui.boxes[0].text;
        EXPECT_EQ(bed.ui.boxes[0].caption, bed.session->messageTitle);
    }
    {
        FaultyBed bed;
        bed.write("app/Delimiter.VT", "VANTREL DELIMITER LIST FILE\r\nuser.con\r\n");
        // The failing name is given in capitals while the file is Delimiter.VT, and the read still
        // fails, as the message checked below shows.
        bed.faultyFs.failReads = {"DELIMITER.VT"};
        bed.ui.expectMessage();
        ASSERT_TRUE(bed.startFaulty());
        // After a failed read the list stays empty and the file on disk is left untouched.
        EXPECT_TRUE(bed.faulty.limitList.entries.empty());
        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        EXPECT_NE(bed.ui.boxes[0].text.find("Vantrel could not read its DeLimiter list "),
                  std::string::npos);
        EXPECT_NE(bed.ui.boxes[0].text.find("Input/output error"), std::string::npos);
        EXPECT_EQ(bed.read("app/Delimiter.VT"), "VANTREL DELIMITER LIST FILE\r\nuser.con\r\n");
    }
    {
        // A failed save keeps the list in memory and the old file whole.
        FaultyBed bed;
        bed.write("app/Delimiter.VT", "VANTREL DELIMITER LIST FILE\r\nuser.con\r\n");
        // Writes are made to fail only after start, so the load succeeds and the list holds the
        // entry from the file.
        ASSERT_TRUE(bed.startFaulty());
        bed.faulty.limitList.entries.push_back("E1L1.MAP");
        bed.faultyFs.failWrites = {"DELIMITER.VT"};
        // save returns an IoResult that tests false on failure and carries a reason naming the
        // file.
        const IoResult saved = DeLimiterFile::save(bed.faulty);
        EXPECT_FALSE(saved);
        EXPECT_NE(saved.reason.find("Delimiter.VT"), std::string::npos);
        EXPECT_EQ(bed.faulty.limitList.entries, (Entries{"user.con", "E1L1.MAP"}));
        EXPECT_EQ(bed.read("app/Delimiter.VT"), "VANTREL DELIMITER LIST FILE\r\nuser.con\r\n");
    }
}

}  // namespace
}  // namespace vt::test
