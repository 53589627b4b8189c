// draw_numbers.cpp -- which digit models a time calls, and where each one stands
#include "draw/numbers.h"
#include "model/models.h"
#include "tests/support/gl_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks drawTime, drawDigit and timeSplit through the GL calls they record, without looking at
// pixels. The fixture puts known list numbers into modelLists, so each recorded glCallList can be
// turned back into a character and a position. Tests compare these glyphs with a layout built from
// the expected text, or read the raw call sequence. A test that draws more than once resets the
// record before each drawing, since calls accumulate.
const GLuint DIGIT_LIST = 100; // number[d] is list 100 + d in these tests
const GLuint PERIOD_LIST = 200;

class Numbers : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Copied before the overwrite below, because modelLists is global and TearDown must put it
        // back for other tests.
        saved = modelLists;
        for (int d = 0; d < 10; d++)
            modelLists.number[d] = DIGIT_LIST + d;
        modelLists.period = PERIOD_LIST;
        glRecordReset();
    }
    void TearDown() override { modelLists = saved; }
    ModelLists saved;
};

struct Glyph {
    char shown;  // '0'-'9', '.', or '?' for a list 0
    double x, y; // where the list is called, in the caller's frame
};

// The glyphs a drawing called, in order.
std::vector<Glyph> calledGlyphs()
{
    std::vector<Glyph> out;
    for (const GlCall &c : glRecordNamed("glCallList")) {
        GLuint list = (GLuint)c.args[0];
        // List 0 is tested before the subtraction, which in unsigned arithmetic would wrap instead
        // of going negative.
        char shown = list == PERIOD_LIST ? '.' : list == 0 ? '?'
                                                           : (char)('0' + (list - DIGIT_LIST));
        out.push_back({shown, c.eye[0], c.eye[1]});
    }
    return out;
}

// The places of the layout: with a tens digit "12.34", without one "5.50";
// '_' marks a place where nothing is drawn.
std::vector<Glyph> expectedGlyphs(const std::string &shown)
{
    // Five characters select the tens layout. The point sits 0.8 after the units digit and the
    // last digit 1.2 after the tenths, so both layouts match from the units digit on, 1.2 apart.
    const double withTens[] = {0, 1.2, 2.0, 2.8, 4.0};
    const double withoutTens[] = {0, 0.8, 1.6, 2.8};
    const double *x = shown.size() == 5 ? withTens : withoutTens;
    std::vector<Glyph> out;
    for (size_t i = 0; i < shown.size(); i++)
        if (shown[i] != '_')
            out.push_back({shown[i], x[i], shown[i] == '.' ? -0.6 : 0.0});
    return out;
}

std::string describe(const std::vector<Glyph> &glyphs)
{
    std::string s;
    for (const Glyph &g : glyphs)
        s += std::string(1, g.shown) + "@(" + std::to_string(g.x) + "," + std::to_string(g.y) + ") ";
    return s;
}

} // namespace

TEST_F(Numbers, TimesShowTwoWholeDigitsAndCutHundredths)
{
    // Hundredths are cut from the stored float: 0.29f lies just below 0.29, so it gives 28, not
    // 29. Whole seconds keep two digits, so 123.45f shows 23.
    struct {
        float seconds;
        const char *shown;
    } cases[] = {
        {12.34f, "12.34"}, {10.0f, "10.00"}, {5.5f, "5.50"}, {0.29f, "0.28"}, {9.99f, "9.98"}, {123.45f, "23.44"}, {59.995f, "59.99"}, {0.0f, "0.00"}, {-1.5f, "_._0"}, // negative digits draw nothing; only the point and a 0 remain
    };
    for (const auto &c : cases) {
        glRecordReset();
        drawTime(c.seconds);
        // Records the origin drawTime leaves behind: the last digit's place, with the point's drop
        // of 0.6 undone.
        glVertex3f(0, 0, 0); // where the caller is left
        std::vector<Glyph> got = calledGlyphs(), want = expectedGlyphs(c.shown);
        // Stops the test on a size mismatch, as the loop indexes both vectors by got's size.
        ASSERT_EQ(got.size(), want.size()) << c.seconds << " s: " << describe(got);
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_EQ(got[i].shown, want[i].shown) << c.seconds << " s shows " << describe(got);
            EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << c.seconds << " s: glyph " << i << " out of line";
            EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << c.seconds << " s: glyph " << i;
        }
        double end = std::string(c.shown).size() == 5 ? 4.0 : 2.8;
        EXPECT_NEAR(glRecordCalls().back().eye[0], end, 1e-6) << c.seconds << " s";
        EXPECT_NEAR(glRecordCalls().back().eye[1], 0, 1e-6) << c.seconds << " s";
        EXPECT_EQ(glRecordMatrixDepth(), 0);
    }
}

TEST_F(Numbers, TimeSplitKeepsTheSignOfNegativeTimes)
{
    int whole = 0, hundredths = 0;
    // Both parts are cut towards zero and carry the sign; -123.25 also loses its hundreds, leaving
    // -23 and -25.
    timeSplit(-1.5f, &whole, &hundredths);
    EXPECT_EQ(whole, -1);
    EXPECT_EQ(hundredths, -50);
    timeSplit(-123.25f, &whole, &hundredths);
    EXPECT_EQ(whole, -23);
    EXPECT_EQ(hundredths, -25);
}

TEST_F(Numbers, DigitsKeepTheirOwnTransformAndThePointDoesNot)
{
    drawTime(12.34f);
    std::vector<std::string> names;
    for (const GlCall &c : glRecordCalls())
        names.push_back(c.name);
    for (size_t i = 0; i < names.size(); i++) {
        if (names[i] != "glCallList")
            continue;
        bool period = glRecordCalls()[i].args[0] == PERIOD_LIST;
        // The bounds checks guard the neighbours of a first or last call.
        bool wrapped = i > 0 && names[i - 1] == "glPushMatrix" && i + 1 < names.size() &&
                       names[i + 1] == "glPopMatrix";
        EXPECT_EQ(wrapped, !period) << "call " << i;
    }
}

TEST_F(Numbers, DrawDigitDrawsOnlyZeroToNine)
{
    // Out-of-range digits must record nothing, not even a push and pop.
    struct {
        int digit;
        std::vector<std::string> calls;
    } cases[] = {
        {4, {"glPushMatrix()", "glCallList(104)", "glPopMatrix()"}},
        {0, {"glPushMatrix()", "glCallList(100)", "glPopMatrix()"}},
        {9, {"glPushMatrix()", "glCallList(109)", "glPopMatrix()"}},
        {10, {}},
        {-1, {}},
    };
    for (const auto &c : cases) {
        glRecordReset();
        drawDigit(c.digit);
        EXPECT_EQ(glRecordTexts(), c.calls) << "digit " << c.digit;
    }
}

TEST_F(Numbers, AMissingDigitModelLeavesAGapAndTheRestKeepTheirPlaces)
{
    // The units digit of 12.34 loses its model; its list 0 is still called, so five glyphs are
    // expected, with '?' at 1.2.
    modelLists.number[2] = 0;
    drawTime(12.34f);
    std::vector<Glyph> got = calledGlyphs(), want = expectedGlyphs("1?.34");
    ASSERT_EQ(got.size(), want.size()) << describe(got);
    for (size_t i = 0; i < got.size(); i++) {
        EXPECT_EQ(got[i].shown, want[i].shown);
        EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << "a glyph moved into the missing digit's gap";
    }
}
