// model_dxf_pair.cpp -- reading group pairs: kinds, trims, conversions, range rules, line splits
#include "model/dxf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A read-only stream over a copy of the text; bytes after a NUL stay readable.
struct TextStream {
    // The stream reads from this buffer, so it has to outlive the stream: the destructor's body
    // closes the stream before the members go. A copied TextStream would close the same FILE
    // twice, so use each one in place.
    std::string bytes;
    FILE *stream;
    explicit TextStream(const std::string &text) : bytes(text)
    {
        stream = fmemopen(&bytes[0], bytes.size(), "r");
    }
    ~TextStream() { fclose(stream); }
};

// A pair already holding something, so that "keeps what it held" shows.
DxfPair heldPair()
{
    // The rows of pairCases that expect 4321, or kind DXF_INTEGER beside a code that is no integer
    // group, rely on these values; change them together.
    DxfPair pair;
    pair.code = -7;
    pair.kind = DXF_INTEGER;
    pair.value.integer = 4321;
    return pair;
}

// Reals compare bit for bit apart from NaN, which equals any NaN.
bool sameReal(float a, float b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // == takes -0 and 0 as equal, so the sign is compared separately.
    return a == b && std::signbit(a) == std::signbit(b);
}

struct PairCase {
    const char *what;
    // A std::string rather than a pointer, so that a row can hold a NUL by giving its length.
    std::string text;
    DxfResult result;
    int32_t code;
    DxfKind kind;
    const char *string; // expected text of a string value
    // Also checked for comments, groups of no kind and reads that stop early, where 4321 shows
    // that the held value was left alone.
    int32_t integer;    // expected value of an integer (or held) value
    float real;         // expected value of a real value
};

const float INF = HUGE_VALF;

