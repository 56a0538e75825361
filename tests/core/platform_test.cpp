#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/Text.h"
#include "platform/Windows1252.h"
#include "platform_posix/PosixProgramLauncher.h"
#include "platform_posix/ProcessEnvironment.h"
#include "platform_posix/SeededRandom.h"
#include "platform_posix/SystemClock.h"

namespace vt::test {
namespace {

TEST(Windows1252, EveryByteButTheControlsComesBackUnchangedThroughUtf8) {
    std::string all, back;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
        back.push_back(b < 0x20 || b == 0x7F ? '?' : static_cast<char>(b));
    }
    const std::string utf8 = Windows1252::toUtf8(all);
    EXPECT_EQ(Windows1252::fromUtf8(utf8), back);
    // A few bytes against their characters.
    EXPECT_EQ(Windows1252::toUtf8("\x80\x8A\x9F\xA0\xE9\xFF\x81"),
              "\u20ac\u0160\u0178\u00a0\u00e9\u00ff\u0081");
}

TEST(Windows1252, CharactersOutsideTheSetControlsAndBrokenUtf8BecomeQuestionMarks) {
    struct Case {
        std::string utf8, bytes;
    };
    const Case cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"\u0101\u03a9\u2603", "???"},  // outside the set: one "?" per character
        {"\U0001F600x", "?x"},          // four bytes, one character
        {"\u0085", "?"},                // a control the set has no byte for
        // The controls below the blank and delete: no line end, tab or escape gets into a
        // line of USER.CON.
        {"AB\r\ndefine MAXPLAYERHEALTH 1", "AB??define MAXPLAYERHEALTH 1"},
        {"a\nb\rc\tg\x1Bh\x7Fi\x01j", "a?b?c?g?h?i?j"},
        {std::string("\0x", 2), "?x"},
        {"\u0081\u009d", "\x81\x9D"},  // the set's unused bytes stand for these
        {"\xC3", "?"},                 // cut short
        {"\xC3(", "?("},               // lead without its continuation
        {"\x80\xBF", "??"},            // continuations alone
        // Overlong forms of every length: each byte becomes "?"; the shortest forms just
        // past them are one character.
        {"\xC0\x80", "??"},
        {"\xC0\xAF", "??"},
        {"\xC1\xBF", "??"},
        {"\xC2\xA0", "\xA0"},
        {"\xE0\x80\x80", "???"},
        {"\xE0\x9F\xBF", "???"},
        {"\xE0\xA0\x80", "?"},
        {"\xF0\x80\x80\x80", "????"},
        {"\xF0\x8F\xBF\xBF", "????"},
        {"\xF0\x90\x80\x80", "?"},
        // Surrogates, and characters past U+10FFFF.
        {"\xED\x9F\xBF", "?"},
        {"\xED\xA0\x80", "???"},
        {"\xED\xBF\xBF", "???"},
        {"\xEE\x80\x80", "?"},
        {"\xF4\x8F\xBF\xBF", "?"},
        {"\xF4\x90\x80\x80", "????"},
        {"\xF5\x80\x80\x80", "????"},
        {"\xE2\x82\xAC\xC3\xA9", "\x80\xE9"},  // well-formed after all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Windows1252::fromUtf8(c.utf8), c.bytes);
    }
}

TEST(Windows1252, UpperCaseCoversTheAccentedLettersOfTheSet) {
    // Lower-case letters and their capitals, byte for byte.
    const std::string lower = "az\xE0\xE9\xF6\xF8\xFE\xFF\x9A\x9C\x9E";
    const std::string upper = "AZ\xC0\xC9\xD6\xD8\xDE\x9F\x8A\x8C\x8E";
    EXPECT_EQ(Windows1252::toUpper(lower), upper);
    EXPECT_EQ(Windows1252::toUpper(upper), upper);
    // No capital in the set: sharp s, micro sign, f with hook, division sign; and the
    // signs around the letters.
    const std::string kept = "\xDF\xB5\x83\xF7\xD7@[`{\x80\x81 09";
    EXPECT_EQ(Windows1252::toUpper(kept), kept);
}

