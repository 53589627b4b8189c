// sprint_display.cpp -- the sprint's frame: captions by phase, the sliding track, the runner
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "draw/figure.h"
#include "draw/scene.h"
#include "model/models.h"
#include "sprint/display.h"
#include "sprint/game.h"
#include "sprint/rules.h"
#include "tests/support/fake_clock.h"
#include "tests/support/gl_record.h"

namespace {

// Distinct list names, so a frame's glCallList calls tell which model is drawn.
enum {
    // The values follow the order of the model catalogue, because loadTestLists gives slot i the
    // value 201 + i: slot 8 becomes 209 (LIST_PUSHENTER) and slots 9 to 18 the digits 210 to 219.
    // A model inserted in the catalogue must be inserted at the same place here and in the word
    // table of listName.
    LIST_PUDWIG = 201,
    LIST_M100,
    LIST_LINE1,
    LIST_START,
    LIST_FINISH,
    LIST_CLEAR,
    LIST_STAGE,
    LIST_TIME,
    LIST_PUSHENTER,
    LIST_DIGIT0 = 210,
    LIST_PERIOD = 220,
};

// Fills the catalogue with invented numbers, so a frame needs no model files and the argument of
// glCallList tells the model.
void loadTestLists(void)
{
    for (int i = 0; i < MODEL_COUNT; i++)
        *modelSlot(i) = LIST_PUDWIG + i;
}

// The name a player would read for a list: a word, a digit or the point.
std::string listName(double list)
{
    static const char *const words[] = {"pudwig", "m100", "line1", "start", "finish",
                                        "clear", "stage", "time", "pushenter"};
    int n = (int)list;
    if (n >= LIST_PUDWIG && n <= LIST_PUSHENTER)
        return words[n - LIST_PUDWIG];
    if (n >= LIST_DIGIT0 && n < LIST_DIGIT0 + 10)
        return std::string(1, (char)('0' + n - LIST_DIGIT0));
    if (n == LIST_PERIOD)
        return ".";
    return "list" + std::to_string(n);
}

// Names the colour of a recorded glMaterialfv call. Its first two arguments are the face and the
// parameter, so red, green and blue are args 2 to 4; alpha is not compared. The match is exact,
// and a colour outside the caption palette reads "?", which fails the caption comparison.
std::string colourName(const GlCall &c)
{
    const struct {
        const char *name;
        const float *rgba;
    } colours[] = {{"red", CaptionColours.red}, {"green", CaptionColours.green}, {"blue", CaptionColours.blue}, {"grey", CaptionColours.grey}};
    for (const auto &k : colours)
        if (c.args[2] == k.rgba[0] && c.args[3] == k.rgba[1] && c.args[4] == k.rgba[2])
            return k.name;
    return "?";
}

// Matches on a prefix: arguments after the given ones are ignored, so {GL_FRONT, GL_EMISSION}
// finds an emission call of any colour. A call with fewer arguments than asked for does not match.
// Values compare exactly, which suits constants a float holds exactly, such as 0.5 and -1.5.
bool isCall(const GlCall &c, const char *name, std::vector<double> args = {})
{
    if (c.name != name)
        return false;
    for (size_t i = 0; i < args.size(); i++)
        if (i >= c.args.size() || c.args[i] != args[i])
            return false;
    return true;
}

// The frame's captions as a player reads them, one bracket per caption block:
// "*" when the block sets the lettering's shininess, then colour:model, with
// digits and the point of one number run together ("[*red:time red:1.50]").
// Also checks that each block saves and restores the matrix and the lighting
// attributes around everything it sets.
std::string captionsOf(const std::vector<GlCall> &calls)
{
    std::string out, colour = "none";
    // lastWasNumber joins the glyphs of one number: 1, the point, 5 and 0 come as four glCallList
    // calls and are written as red:1.50, not as four entries.
    bool inBlock = false, lastWasNumber = false;
    for (size_t k = 0; k < calls.size(); k++) {
        const GlCall &c = calls[k];
        if (c.name == "glPushAttrib") {
            EXPECT_FALSE(inBlock) << "caption blocks nest";
            EXPECT_EQ(c.args[0], (double)GL_LIGHTING_BIT);
            EXPECT_TRUE(k > 0 && calls[k - 1].name == "glPushMatrix") << "a caption does not save its matrix";
            inBlock = true;
            colour = "none";
            lastWasNumber = false;
            out += out.empty() ? "[" : " [";
            if (k + 1 < calls.size() && isCall(calls[k + 1], "glMaterialf", {GL_FRONT, GL_SHININESS, 128}))
                out += "*";
        } else if (c.name == "glPopAttrib") {
            EXPECT_TRUE(inBlock);
            EXPECT_TRUE(k + 1 < calls.size() && calls[k + 1].name == "glPopMatrix")
                << "a caption does not restore its matrix right after its attributes";
            inBlock = false;
            out += "]";
        } else if (isCall(c, "glMaterialfv", {GL_FRONT, GL_EMISSION})) {
            EXPECT_TRUE(inBlock) << "an emission outside a caption block would light the track";
            colour = colourName(c);
        } else if (c.name == "glCallList") {
            EXPECT_TRUE(inBlock) << "a model drawn outside a caption block";
            std::string name = listName(c.args[0]);
            bool number = name.size() == 1;
            if (number && lastWasNumber)
                out += name;
            else
                out += (out.back() == '[' || out.back() == '*' ? "" : " ") + colour + ":" + name;
            lastWasNumber = number;
        }
    }
    EXPECT_FALSE(inBlock) << "a caption block is left open";
    return out;
}

// Sets the phase flags and the times and leaves speed, distance, hip bob, swing directions and
// last key as they were, so a test can set those once and then step through the phases.
void setRace(int started, int running, int finished, float now, float countdownStart = 0.0f,
             float runStart = 0.0f, float finishTime = 0.0f)
{
    race.started = started;
    race.running = running;
    race.finished = finished;
    race.now = now;
    race.countdownStart = countdownStart;
    race.runStart = runStart;
    race.finishTime = finishTime;
}

// One frame, drawn on a fresh recording; the frame's calls are returned.
const std::vector<GlCall> &drawFrame(void)
{
    // The reset drops the calls of earlier frames. The result refers to the live recording, so a
    // caller that compares two frames must copy the first.
    glRecordReset();
    raceDisplay();
    return glRecordCalls();
}

class SprintDisplay : public ::testing::Test {
  protected:
    void SetUp() override
    {
        race = {0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 1, 1, 0.0f, 0.0f, 0.0f, 0.0f};
        figurePose = FigurePose();
        cameraInit({15.0f, 0.0f, -15.0f, 0.0f});
        loadTestLists();
        fakeClockSet(0.0f);
    }
    // The list numbers are invented and the catalogue is global, so they are cleared before a test
    // of another fixture could draw them.
    void TearDown() override { modelLists = ModelLists(); }
};

struct CaptionCase {
    const char *what;
    int started, running, finished;
    float now, countdownStart, runStart, finishTime;
    const char *captions;
};

const CaptionCase CAPTION_CASES[] = {
    {"title before the first tick", 0, 0, 0, 0.0f, 0, 0, 0, "[*blue:pudwig red:m100]"},
    {"title, prompt hidden at 0.5 s", 0, 0, 0, 0.5f, 0, 0, 0, "[*blue:pudwig red:m100]"},
    {"title, prompt shown at 1.0 s", 0, 0, 0, 1.0f, 0, 0, 0, "[*blue:pudwig red:m100 grey:pushenter]"},
    {"title, prompt shown at 1.99 s", 0, 0, 0, 1.99f, 0, 0, 0, "[*blue:pudwig red:m100 grey:pushenter]"},
    {"title, prompt hidden at 2.0 s", 0, 0, 0, 2.0f, 0, 0, 0, "[*blue:pudwig red:m100]"},
    {"title, prompt hidden at 2.99 s", 0, 0, 0, 2.99f, 0, 0, 0, "[*blue:pudwig red:m100]"},
    {"title, prompt shown at 3.5 s", 0, 0, 0, 3.5f, 0, 0, 0, "[*blue:pudwig red:m100 grey:pushenter]"},
    {"count-down, a tick older than ENTER", 1, 0, 0, 9.99f, 10, 0, 0, ""},
    {"count-down, first second", 1, 0, 0, 10.99f, 10, 0, 0, ""},
    {"count-down 3 at 1 s", 1, 0, 0, 11.0f, 10, 0, 0, "[*green:3]"},
    {"count-down 2", 1, 0, 0, 12.5f, 10, 0, 0, "[*green:2]"},
    {"count-down 1", 1, 0, 0, 13.99f, 10, 0, 0, "[*green:1]"},
    {"count-down 0 at exactly 4 s", 1, 0, 0, 14.0f, 10, 0, 0, "[*green:0]"},
    {"start caption at the start", 1, 1, 0, 20.0f, 10, 20, 0, "[*grey:start]"},
    {"start caption up to 1 s", 1, 1, 0, 21.0f, 10, 20, 0, "[*grey:start]"},
    {"running time from 1.01 s", 1, 1, 0, 21.01f, 10, 20, 0, "[*red:time red:1.01]"},
    {"running time with two whole digits", 1, 1, 0, 83.25f, 10, 20, 0, "[*red:time red:63.25]"},
    {"finish caption at the finish", 1, 1, 1, 30.0f, 10, 20, 30, "[*grey:finish]"},
    {"finish caption up to 1 s", 1, 1, 1, 31.0f, 10, 20, 30, "[*grey:finish]"},
    {"result without prompt after 1 s", 1, 1, 1, 31.01f, 10, 20, 30, "[*red:10.00]"},
    {"result without prompt in an odd second before 2 s", 1, 1, 1, 31.99f, 10, 20, 30, "[*red:10.00]"},
    {"result without prompt in an even second", 1, 1, 1, 32.5f, 10, 20, 30, "[*red:10.00]"},
    {"result and prompt in an odd second", 1, 1, 1, 33.0f, 10, 20, 30, "[*red:10.00] [grey:pushenter]"},
    {"prompt hidden again", 1, 1, 1, 34.5f, 10, 20, 30, "[*red:10.00]"},
    {"prompt waits for 2 s even in an odd second", 1, 1, 1, 31.5f, 10, 20, 29.5f, "[*red:9.50]"},
    {"prompt from just after 2 s", 1, 1, 1, 31.51f, 10, 20, 29.5f, "[*red:9.50] [grey:pushenter]"},
    {"a result of 100 s or more shows its last two digits", 1, 1, 1, 108.0f, 0, 0, 105.5f, "[*red:5.50]"},
};

TEST_F(SprintDisplay, EachPhaseShowsItsCaptionsInTheirColoursAndBlinks)
{
    for (const CaptionCase &c : CAPTION_CASES) {
        setRace(c.started, c.running, c.finished, c.now, c.countdownStart, c.runStart, c.finishTime);
        EXPECT_EQ(captionsOf(drawFrame()), c.captions) << c.what;
    }
}

TEST_F(SprintDisplay, EveryFrameLeavesTheGameStateAndTheGlAsItFoundThem)
{
    // Values that differ from a fresh race, so that a frame which reset them would be noticed;
    // with the zeros of SetUp a reset would go unseen.
    race.speed = 0.5f;
    race.runDistance = 42.0f;
    race.hipBob = 0.3f;
    figurePose = {10, 60, 45, 90, -45, 90, 26, 30.3f, -26, 14.7f};
    for (const CaptionCase &c : CAPTION_CASES) {
        setRace(c.started, c.running, c.finished, c.now, c.countdownStart, c.runStart, c.finishTime);
        const RaceState raceBefore = race;
        const FigurePose poseBefore = figurePose;
        const CameraOrbit cameraBefore = cameraOrbit;
        const std::vector<GlCall> &calls = drawFrame();
        EXPECT_EQ(std::memcmp(&race, &raceBefore, sizeof race), 0) << c.what << ": drawing changed the race";
        EXPECT_EQ(std::memcmp(&figurePose, &poseBefore, sizeof figurePose), 0) << c.what;
        EXPECT_EQ(std::memcmp(&cameraOrbit, &cameraBefore, sizeof cameraOrbit), 0) << c.what;
        EXPECT_EQ(glRecordMatrixDepth(), 0) << c.what << ": the scene would drift frame by frame";
        EXPECT_EQ(glRecordAttribDepth(), 0) << c.what;
        EXPECT_FALSE(glRecordIsEnabled(GL_LIGHTING)) << c.what;
        EXPECT_FALSE(glRecordIsEnabled(GL_DEPTH_TEST)) << c.what;
        // A solid selects its diffuse material as it is drawn, so the last selection tells which
        // solid came last: it must be slot 0, the runner.
        const GlCall *lastDiffuse = nullptr;
        for (const GlCall &k : calls)
            if (isCall(k, "glMaterialfv", {GL_FRONT_AND_BACK, GL_DIFFUSE}))
                lastDiffuse = &k;
        ASSERT_NE(lastDiffuse, nullptr);
        EXPECT_EQ(lastDiffuse->args[2], MaterialPalette[0].diffuse[0]) << c.what << ": not the runner's material last";
    }
}

TEST_F(SprintDisplay, TheFrameReadsTheTickClockNeverTheGameClock)
{
    setRace(0, 0, 0, 1.5f);
    fakeClockSet(2.5f);
    EXPECT_EQ(captionsOf(drawFrame()), "[*blue:pudwig red:m100 grey:pushenter]");
    setRace(0, 0, 0, 2.5f);
    fakeClockSet(1.5f);
    EXPECT_EQ(captionsOf(drawFrame()), "[*blue:pudwig red:m100]");
}

// Builds an expected line with GlCall's own formatter, so it is spelled like the recorded one and
// a change of number format breaks no test.
std::string text(const char *name, std::initializer_list<double> args = {})
{
    GlCall c;
    c.name = name;
    c.args = args;
    return c.text();
}

TEST_F(SprintDisplay, AFrameClearsLightsDrawsCaptionsThenTheWorldAndSwaps)
{
    setRace(1, 1, 0, 20.5f, 10, 20);
    drawFrame();
    const std::vector<std::string> texts = glRecordTexts();
    // The light is placed inside its own push, before the camera, so it stays fixed to the eye, at
    // (0, 2, -5) + (0, 8, -3) = (0, 10, -8). The caption follows while the matrix is still the
    // eye's. Only then come the camera, the turn of -30 and the world offset, which last until the
    // final glPopMatrix. A caption drawn after the camera would tilt and turn with the track.
    const std::vector<std::string> opening = {
        text("glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}),
        text("glEnable", {GL_DEPTH_TEST}),
        text("glEnable", {GL_LIGHTING}),
        text("glPushMatrix"),
        text("glPushMatrix"),
        text("glTranslatef", {0, 2, -5}),
        text("glLightfv", {GL_LIGHT0, GL_POSITION, 0, 8, -3, 1}),
        text("glPopMatrix"),
        text("glNormal3f", {0, 0, 1}),
        text("glPushMatrix"), // the start caption
        text("glPushAttrib", {GL_LIGHTING_BIT}),
        text("glMaterialf", {GL_FRONT, GL_SHININESS, 128}),
        text("glTranslatef", {-0.5, 1.5, -12}),
        text("glMaterialfv", {GL_FRONT, GL_EMISSION, CaptionColours.grey[0], CaptionColours.grey[1],
                              CaptionColours.grey[2], CaptionColours.grey[3]}),
        text("glCallList", {LIST_START}),
        text("glPopAttrib"),
        text("glPopMatrix"),
        text("glTranslatef", {0, 0, -15}), // the camera
        text("glRotatef", {0, 0, 0, 1}),
        text("glRotatef", {15, 1, 0, 0}),
        text("glRotatef", {0, 0, 1, 0}),
        text("glRotatef", {-30, 0, 1, 0}),
        text("glTranslatef", {0.5, -1.5, 0}),
    };
    const std::vector<std::string> closing = {
        text("glPopMatrix"),
        text("glDisable", {GL_LIGHTING}),
        text("glDisable", {GL_DEPTH_TEST}),
        text("glFlush"),
        text("glutSwapBuffers"),
    };
    ASSERT_GT(texts.size(), opening.size() + closing.size());
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + opening.size()), opening);
    EXPECT_EQ(std::vector<std::string>(texts.end() - closing.size(), texts.end()), closing);
}