// The range rows tell two limits apart. 1e999 overflows a double and is malformed, while 1e39 fits
// a double and only becomes inf when narrowed, so it reads as DXF_OK. Codes are stored even when
// the read then fails: "10" with no value line ends the read with code 10, but kind and value stay
// as held. A group of no kind, such as 100, does set the kind and keeps just the value.
const PairCase pairCases[] = {
    {"group 0 entity name", "0\nSECTION\n", DXF_OK, 0, DXF_STRING, "SECTION", 0, 0},
    {"string trimmed of spaces, tabs and CR LF", "  8 \r\n \t layer one \t\r\n", DXF_OK, 8, DXF_STRING, "layer one", 0, 0},
    {"string of white space only is empty", "9\n \t\r\n", DXF_OK, 9, DXF_STRING, "", 0, 0},
    {"bytes above 127 are not trimmed", "1\n\xa0text\xa0\n", DXF_OK, 1, DXF_STRING, "\xa0text\xa0", 0, 0},
    {"string on the last line without a line end", "1\nlast", DXF_OK, 1, DXF_STRING, "last", 0, 0},
    {"NUL ends the string's text", std::string("2\nSEC\0TION\n", 11), DXF_OK, 2, DXF_STRING, "SEC", 0, 0},
    {"EOF under group 0 ends the read", "0\nEOF\n", DXF_END, 0, DXF_STRING, "EOF", 0, 0},
    {"EOF under a layer group ends the read", "8\n  EOF\r\n", DXF_END, 8, DXF_STRING, "EOF", 0, 0},
    {"EOF compares exactly", "0\nEOFS\n", DXF_OK, 0, DXF_STRING, "EOFS", 0, 0},
    {"lower-case eof is a plain string", "0\neof\n", DXF_OK, 0, DXF_STRING, "eof", 0, 0},
    {"code line without digits reads as group 0", "abc\nENDSEC\n", DXF_OK, 0, DXF_STRING, "ENDSEC", 0, 0},
    {"empty code line reads as group 0", "\nENDSEC\n", DXF_OK, 0, DXF_STRING, "ENDSEC", 0, 0},
    {"code conversion stops at the first non-digit", "+10abc\n2.5\n", DXF_OK, 10, DXF_REAL, nullptr, 0, 2.5f},
    {"real rounded to single precision", "10\n0.1\n", DXF_OK, 10, DXF_REAL, nullptr, 0, 0.1f},
    {"real with exponent and CR", "33\n -1.25e2\r\n", DXF_OK, 33, DXF_REAL, nullptr, 0, -125.0f},
    {"real of group 59", "59\n7\n", DXF_OK, 59, DXF_REAL, nullptr, 0, 7.0f},
    {"real of group 210", "210\n1\n", DXF_OK, 210, DXF_REAL, nullptr, 0, 1.0f},
    {"real without digits is 0", "20\nabc\n", DXF_OK, 20, DXF_REAL, nullptr, 0, 0.0f},
    {"real NaN", "20\nNaN\n", DXF_OK, 20, DXF_REAL, nullptr, 0, NAN},
    {"real -nan", "20\n-nan\n", DXF_OK, 20, DXF_REAL, nullptr, 0, -NAN},
    {"real beyond double range is a range error, stored as inf", "20\n1e999\n", DXF_MALFORMED, 20, DXF_REAL, nullptr, 0, INF},
    {"negative real beyond double range", "30\n-1e999\n", DXF_MALFORMED, 30, DXF_REAL, nullptr, 0, -INF},
    {"real underflow is a range error", "30\n1e-999\n", DXF_MALFORMED, 30, DXF_REAL, nullptr, 0, 0.0f},
    {"real beyond float range rounds to inf", "10\n1e39\n", DXF_OK, 10, DXF_REAL, nullptr, 0, INF},
    {"negative real beyond float range rounds to -inf", "10\n-1e39\n", DXF_OK, 10, DXF_REAL, nullptr, 0, -INF},
    {"real just above FLT_MAX rounds down to it", "10\n3.4028235e38\n", DXF_OK, 10, DXF_REAL, nullptr, 0, FLT_MAX},
    {"real halfway past FLT_MAX rounds to inf", "10\n340282356779733661637539395458142568448\n", DXF_OK, 10, DXF_REAL, nullptr, 0, INF},
    {"integer", "70\n  42\n", DXF_OK, 70, DXF_INTEGER, nullptr, 42, 0},
    {"integer of group 60", "60\n-3\n", DXF_OK, 60, DXF_INTEGER, nullptr, -3, 0},
    {"largest integer", "79\n2147483647\n", DXF_OK, 79, DXF_INTEGER, nullptr, INT32_MAX, 0},
    {"integer above 32 bits clamps", "70\n2147483648\n", DXF_MALFORMED, 70, DXF_INTEGER, nullptr, INT32_MAX, 0},
    {"integer below 32 bits clamps", "70\n-99999999999\n", DXF_MALFORMED, 70, DXF_INTEGER, nullptr, INT32_MIN, 0},
    {"integer beyond 64 bits clamps", "70\n99999999999999999999999\n", DXF_MALFORMED, 70, DXF_INTEGER, nullptr, INT32_MAX, 0},
    {"comment keeps the held value", "999\nmade by hand\n", DXF_OK, 999, DXF_COMMENT, nullptr, 4321, 0},
    {"other group keeps the held value", "100\nAcDbEntity\n", DXF_MALFORMED, 100, DXF_OTHER, nullptr, 4321, 0},
    {"negative group is of no kind", "-1\nx\n", DXF_MALFORMED, -1, DXF_OTHER, nullptr, 4321, 0},
    {"group 240 is of no kind", "240\nx\n", DXF_MALFORMED, 240, DXF_OTHER, nullptr, 4321, 0},
    {"code above 32 bits clamps, pair kept", "99999999999\n0.5\n", DXF_MALFORMED, INT32_MAX, DXF_INTEGER, nullptr, 4321, 0},
    {"code below 32 bits clamps, pair kept", "-2147483649\nx\n", DXF_MALFORMED, INT32_MIN, DXF_INTEGER, nullptr, 4321, 0},
    {"code out of range at end of file", "99999999999\n", DXF_MALFORMED, INT32_MAX, DXF_INTEGER, nullptr, 4321, 0},
    {"end of file before the value line", "10\n", DXF_END, 10, DXF_INTEGER, nullptr, 4321, 0},
};

TEST(DxfReadPair, readsEachKindAndRangeRuleFromOnePair)
{
    for (const PairCase &c : pairCases) {
        SCOPED_TRACE(c.what);
        TextStream in(c.text);
        // Held values are set anew for each row, so nothing carries over from the row before.
        DxfPair pair = heldPair();
        EXPECT_EQ(dxfReadPair(&pair, in.stream), c.result);
        EXPECT_EQ(pair.code, c.code);
        EXPECT_EQ(pair.kind, c.kind);
        // The expected kind picks the one value member to compare; for the other kinds the row's
        // string is null.
        if (c.kind == DXF_STRING)
            EXPECT_STREQ(pair.value.string, c.string);
        else if (c.kind == DXF_REAL)
            EXPECT_TRUE(sameReal(pair.value.real, c.real)) << pair.value.real << " != " << c.real;
        else
            EXPECT_EQ(pair.value.integer, c.integer);
    }
}

// With no code line to read, the read ends and the pair's kind stays as it was.
TEST(DxfReadPair, emptyFileEndsTheRead)
{
    TextStream in("");
    DxfPair pair = heldPair();
    EXPECT_EQ(dxfReadPair(&pair, in.stream), DXF_END);
    EXPECT_EQ(pair.kind, DXF_INTEGER);
}

