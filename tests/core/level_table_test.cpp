/*
 * Checks how LevelTable turns level lines into rows of six fields: volume, level, map, par time,
 * designers' time and title. Single lines go through isLevelLine and appendLine, and whole files
 * through appendFromBytes, which ends a line at CR, LF or CR LF and keeps only lines that begin
 * with the word in small letters. Each test builds a fresh table and compares the fields from
 * rows() and rowCount() with the expected text. The last test also checks that a copied table, and
 * a row taken from the original, keep their text after the original is changed, cleared, refilled
 * and destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/LevelTable.h"

namespace vt {
namespace {

// Expected fields in the table's order, c1 the volume through c6 the title; a field the line lacks
// is expected as empty text.
struct Row {
    std::string c1, c2, c3, c4, c5, c6;
};

// One input line, a name for the failure trace, and the row it must give.
struct Case {
    const char* name;
    std::string line;
    Row row;
};

TEST(LevelTable, SplitsALevelLineAtItsBlanks) {
    // The cases pin down the widths. After a one-character volume the level is cut to two
    // characters ("100" gives "10"). As the case names say, after a longer volume the level's
    // width counts the volume and can keep blanks ("12   3" gives "3 ", "12345 1    " gives "1
    // "). The volume itself is always one character ("12" gives "1"). Only the blank separates, so
    // a tab stays inside a field, and the title is the rest of the line as it stands.
    const std::vector<Case> cases = {
        {"worked example",
         "definelevelname 1 10 MYMAP.MAP 02:00 01:30 THE LONG ROAD",
         {"1", "10", "MYMAP.MAP", "02:00", "01:30", "THE LONG ROAD"}},
        {"one-digit level",
         "definelevelname 1 4 MYMAP.MAP 02:00 01:30 THE LONG ROAD",
         {"1", "4", "MYMAP.MAP", "02:00", "01:30", "THE LONG ROAD"}},
        // A run of blanks is one separator, as the game reads the line.
        {"two blanks before the par time",
         "definelevelname 0 0 E1L1.MAP  01:45 01:30 TITLE",
         {"0", "0", "E1L1.MAP", "01:45", "01:30", "TITLE"}},
        {"two blanks between volume and level",
         "definelevelname 0  5 E1L6.MAP 01:45 01:30 T",
         {"0", "5", "E1L6.MAP", "01:45", "01:30", "T"}},
        {"runs of two and three blanks around the map file",
         "definelevelname 0 0  L1.map   01:45 00:53 HOLLYWOOD HOLOCAUST",
         {"0", "0", "L1.map", "01:45", "00:53", "HOLLYWOOD HOLOCAUST"}},
        {"a run after the word and before the title, blanks inside the title kept",
         "definelevelname   1   10 E2L11.MAP 02:00 01:30    THE  LONG ROAD ",
         {"1", "10", "E2L11.MAP", "02:00", "01:30", "THE  LONG ROAD "}},
        {"a run after the designers' time alone gives an empty title",
         "definelevelname 0 1 A.MAP 01:00 01:00   ",
         {"0", "1", "A.MAP", "01:00", "01:00", ""}},
        {"a tab does not separate",
         "definelevelname 0 1 A.MAP\t01:00  01:00 02:00 T",
         {"0", "1", "A.MAP\t01:00", "01:00", "02:00", "T"}},
        {"a long volume's level width counts the volume, not the run",
         "definelevelname 12   3   A.MAP 01:00 01:00 T",
         {"1", "3 ", "A.MAP", "01:00", "01:00", "T"}},
        {"comment stays in the title",
         "definelevelname 0 1 A.MAP 01:00 01:00 TITLE // note",
         {"0", "1", "A.MAP", "01:00", "01:00", "TITLE // note"}},
        {"trailing blank gives an empty title",
         "definelevelname 0 1 A.MAP 01:00 01:00 ",
         {"0", "1", "A.MAP", "01:00", "01:00", ""}},
        {"three-digit level is cut",
         "definelevelname 1 100 A.MAP 01:00 01:00 T",
         {"1", "10", "A.MAP", "01:00", "01:00", "T"}},
        {"long volume, line ends within the level's width",
         "definelevelname 12345 1    ",
         {"1", "1    ", "", "", "", ""}},
        {"more letters after the word",
         "definelevelnameX 0 1 A.MAP 01:00 01:00 T",
         {"0", "1", "A.MAP", "01:00", "01:00", "T"}},
        {"title keeps blanks and case",
         "definelevelname 3 10 Z.MAP 09:59 08:00 Mixed  Case ",
         {"3", "10", "Z.MAP", "09:59", "08:00", "Mixed  Case "}},
        // Short lines keep what they have; the missing fields are empty.
        {"no title",
         "definelevelname 0 0 E1L1.MAP 01:45 01:30",
         {"0", "0", "E1L1.MAP", "01:45", "01:30", ""}},
        {"only a volume", "definelevelname 2", {"2", "", "", "", "", ""}},
        {"the word alone", "definelevelname", {"", "", "", "", "", ""}},
    };
    // Every case must pass as a level line by itself and give exactly one row; SCOPED_TRACE adds
    // the case's name to any failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Checked first, so a line the table does not take is reported as such rather than as a
        // missing row.
        ASSERT_TRUE(LevelTable::isLevelLine(c.line));
        LevelTable table;
        table.appendLine(c.line);
        ASSERT_EQ(table.rowCount(), 1);
        EXPECT_EQ(table.rows()[0].volume, c.row.c1);
        EXPECT_EQ(table.rows()[0].level, c.row.c2);
        EXPECT_EQ(table.rows()[0].map, c.row.c3);
        EXPECT_EQ(table.rows()[0].parTime, c.row.c4);
        EXPECT_EQ(table.rows()[0].designersTime, c.row.c5);
        EXPECT_EQ(table.rows()[0].title, c.row.c6);
    }
}

// A level line with fewer fields than usual, followed at once by another line: its fields
// are its own, wherever the line ends within the sixteen bytes the table reads at a time
// (its last field is made one to sixteen characters long), whatever line end it has and
// whichever line follows, one with blanks near its start among them. The level line after
// them is read whole.
TEST(LevelTable, AShortLineFollowedByAnotherKeepsItsOwnFields) {
    // A line shape built around a pad of X's, with the row that this shape must give for that pad.
    struct Shape {
        const char* name;
        std::string (*line)(const std::string& pad);
        Row (*row)(const std::string& pad);
    };
    // Each shape ends the line after a different field. The pad lengthens that last field, or it
    // follows the volume, which is cut to one character anyway.
    const Shape shapes[] = {
        {"volume only", [](const std::string& pad) { return "definelevelname 1" + pad; },
         [](const std::string&) { return Row{"1", "", "", "", "", ""}; }},
        {"to the level", [](const std::string& pad) { return "definelevelname 1" + pad + " 2"; },
         [](const std::string&) { return Row{"1", "2", "", "", "", ""}; }},
        {"to the map", [](const std::string& pad) { return "definelevelname 1 2 M" + pad; },
         [](const std::string& pad) { return Row{"1", "2", "M" + pad, "", "", ""}; }},
        // Runs of blanks: the line is read byte by byte.
        {"to the map, through runs of blanks",
         [](const std::string& pad) { return "definelevelname 1  2  M" + pad; },
         [](const std::string& pad) { return Row{"1", "2", "M" + pad, "", "", ""}; }},
        {"to the par time",
         [](const std::string& pad) { return "definelevelname 1 2 M.MAP 0" + pad; },
         [](const std::string& pad) { return Row{"1", "2", "M.MAP", "0" + pad, "", ""}; }},
        {"to the designers' time",
         [](const std::string& pad) { return "definelevelname 1 2 M.MAP 01:00 0" + pad; },
         [](const std::string& pad) { return Row{"1", "2", "M.MAP", "01:00", "0" + pad, ""}; }},
    };
    // A complete level line after the short one; it must come back whole, so nothing of the short
    // line may spill into it.
    const std::string full = "definelevelname 3 4 NEXT.MAP 02:00 03:00 NEXT TITLE";
    const Row fullRow{"3", "4", "NEXT.MAP", "02:00", "03:00", "NEXT TITLE"};
    // CR LF, a bare CR and a bare LF each end a line.
    const char* const ends[] = {"\r\n", "\r", "\n"};
    // Lines that are not level lines: one starting with a blank, a comment, and a define. The
    // empty entry means that no line stands between the two level lines.
    const char* const followers[] = {" a b c d e f g h", "// x y z", "define X 1", ""};
    for (const auto& shape : shapes) {
        // Lengths 0 to 15 end the last field at each of sixteen byte positions, e.g. "M" plus a
        // pad of 15 X's is a map of 16 characters.
        for (std::size_t length = 0; length < 16; ++length) {
            const std::string pad(length, 'X');
            for (const char* end : ends) {
                for (const char* follower : followers) {
                    std::string file = shape.line(pad) + end;
                    // An empty follower adds nothing, not even a line end.
                    if (*follower) file += std::string(follower) + end;
                    file += full + end;
                    SCOPED_TRACE(std::string(shape.name) + ", " + std::to_string(length) +
                                 " more, then \"" + follower + "\"");
                    LevelTable table;
                    table.appendFromBytes(std::move(file));
                    // Followers never become rows, so only the short line and the full line
                    // remain.
                    ASSERT_EQ(table.rowCount(), 2);
                    // Both rows get the same six checks, each paired with what it must hold.
                    for (const auto& [row, expected] : {std::pair{table.rows()[0], shape.row(pad)},
                                                        std::pair{table.rows()[1], fullRow}}) {
                        EXPECT_EQ(row.volume, expected.c1);
                        EXPECT_EQ(row.level, expected.c2);
                        EXPECT_EQ(row.map, expected.c3);
                        EXPECT_EQ(row.parTime, expected.c4);
                        EXPECT_EQ(row.designersTime, expected.c5);
                        EXPECT_EQ(row.title, expected.c6);
                    }
                }
            }
        }
    }
}

// A line counts only when the word in small letters starts at its first byte, so a comment, a
// leading blank or tab, or capitals keep it out. The last three lines show that a bare CR, a bare
// LF and a missing last line end each still close a line.
TEST(LevelTable, OnlyLinesStartingWithTheWordCount) {
    const std::string file =
        "// definelevelname 0 0 X.MAP 01:00 01:00 COMMENT\r\n"
        " definelevelname 0 0 X.MAP 01:00 01:00 LEADING BLANK\r\n"
        "\tdefinelevelname 0 0 X.MAP 01:00 01:00 TAB\r\n"
        "DefineLevelName 0 0 X.MAP 01:00 01:00 CAPITALS\r\n"
        "definelevelname 0 0 A.MAP 01:00 01:00 FIRST\r"
        "definelevelname 0 1 B.MAP 01:00 01:00 SECOND\n"
        "definelevelname 0 2 C.MAP 01:00 01:00 THIRD";
    LevelTable table;
    // A fresh string is passed because the call takes a string it may consume.
    table.appendFromBytes(std::string(file));
    ASSERT_EQ(table.rowCount(), 3);
    const char* const titles[] = {"FIRST", "SECOND", "THIRD"};
    const char* const maps[] = {"A.MAP", "B.MAP", "C.MAP"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table.rows()[i].title, titles[i]);
        EXPECT_EQ(table.rows()[i].map, maps[i]);
    }
}

// Appending does not look for rows it already holds, so the same line twice gives two rows. After
// clear, both the count and rows() are empty.
TEST(LevelTable, LoadingTwiceDoublesAndClearEmpties) {
    const std::string file = "definelevelname 0 0 A.MAP 01:00 01:00 ONE\r\n";
    LevelTable table;
    table.appendFromBytes(std::string(file));
    table.appendFromBytes(std::string(file));
    EXPECT_EQ(table.rowCount(), 2);
    table.clear();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_TRUE(table.rows().empty());
}

// Input with no level line gives no row, however long or binary it is. A line that starts with the
// word still counts when a NUL or fifty thousand blanks follow the word.
TEST(LevelTable, OddInputGivesOneRowPerLevelLine) {
    std::string binary;
    // A fixed 4096-byte pattern; its expected count of zero says it holds no level line.
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 37) & 0xFF));
    // Each input with the row count it must give; the explicit length of 21 keeps the NUL and the
    // bytes after it, where a C string would stop.
    const std::vector<std::pair<std::string, int>> inputs = {
        {"", 0},
        {"\r\r\r", 0},
        {"\n\n", 0},
        {binary, 0},
        {std::string("definelevelname\0 0 0", 21), 1},
        {std::string(100000, ' '), 0},
        {"definelevelname" + std::string(50000, ' '), 1}};
    for (const auto& [input, rows] : inputs) {
        LevelTable table;
        table.appendFromBytes(std::string(input));
        EXPECT_EQ(table.rowCount(), rows);
        // Whatever the input, no volume is longer than one character.
        for (const auto& row : table.rows()) EXPECT_LE(row.volume.size(), 1u);
    }
}

// The copy must own its rows' text, so nothing done to the original reaches it.
TEST(LevelTable, ACopyKeepsItsRowsWhenTheOriginalIsClearedOrGone) {
    // Rows from the file's bytes, from a line given alone and a title set later, short
    // texts among them (held inside the string that carried them).
    auto original = std::make_unique<LevelTable>();
    std::string file =
        "// levels\r\n"
        "definelevelname 0 0 E1L1.MAP 01:45 01:45 HOLLYWOOD HOLOCAUST\r\n"
        "definelevelname 0 1 E1L2.MAP 05:10 05:10 RED LIGHT DISTRICT\r\n";
    original->appendFromBytes(std::move(file));
    // A line that stops after the level gives a row whose last four fields are empty.
    original->appendLine("definelevelname 1 2");
    // Row 1 is E1L2 from the file, and its title is replaced by a short text.
    original->setTitle(1, "SHORT");

    // The copy is taken after all three ways of filling rows, so it must carry text that came from
    // each of them.
    LevelTable copy = *original;
    // A row copied out of the original before the original goes; the last checks read its text
    // after the original is destroyed.
    const LevelRow taken = original->rows()[0];
    // A long title on the copy's row 0 must not reach the original's row 0.
    copy.setTitle(0, "A TITLE OF THE COPY, LONGER THAN ITS BUFFER");
    EXPECT_EQ(original->rows()[0].title, "HOLLYWOOD HOLOCAUST");  // the original keeps its own
    EXPECT_EQ(copy.rows()[0].title, "A TITLE OF THE COPY, LONGER THAN ITS BUFFER");

    // Clearing, refilling and then destroying the original must leave the copy's three rows as
    // they were.
    original->clear();
    EXPECT_EQ(original->rowCount(), 0);
    original->appendFromBytes(std::string("definelevelname 3 3 OTHER.MAP 00:01 00:01 OTHER\r\n"));
    original.reset();

    // The expected text is held as string_view, the form into which every row field is gathered
    // for the comparison.
    const std::vector<std::vector<std::string_view>> expected = {
        {"0", "0", "E1L1.MAP", "01:45", "01:45", "A TITLE OF THE COPY, LONGER THAN ITS BUFFER"},
        {"0", "1", "E1L2.MAP", "05:10", "05:10", "SHORT"},
        {"1", "2", "", "", "", ""}};
    ASSERT_EQ(copy.rowCount(), 3);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const LevelRow& row = copy.rows()[i];
        EXPECT_EQ((std::vector<std::string_view>{row.volume, row.level, row.map, row.parTime,
                                                 row.designersTime, row.title}),
                  expected[i])
            << "row " << i;
    }
    // A row taken out of a table stays valid while a table holding its text lives.
    EXPECT_EQ(taken.map, "E1L1.MAP");
    EXPECT_EQ(taken.title, "HOLLYWOOD HOLOCAUST");
}

}  // namespace
}  // namespace vt