TEST_F(SprintDisplay, CaptionsAreLitFacingTheEyeWhateverTheRunnerDrewLast)
{
    // The lettering has no normals; the runner's last one, under the running
    // time's 0.25 scale, would light it into a white blot.
    for (const CaptionCase &c : CAPTION_CASES) {
        setRace(c.started, c.running, c.finished, c.now, c.countdownStart, c.runStart, c.finishTime);
        // Starts anew for each frame, so a normal left from the previous frame does not count: the
        // frame has to set its own before its first list.
        const char *normal = "none";
        for (const GlCall &k : drawFrame()) {
            if (k.name == "glNormal3f")
                normal = k.args == std::vector<double>{0, 0, 1} ? "facing the eye" : "another";
            if (k.name == "glCallList") {
                EXPECT_STREQ(normal, "facing the eye") << c.what << ": " << listName(k.args[0]);
            }
        }
    }
}

struct PlaceCase {
    const char *what;
    int started, running, finished;
    float now, countdownStart, runStart, finishTime;
    int list;       // the first call of this list is checked
    double x, y, z; // where its origin stands in eye space
    double scale;   // its x scale
};

TEST_F(SprintDisplay, CaptionsStandAtTheirPlacesTwelveUnitsAhead)
{
    // A result below 10 has one digit less and moves 0.6 to the right: 14.99 - 5 = 9.99 starts at
    // -2 + 0.6 = -1.4. The move depends on the value, not on the digits drawn: 105.5 also starts
    // with its units digit, the 5, yet stays at -2.
    const PlaceCase cases[] = {
        {"title", 0, 0, 0, 1.5f, 0, 0, 0, LIST_PUDWIG, 0.1, 1.5, -12, 1},
        {"100M below the title", 0, 0, 0, 1.5f, 0, 0, 0, LIST_M100, -1.6, 0, -12.1, 1},
        {"prompt below 100M", 0, 0, 0, 1.5f, 0, 0, 0, LIST_PUSHENTER, -0.1, -1.5, -12.1, 1},
        {"count-down digit", 1, 0, 0, 12.5f, 10, 0, 0, LIST_DIGIT0 + 2, 0.1, 1.5, -12, 1.5},
        {"start", 1, 1, 0, 20.5f, 10, 20, 0, LIST_START, -0.5, 1.5, -12, 1},
        {"TIME label", 1, 1, 0, 25.0f, 10, 20, 0, LIST_TIME, -3.5, 2.8, -12, 0.25},
        {"running time", 1, 1, 0, 25.0f, 10, 20, 0, LIST_DIGIT0 + 5, -2.5, 2.5, -12, 0.45},
        {"finish", 1, 1, 1, 30.5f, 10, 20, 30, LIST_FINISH, -0.5, 1.5, -12, 1},
        {"a result of 10.00 starts at its tens digit", 1, 1, 1, 33.0f, 10, 20, 30, LIST_DIGIT0 + 1, -2, 1.2, -12, 1},
        {"a result of 9.99 moves 0.6 right", 1, 1, 1, 33.0f, 10, 5, 14.99f, LIST_DIGIT0 + 9, -1.4, 1.2, -12, 1},
        {"a result of 105.5 is not moved", 1, 1, 1, 108.0f, 0, 0, 105.5f, LIST_DIGIT0 + 5, -2, 1.2, -12, 1},
        {"prompt below the result", 1, 1, 1, 33.0f, 10, 20, 30, LIST_PUSHENTER, -0.2, -0.5, -12, 1},
    };
    for (const PlaceCase &c : cases) {
        setRace(c.started, c.running, c.finished, c.now, c.countdownStart, c.runStart, c.finishTime);
        const GlCall *found = nullptr;
        for (const GlCall &k : drawFrame())
            if (isCall(k, "glCallList", {(double)c.list})) {
                // The search stops at the first match, because a digit can recur: in 9.99 the
                // later nines stand further right.
                found = &k;
                break;
            }
        ASSERT_NE(found, nullptr) << c.what << " is not drawn";
        EXPECT_NEAR(found->eye[0], c.x, 1e-5) << c.what;
        EXPECT_NEAR(found->eye[1], c.y, 1e-5) << c.what;
        EXPECT_NEAR(found->eye[2], c.z, 1e-5) << c.what;
        // The matrix is stored column by column, so elements 0 and 5 are the x and y scales as
        // long as a caption is not rotated.
        EXPECT_NEAR(found->modelview[0], c.scale, 1e-6) << c.what;
        EXPECT_NEAR(found->modelview[5], c.scale, 1e-6) << c.what;
    }
}