TEST(Windows1252, CapitalsOfUtf8TextFollowTheCapitalsOfTheSet) {
    struct Case {
        std::string utf8, upper;
    };
    const Case cases[] = {
        {"F\u00eate Theme.mid", "F\u00caTE THEME.MID"},
        {"Crazy \u00e9t\u00e9.template", "CRAZY \u00c9T\u00c9.TEMPLATE"},
        {"\u00ff\u0161\u0153\u017e", "\u0178\u0160\u0152\u017d"},
        {"\u00e0\u00e6\u00e7\u00f0\u00f6\u00f8\u00fe",
         "\u00c0\u00c6\u00c7\u00d0\u00d6\u00d8\u00de"},
        {"\u00c9T\u00c9 \u0178", "\u00c9T\u00c9 \u0178"},  // capitals already
        // No capital in the set: sharp s, micro sign, f with hook, division sign.
        {"\u00df\u00b5\u0192\u00f7", "\u00df\u00b5\u0192\u00f7"},
        // Letters outside the set keep their case, whatever other sets do with them.
        {"\u03c9\u0101\u015f \u2603 \u20ac \U0001F600 x",
         "\u03c9\u0101\u015f \u2603 \u20ac \U0001F600 X"},
        // A name that is not UTF-8 keeps its bytes; its ASCII letters are capitals.
        {"caf\xE9 \xC3 \xE2\x82", "CAF\xE9 \xC3 \xE2\x82"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Windows1252::toUpperUtf8(c.utf8), c.upper);
    }
    // Over the whole set, the capitals of a title and of its UTF-8 text agree.
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(Windows1252::toUpperUtf8(Windows1252::toUtf8(all)),
              Windows1252::toUtf8(Windows1252::toUpper(all)));
}

// The order of the file lists: names compared with their ASCII letters as capitals, byte by
// byte otherwise, so a name that first differs at an accented letter (two bytes or more in
// UTF-8, the first from 0xC3 on) comes after every plain letter and sign.
TEST(Text, LessIgnoreCaseTakesCapitalsThenBytes) {
    struct Case {
        std::string before, after;
    };
    const Case cases[] = {
        {"f.map", "\u00e9t\u00e9.map"},              // "été" after "f"
        {"Zulu.map", "\u00e9t\u00e9.map"},           // and after "Z"
        {"e.map", "\u00e9t\u00e9.map"},              // "e" is not "é"
        {"\u00c9T\u00c9.map", "\u00e9t\u00e9.map"},  // accented capitals before their small letters
        {"\u00e9t\u00e9.map", "\u00ff.map"},
        {"a.map", "B.map"},  // capitals and small letters alike
        {"A.map", "b.map"},
        {"ab", "abc"},           // a name before its longer forms
        {"Zulu.map", "_x.map"},  // the signs between the capitals and the small
        {"_x.map", "{x.map"},    // letters sort as they stand beside the capitals
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before + " < " + c.after);
        EXPECT_TRUE(lessIgnoreCase(c.before, c.after));
        EXPECT_FALSE(lessIgnoreCase(c.after, c.before));
    }
    // Names that differ only in the case of their ASCII letters are alike.
    EXPECT_FALSE(lessIgnoreCase("HarborNt.MAP", "harbornt.map"));
    EXPECT_FALSE(lessIgnoreCase("harbornt.map", "HarborNt.MAP"));
}

TEST(SeededRandom, DrawsLieInTheUnitIntervalAndRepeatForTheSameSeed) {
    SeededRandom a, b;
    a.seed(3723.5);
    b.seed(3723.5);
    for (int i = 0; i < 10000; ++i) {
        const double r = a.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ASSERT_EQ(r, b.next());
    }
    b.seed(3723.25);
    a.seed(3723.5);
    EXPECT_NE(a.next(), b.next());
}

TEST(SystemClock, SecondsSinceMidnight) {
    SystemClock clock;
    const double s = clock.secondsSinceMidnight();
    EXPECT_GE(s, 0.0);
    EXPECT_LT(s, 86400.0);
}

TEST(ProcessEnvironment, UnsetVariablesReadAsEmpty) {
    ProcessEnvironment env;
    ::setenv("VANTREL_TEST_VAR", "C:/x", 1);
    EXPECT_EQ(env.get("VANTREL_TEST_VAR"), "C:/x");
    ::unsetenv("VANTREL_TEST_VAR");
    EXPECT_EQ(env.get("VANTREL_TEST_VAR"), "");
}

TEST(PosixProgramLauncher, StartsAProgramByPathWithoutAShell) {
    PosixProgramLauncher launcher;
    EXPECT_TRUE(launcher.start("/bin/true"));
    TempFolder temp;
    EXPECT_FALSE(launcher.start(temp.path() + "/missing; touch " + temp.path() + "/pwned"));
    EXPECT_FALSE(launcher.start(temp.path()));
}

}  // namespace
}  // namespace vt::test