// The value line has to be consumed along with the bad code. Left in the stream, "ENTITIES" would
// be read as the next code line, giving group 0 with the value "0", and later pairs would be out
// of step.
TEST(DxfReadPair, outOfRangeCodeDiscardsItsValueLineAndReadsOn)
{
    TextStream in("8\nlayer\n99999999999\nENTITIES\n0\nLINE\n");
    // One pair serves all three reads on purpose: the second has to show the kind that the first
    // left in it.
    DxfPair pair = heldPair();
    ASSERT_EQ(dxfReadPair(&pair, in.stream), DXF_OK);
    EXPECT_EQ(dxfReadPair(&pair, in.stream), DXF_MALFORMED);
    EXPECT_EQ(pair.code, INT32_MAX);
    EXPECT_EQ(pair.kind, DXF_STRING) << "the earlier pair's kind is kept";
    // The kept view now shows the discarded line as it was read.
    EXPECT_STREQ(pair.value.string, "ENTITIES\n");
    ASSERT_EQ(dxfReadPair(&pair, in.stream), DXF_OK);
    EXPECT_EQ(pair.code, 0);
    EXPECT_STREQ(pair.value.string, "LINE");
}

// The codes and values of every pair in the text, until the read ends.
std::vector<std::string> readAllPairs(const std::string &text)
{
    TextStream in(text);
    std::vector<std::string> out;
    DxfPair pair = heldPair();
    // Malformed pairs are listed too, but the one that ends the read is not, so an EOF value does
    // not appear. Each string is copied at once because a later read reuses the text it points to.
    // The guard stops a reader that never reaches the end after 100 pairs.
    for (int guard = 0; guard < 100 && dxfReadPair(&pair, in.stream) != DXF_END; guard++)
        out.push_back(std::to_string(pair.code) + ":" +
                      (pair.kind == DXF_STRING ? pair.value.string : "-"));
    return out;
}

// The longest line that stays whole: 1022 characters and the line feed make 1023, the most one
// read takes.
TEST(DxfReadPair, lineOf1022CharactersAndItsLineFeedIsOneLine)
{
    std::string name(1022, 'n');
    std::vector<std::string> expected = {"8:" + name, "0:LINE"};
    EXPECT_EQ(readAllPairs("8\n" + name + "\n0\nLINE\n"), expected);
}

TEST(DxfReadPair, longerLineIsSplitAndShiftsThePairing)
{
    // 1023 characters fill the buffer; the line feed left over is read as an
    // empty code line (group 0), and every later line moves by one.
    std::string name(1023, 'n');
    // The left-over line feed is a code line of group 0 and takes "0" as its value; then "LINE",
    // having no digits, is group 0 as well and takes "EOFX". A plain EOF there would end the read
    // and be missing from the list.
    std::vector<std::string> expected = {"8:" + name, "0:0", "0:EOFX"};
    EXPECT_EQ(readAllPairs("8\n" + name + "\n0\nLINE\nEOFX\n"), expected);

    std::string twoAndABit(2500, 'w');
    // 2500 characters are read as 1023, 1023 and 454. The first piece is the value of group 1, the
    // second is taken as a code line without digits, hence group 0, and the last 454 are its
    // value.
    expected = {"1:" + twoAndABit.substr(0, 1023), "0:" + twoAndABit.substr(2046)};
    EXPECT_EQ(readAllPairs("1\n" + twoAndABit + "\n"), expected);
}

TEST(DxfReadPair, lineHoldingANulStillAdvancesTheRead)
{
    // The length is given because a string built from the pointer alone would stop at the NUL.
    // What follows the NUL on that line, "TION", has to be skipped, or it would be taken for the
    // next code line.
    std::string text("0\nSEC\0TION\n0\nENDSEC\n", 21);
    std::vector<std::string> expected = {"0:SEC", "0:ENDSEC"};
    EXPECT_EQ(readAllPairs(text), expected);
}

// Both ends belong to the range.
struct KindCase {
    int32_t first, last;
    DxfKind kind;
};

TEST(DxfGroupKind, classifiesEveryRangeOfGroupCodes)
{
    // Each row starts one above the end of the row before, so together they cover all 32-bit codes
    // without a gap. A new kind means splitting a row, not adding one that overlaps.
    const KindCase cases[] = {
        {INT32_MIN, -1, DXF_OTHER},
        {0, 9, DXF_STRING},
        {10, 59, DXF_REAL},
        {60, 79, DXF_INTEGER},
        {80, 209, DXF_OTHER},
        {210, 239, DXF_REAL},
        {240, 998, DXF_OTHER},
        {999, 999, DXF_COMMENT},
        {1000, INT32_MAX, DXF_OTHER},
    };
    // Only the two ends of each range are tried, which is where a limit off by one shows: 59 has
    // to be real and 60 an integer.
    for (const KindCase &c : cases) {
        EXPECT_EQ(dxfGroupKind(c.first), c.kind) << "group " << c.first;
        EXPECT_EQ(dxfGroupKind(c.last), c.kind) << "group " << c.last;
    }
}

} // namespace