// Each case draws the same frame twice, with the model and with its list number set to 0, and
// compares call by call. The model must appear once in the frame: 11.5 - 10 is 1.5 s of
// count-down, which shows a single 3.
TEST_F(SprintDisplay, AMissingModelLeavesOnlyItsOwnCaptionOut)
{
    const struct {
        const char *what;
        int slot; // catalogue entry
        int started, running, finished;
        float now, countdownStart, runStart, finishTime;
    } cases[] = {
        {"title", 0, 0, 0, 0, 1.5f, 0, 0, 0},
        {"100M", 1, 0, 0, 0, 1.5f, 0, 0, 0},
        {"prompt", 8, 0, 0, 0, 1.5f, 0, 0, 0},
        {"start", 3, 1, 1, 0, 20.5f, 10, 20, 0},
        {"TIME", 7, 1, 1, 0, 25.0f, 10, 20, 0},
        {"finish", 4, 1, 1, 1, 30.5f, 10, 20, 30},
        {"digit 3", 9 + 3, 1, 0, 0, 11.5f, 10, 0, 0},
    };
    for (const auto &c : cases) {
        setRace(c.started, c.running, c.finished, c.now, c.countdownStart, c.runStart, c.finishTime);
        drawFrame();
        const std::vector<std::string> whole = glRecordTexts();
        const double list = *modelSlot(c.slot);
        *modelSlot(c.slot) = 0;
        drawFrame();
        const std::vector<std::string> missing = glRecordTexts();
        loadTestLists();
        // The caption code must still call glCallList, with 0. A skipped call would shift all
        // later ones and make the comparison by index meaningless.
        ASSERT_EQ(missing.size(), whole.size()) << c.what;
        int differences = 0;
        for (size_t k = 0; k < whole.size(); k++)
            if (whole[k] != missing[k]) {
                differences++;
                EXPECT_EQ(whole[k], text("glCallList", {list})) << c.what;
                EXPECT_EQ(missing[k], text("glCallList", {0})) << c.what;
            }
        EXPECT_EQ(differences, 1) << c.what << ": a missing model changed more than its own caption";
    }
}

// Where a call's modelview origin stands in the world: the frame of the
// track, after the camera, the -30 degree turn and the (0.5, -1.5, 0) offset.
struct World {
    double m[16]; // the world's modelview

    explicit World(const std::vector<GlCall> &calls)
    {
        for (size_t k = 0; k + 1 < calls.size(); k++)
            if (isCall(calls[k], "glTranslatef", {0.5, -1.5, 0})) {
                // Read from the following call, whose recorded matrix already includes this
                // translate.
                std::memcpy(m, calls[k + 1].modelview, sizeof m);
                return;
            }
        ADD_FAILURE() << "the world offset is not applied";
    }
    // Undoes the world's matrix without a general inverse. It is made of rotations and
    // translations, so subtracting the translation (elements 12 to 14) and multiplying by the
    // transposed 3x3 part is enough; a scale in the camera would falsify the result. For a solid
    // one unit along the world's x the difference is column 0, whose dot products with the three
    // columns are 1, 0 and 0.
    void place(const GlCall &c, double out[3]) const
    {
        double p[3];
        for (int r = 0; r < 3; r++)
            p[r] = c.eye[r] - m[12 + r];
        for (int col = 0; col < 3; col++)
            out[col] = m[col * 4] * p[0] + m[col * 4 + 1] * p[1] + m[col * 4 + 2] * p[2];
    }
};

// Each solid's material selection, in drawing order: where it stands and its slot.
struct Solid {
    double at[3];
    int slot;
};

// A solid is recognised by its diffuse selection, so that call must come after the solid has been
// moved into place, or its matrix would give the wrong position.
std::vector<Solid> solidsOf(const std::vector<GlCall> &calls)
{
    World world(calls);
    std::vector<Solid> out;
    for (const GlCall &c : calls)
        if (isCall(c, "glMaterialfv", {GL_FRONT_AND_BACK, GL_DIFFUSE})) {
            Solid s;
            world.place(c, s.at);
            // Stays -1 when no palette entry has this colour, which matches no expected slot.
            // Slots are told apart by diffuse colour alone, so the palette entries must differ in
            // it.
            s.slot = -1;
            for (int k = 0; k < MATERIAL_SLOTS; k++)
                if (c.args[2] == MaterialPalette[k].diffuse[0] && c.args[3] == MaterialPalette[k].diffuse[1] &&
                    c.args[4] == MaterialPalette[k].diffuse[2])
                    s.slot = k;
            out.push_back(s);
        }
    return out;
}

TEST_F(SprintDisplay, TheTrackIsThreeBlocksWideInDiagonalStripesWithRedLines)
{
    std::vector<Solid> solids = solidsOf(drawFrame());
    ASSERT_EQ(solids.size(), 128u * 3 + 1) << "384 blocks and then the runner";
    for (int i = 0; i < 128; i++)
        for (int j = 0; j < 3; j++) {
            const Solid &s = solids[i * 3 + j];
            EXPECT_NEAR(s.at[0], 10 - i, 1e-4) << "row " << i << " column " << j;
            EXPECT_NEAR(s.at[1], 0, 1e-4) << "row " << i << " column " << j;
            EXPECT_NEAR(s.at[2], j - 1, 1e-4) << "row " << i << " column " << j;
            // One row on and one column back leaves i + j unchanged, which makes the stripes
            // diagonal: row 0 has slots 1, 2, 3 and row 1 has 2, 3, 1. Rows 8 and 108 are the red
            // lines, at x = 2 and x = -98, 100 units apart.
            int slot = (i == 8 || i == 108) ? 6 : (i + j) % 3 + 1;
            EXPECT_EQ(s.slot, slot) << "row " << i << " column " << j;
        }
    EXPECT_EQ(solids.back().slot, 0) << "the runner is not drawn dark";
}

TEST_F(SprintDisplay, TheTrackSlidesUnderTheRunnerUpTo100mThenTheRunnerRunsOn)
{
    const struct {
        float distance, hipBob;
        double trackShift, runnerX;
    } cases[] = {
        {0.0f, 0.0f, 0, 3},
        {50.0f, 0.25f, 50, 3},
        {100.0f, 0.5f, 100, 3},
        {103.5f, 0.1f, 100, -0.5},
        {250.0f, 0.0f, 100, -147},
    };
    for (const auto &c : cases) {
        setRace(1, 1, c.distance > 100, 30.0f, 10, 20, 29);
        race.runDistance = c.distance;
        race.hipBob = c.hipBob;
        std::vector<Solid> solids = solidsOf(drawFrame());
        ASSERT_EQ(solids.size(), 385u);
        EXPECT_NEAR(solids[0].at[0], 10 + c.trackShift, 1e-3) << "first row at distance " << c.distance;
        // Element 383 is the last block, in row 127, at 10 - 127 = -117 before the slide; element
        // 384 is the runner.
        EXPECT_NEAR(solids[383].at[0], c.trackShift - 117, 1e-3) << "last row at distance " << c.distance;
        EXPECT_NEAR(solids[384].at[0], c.runnerX, 1e-3) << "runner at distance " << c.distance;
        EXPECT_NEAR(solids[384].at[1], 0.5 + c.hipBob, 1e-5) << "runner's bob at distance " << c.distance;
        EXPECT_NEAR(solids[384].at[2], 0, 1e-5);
    }
}

} // namespace
