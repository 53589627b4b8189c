// platform_console.cpp -- the console text reaches every console readable
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/dxf.h"
#include "platform/console.h"

namespace {

// Each byte is followed by a space, the last one too, so expected strings end in a space. The
// unsigned pointer matters: a signed char 0x90 would be widened and print as FFFFFF90, too long
// for the four bytes of b.
std::string hex(const char *bytes)
{
    std::string s;
    for (const unsigned char *p = (const unsigned char *)bytes; *p; p++) {
        char b[4];
        std::snprintf(b, sizeof b, "%02X ", *p);
        s += b;
    }
    return s;
}

// Spelling and case vary between systems, so several names lead to one encoding. Plain ASCII, an
// empty name and no name at all count as UTF-8; other sets go through iconv.
TEST(ConsoleEncoding, LocaleCharacterSetsChooseTheEncoding)
{
    struct Case {
        const char *codeset;
        ConsoleEncoding expected;
    } cases[] = {
        {"SHIFT_JIS", CONSOLE_SHIFT_JIS},
        {"Shift_JIS", CONSOLE_SHIFT_JIS},
        {"SJIS", CONSOLE_SHIFT_JIS},
        {"CP932", CONSOLE_SHIFT_JIS},
        {"WINDOWS-31J", CONSOLE_SHIFT_JIS},
        {"UTF-8", CONSOLE_UTF8},
        {"utf8", CONSOLE_UTF8},
        {"ANSI_X3.4-1968", CONSOLE_UTF8},
        {"", CONSOLE_UTF8},
        {nullptr, CONSOLE_UTF8},
        {"EUC-JP", CONSOLE_ICONV},
        {"ISO-8859-1", CONSOLE_ICONV},
    };
    for (const Case &c : cases)
        EXPECT_EQ(consoleEncodingFor(c.codeset), c.expected) << (c.codeset ? c.codeset : "(null)");
}

TEST(ConsoleEncoding, ShiftJisBytesAreCodePage932)
{
    struct Case {
        const char *utf8;
        const char *shiftJisHex;
    } cases[] = {
        {"- 説明 -\n", "2D 20 90 E0 96 BE 20 2D 0A "},
        // full-width parentheses and the middle dot
        {"（・）", "81 69 81 45 81 6A "},
        // arrows and the kanji for left, as the puzzle's key list uses them
        {"→↑↓左", "81 A8 81 AA 81 AB 8D B6 "},
        // 表 has a trail byte of 0x5C: still one character
        {"表示", "95 5C 8E A6 "},
    };
    for (const Case &c : cases) {
        char out[64];
        // ASSERT, because out holds nothing worth comparing after a failed conversion. Only the
        // iconv encoding is given a character set name in these tests.
        ASSERT_TRUE(consoleConvert(c.utf8, CONSOLE_SHIFT_JIS, nullptr, out, sizeof out)) << c.utf8;
        EXPECT_EQ(hex(out), c.shiftJisHex) << c.utf8;
    }
}

TEST(ConsoleEncoding, UnconvertibleTextAndShortBuffersFail)
{
    char out[64];
    EXPECT_FALSE(consoleConvert("説明", CONSOLE_ICONV, "ISO-8859-1", out, sizeof out))
        << "Japanese has no Latin-1 form: the console must fall back to UTF-8";
    EXPECT_TRUE(consoleConvert("ENTER", CONSOLE_ICONV, "ISO-8859-1", out, sizeof out));
    EXPECT_STREQ(out, "ENTER");
    // Four kanji take eight bytes in Shift_JIS plus the NUL, so four cannot hold them. Text that
    // needs no conversion is held to the same limit: ENTER needs six bytes, not three.
    EXPECT_FALSE(consoleConvert("説明説明", CONSOLE_SHIFT_JIS, nullptr, out, 4));
    EXPECT_FALSE(consoleConvert("ENTER", CONSOLE_UTF8, nullptr, out, 3));
    EXPECT_FALSE(consoleConvert("x", CONSOLE_ICONV, "NO-SUCH-CHARSET", out, sizeof out));
}

// The lines are written under the user's locale, but only its character type:
// a comma-decimal locale must not change how model coordinates are read.
TEST(ConsoleLocale, ModelNumbersKeepTheirDecimalPointUnderACommaLocale)
{
    const char *commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"};
    const char *chosen = nullptr;
    // setlocale returns null for a locale that is not installed, so trying each name is the way to
    // find one.
    for (const char *name : commaLocales)
        if (std::setlocale(LC_NUMERIC, name)) {
            chosen = name;
            break;
        }
    // Undoes the probe, so that a comma found later can only come from consoleWriteLines.
    std::setlocale(LC_NUMERIC, "C");
    if (!chosen)
        GTEST_SKIP() << "no comma-decimal locale is generated on this machine";

    // LC_ALL overrides every category, so the environment now asks for the decimal comma as well
    // as for UTF-8.
    setenv("LC_ALL", chosen, 1);
    const char *lines[] = {"- 説明 -\n"};
    testing::internal::CaptureStdout();
    consoleWriteLines(lines, 1);
    std::string printed = testing::internal::GetCapturedStdout();
    unsetenv("LC_ALL");

    EXPECT_EQ(printed, "- 説明 -\n") << "a UTF-8 locale prints the line as stored";
    // This would be a comma if the writer had adopted the whole locale instead of its character
    // type.
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");

    char text[] = " 10\n1.5\n";
    FILE *f = fmemopen(text, std::strlen(text), "r");
    ASSERT_NE(f, nullptr);
    DxfPair pair = {};
    EXPECT_EQ(dxfReadPair(&pair, f), DXF_OK);
    EXPECT_EQ(pair.value.real, 1.5f) << "a coordinate of 1.5 would be read as 1 and the models would break";
    std::fclose(f);
    // Puts the character type back for the tests that run after this one in the same process.
    std::setlocale(LC_CTYPE, "C");
}

} // namespace
