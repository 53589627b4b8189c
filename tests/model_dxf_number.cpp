// model_dxf_number.cpp -- numbers read without strtol/strtod give exactly what strtol/strtod give
#include "model/dxf.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// Reads one pair from the two lines "code\nvalue\n".
DxfResult readPair(const std::string &code, const std::string &value, DxfPair *pair)
{
    std::string text = code + "\n" + value + "\n";
    // The stream reads straight from text's buffer, so text has to stay alive and unchanged until
    // fclose.
    FILE *stream = fmemopen(&text[0], text.size(), "r");
    DxfResult result = dxfReadPair(pair, stream);
    fclose(stream);
    return result;
}

// The coordinate that strtod makes of the text, rounded to single precision.
float strtodReal(const std::string &text)
{
    // Rounds twice, first to double and then to float, which strtof would not do; the reader is
    // held to this result. Text after the number is ignored, so "1.5abc" gives 1.5.
    return (float)std::strtod(text.c_str(), nullptr);
}

// Equal bit for bit, so that -0 and 0 differ.
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(DxfNumbers, CoordinatesReadAsStrtodReadsThem)
{
    // The expected values come from strtod at run time. Among the long ones, 9007199254740993 is
    // 2^53 + 1, which a double cannot hold, so it shows whether digits are rounded as strtod
    // rounds them.
    const char *texts[] = {
        // clang-format off
        "0.0000", "-0.0000", "0.6000", "-0.2400", " 10.5", "\t+3.25\r", "7", "5.", ".5", "-.5",
        "123.456789", "-499.999999", "0.1", "0.3", "9007199254740993", "9007199254740992.5",
        "1234567890123456789", "12345678901234567890", "0.0000000000000000000001",
        "0.00000000000000000000001", "1.5e3", "1.5E-3", "0x1p3", "0X10", "inf", "-nan", ".", "-",
        "+-1", "1.5abc", "1.5 2", "2.5x", "\xa0" "1.5",
        // halfway between two singles: the tie goes to the even one, as from strtod's double
        "8388608.5", "-8388610.5", "16777217.0", "33554434.000", "4096.000244140625",
        // clang-format on
    };
    for (const char *text : texts) {
        DxfPair pair;
        ASSERT_EQ(readPair(" 10", text, &pair), DXF_OK) << "\"" << text << "\"";
        float expected = strtodReal(text);
        // NaNs may differ in their bits, so sameBits would be too strict for them.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(pair.value.real)) << "\"" << text << "\" is not NaN";
        else
            EXPECT_TRUE(sameBits(pair.value.real, expected))
                << "a model corner at \"" << text << "\" lands at " << pair.value.real << ", not at "
                << expected;
    }
}

// The texts fit in 32 bits, so the casts lose nothing; 2147483647 is the largest. Each is read
// twice, as a code line and as the value of integer group 70.
TEST(DxfNumbers, GroupCodesAndIntegersReadAsStrtolReadsThem)
{
    const char *texts[] = {"0", "  8", " 10", "-3", "+7", "-0", "999", "123456789", "1234567890",
                           // clang-format off
                           "2147483647", "000000000012", "12abc", "\xa0" "5", "+", "-", "abc"};
    // clang-format on
    for (const char *text : texts) {
        DxfPair pair;
        readPair(text, "1", &pair); // the code's kind decides the result, not its reading
        EXPECT_EQ(pair.code, (int32_t)std::strtol(text, nullptr, 10))
            << "group code \"" << text << "\" reads as another group";
        ASSERT_EQ(readPair("70", text, &pair), DXF_OK) << "\"" << text << "\"";
        EXPECT_EQ(pair.value.integer, (int32_t)std::strtol(text, nullptr, 10)) << "\"" << text << "\"";
    }
}

TEST(DxfNumbers, ManyRandomDecimalsMatchStrtod)
{
    // A fixed seed and plain remainders, rather than a library distribution, give the same texts
    // on each run and platform, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 200000; i++) {
        // Up to 11 digits before the point and 23 after it: more than a double can hold exactly,
        // and either side may be empty, as in ".5" or "7.".
        int whole = (int)(random() % 12), decimals = (int)(random() % 24);
        std::string text = random() % 2 ? "-" : "";
        for (int d = 0; d < whole; d++)
            text += (char)('0' + random() % 10);
        text += '.';
        for (int d = 0; d < decimals; d++)
            text += (char)('0' + random() % 10);
        if (whole + decimals == 0)
            continue;
        DxfPair pair;
        ASSERT_EQ(readPair("20", text, &pair), DXF_OK) << text;
        ASSERT_TRUE(sameBits(pair.value.real, strtodReal(text)))
            << "a model corner at " << text << " lands at " << pair.value.real << ", strtod says "
            << strtodReal(text);
    }
}

// In a comma locale strtod takes "1,5" as 1.5 but stops at the point in "0.25" and gives 0. The
// reader has to follow it in both.
TEST(DxfNumbers, ACommaDecimalLocaleReadsAsStrtodDoes)
{
    const char *commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"};
    bool set = false;
    // The short circuit stops at the first locale that can be set; a failed setlocale changes
    // nothing, so the skip below needs no restore.
    for (const char *name : commaLocales)
        set = set || std::setlocale(LC_NUMERIC, name) != nullptr;
    if (!set)
        GTEST_SKIP() << "no comma-decimal locale on this machine";
    for (const char *text : {"1,5", "0.25", "-2,75"}) {
        DxfPair pair;
        readPair("10", text, &pair);
        float expected = strtodReal(text);
        EXPECT_TRUE(sameBits(pair.value.real, expected))
            << "\"" << text << "\" reads as " << pair.value.real << ", strtod says " << expected;
    }
    // The locale belongs to the whole process and would reach later tests. The loop uses EXPECT,
    // not ASSERT, so that a mismatch still gets here.
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace
