/*
 * Checks the text helpers. splitLines ends a line at CR LF, a lone CR or a lone LF, and
 * joinLinesCrLf ends every line with CR LF. LineCursor must walk the same lines as splitLines
 * while giving each line's byte range, and matchesPattern matches wildcards ignoring case.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/LineCursor.h"

namespace vt::test {
namespace {

TEST(Text, LinesEndAtCrCrLfOrLf) {
    EXPECT_EQ(splitLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(splitLines("").empty());
    EXPECT_EQ(joinLinesCrLf({"a", ""}), "a\r\n\r\n");
}

TEST(Text, TheLineCursorFindsTheLinesThatSplittingFinds) {
    for (const std::string& bytes : std::vector<std::string>{
             "", "a", "a\r\nb\rc\nd", "\r", "\n", "\r\n", "\n\r", "a\r\r\nb\n\n", "a\r\nb\r",
             "x\ry\r\nz", std::string("a\0b\r\n\0", 7)}) {
        std::vector<std::string> lines;
        std::string again;
        LineCursor cursor(bytes);
        std::string_view line;
        while (cursor.next(line)) {
            lines.emplace_back(line);
            // The line and its end are the bytes from one line start to the next.
            const std::string_view whole = std::string_view(bytes).substr(
                cursor.lineStart(), cursor.nextStart() - cursor.lineStart());
            EXPECT_EQ(whole.substr(0, line.size()), line);
            // endsInCrLf is true only when the bytes between the line and the next start are
            // exactly CR LF; a lone CR, a lone LF or no end gives false.
            EXPECT_EQ(cursor.endsInCrLf(), whole.substr(line.size()) == "\r\n");
            again += whole;
        }
        EXPECT_EQ(lines, splitLines(bytes));
        // Joining every whole range rebuilds the input, so the cursor skips and repeats no byte,
        // NUL bytes included.
        EXPECT_EQ(again, bytes);
    }
}

TEST(Text, PatternsMatchIgnoringCase) {
    EXPECT_TRUE(matchesPattern("E1L1.MAP", "*.map"));
    EXPECT_TRUE(matchesPattern("x.template", "*.template"));
    EXPECT_FALSE(matchesPattern("x.template.bak", "*.template"));
    // A "*.*" pattern matches even a name with no dot at all.
    EXPECT_TRUE(matchesPattern("README", "*.*"));
    EXPECT_TRUE(matchesPattern("a1.art", "a?.ART"));
    EXPECT_FALSE(matchesPattern("map", "*.map"));
}

}  // namespace
}  // namespace vt::test
