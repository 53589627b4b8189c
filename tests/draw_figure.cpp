// draw_figure.cpp -- the figure's angle wrap, ground contact and where its parts land
#include "draw/figure.h"
#include "tests/support/gl_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

const float INF = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();

float FigurePose::*const Fields[10] = {
    // clang-format off
    &FigurePose::head,     &FigurePose::torso,        &FigurePose::arm1Shoulder, &FigurePose::arm1Elbow,
    &FigurePose::arm2Shoulder, &FigurePose::arm2Elbow, &FigurePose::leg1Hip,      &FigurePose::leg1Knee,
    &FigurePose::leg2Hip,  &FigurePose::leg2Knee,
    // clang-format on
};

float *poseField(int i) { return &(figurePose.*Fields[i]); }

void setAllAngles(float degrees)
{
    for (int i = 0; i < 10; i++)
        *poseField(i) = degrees;
}

// Spheres in drawing order: legs 0-7 (two per capsule), trunk 8-9, head 10,
// arm 1 11-14, arm 2 15-18.
// clang-format off
enum { SPHERE_FOOT1 = 3, SPHERE_FOOT2 = 7, SPHERE_HEAD = 10, SPHERE_ELBOW1 = 13, SPHERE_HAND1 = 14,
       SPHERE_ELBOW2 = 17, SPHERE_HAND2 = 18, SPHERES = 19 };
// clang-format on

std::vector<GlCall> drawnSpheres(float scale)
{
    glRecordReset();
    figureDraw(scale);
    return glRecordNamed("glutSolidSphere");
}

// Lowest or highest point of a recorded sphere, its radius scaled as drawn.
double sphereRadius(const GlCall &s)
{
    return s.args[0] * std::sqrt(s.modelview[0] * s.modelview[0] + s.modelview[1] * s.modelview[1] +
                                 s.modelview[2] * s.modelview[2]);
}
double sphereBottom(const GlCall &s) { return s.eye[1] - sphereRadius(s); }
double sphereTop(const GlCall &s) { return s.eye[1] + sphereRadius(s); }

} // namespace

TEST(FigureWrap, BringsEveryAngleIntoMinus180To180)
{
    struct {
        float in, out;
    } cases[] = {
        // clang-format off
        {0, 0},       {179.5f, 179.5f}, {180, -180}, {-180, -180}, {190, -170},
        {-181, 179},  {360, 0},         {540, -180}, {-900, -180}, {725, 5},
        // clang-format on
    };
    for (const auto &c : cases) {
        setAllAngles(c.in);
        figureWrapAngles();
        for (int i = 0; i < 10; i++)
            EXPECT_EQ(*poseField(i), c.out) << "angle " << c.in << " in field " << i;
    }
}

TEST(FigureWrap, LeavesAnglesNoTurnCanChangeAndEnds)
{
    const float cases[] = {INF, -INF, 1e30f, -1e30f, 3e10f};
    for (float in : cases) {
        setAllAngles(in);
        figurePose.torso = 190; // a wrappable angle beside them still wraps
        figureWrapAngles();
        EXPECT_EQ(figurePose.head, in);
        EXPECT_EQ(figurePose.leg2Knee, in);
        EXPECT_EQ(figurePose.torso, -170);
    }
    setAllAngles(NaN);
    figureWrapAngles();
    for (int i = 0; i < 10; i++)
        EXPECT_TRUE(std::isnan(*poseField(i)));
    setAllAngles(0);
}

TEST(FigureGround, LowerFootDecidesHowFarTheFigureSinks)
{
    struct {
        float hip1, knee1, hip2, knee2, shift;
    } cases[] = {
        {60, 0, 60, 0, -0.35f},     // both legs forward: both reaches -0.35
        {45, 45, -45, 45, -0.088f}, // reaches -0.488 and -0.088
        {-45, 45, 45, 45, -0.088f}, // the same with the legs swapped
        {90, 0, 0, 0, 0},           // leg 2 straight decides
        {90, 0, 90, 0, -0.6f},      // both -0.7: the figure sinks 0.6 at most
        {0, 180, 0, 180, -0.6f},    // folded legs sink no further either
    };
    for (const auto &c : cases) {
        FigurePose pose = {};
        pose.leg1Hip = c.hip1;
        pose.leg1Knee = c.knee1;
        pose.leg2Hip = c.hip2;
        pose.leg2Knee = c.knee2;
        EXPECT_NEAR(figureGroundShift(&pose), c.shift, 1e-3)
            << "hips " << c.hip1 << "/" << c.hip2 << " knees " << c.knee1 << "/" << c.knee2;
    }
}

TEST(FigureGround, StraightLegsSinkOnlyBySinglePrecisionRounding)
{
    FigurePose pose = {};
    float shift = figureGroundShift(&pose);
    // 0.3f + 0.4 rounds to 0.69999999 in single precision, 1.2e-8 below 0.7.
    EXPECT_FLOAT_EQ(shift, -1.1920929e-8f);
}

TEST(FigureDraw, UprightFigureStandsOnTheGroundWithHeadTopAtOnePointSevenFive)
{
    setAllAngles(0);
    for (float scale : {1.0f, 2.0f}) {
        std::vector<GlCall> spheres = drawnSpheres(scale);
        ASSERT_EQ(spheres.size(), (size_t)SPHERES);
        EXPECT_EQ(glRecordNamed("glBegin").size(), 27u) << "nine capsules, three primitives each";
        EXPECT_EQ(spheres[SPHERE_HEAD].args, (std::vector<double>{0.2, 24, 24}));

        EXPECT_NEAR(sphereTop(spheres[SPHERE_HEAD]), 1.75 * scale, 1e-6) << "scale " << scale;
        EXPECT_NEAR(sphereBottom(spheres[SPHERE_FOOT1]), 0, 1e-6) << "foot 1 floats or sinks";
        EXPECT_NEAR(sphereBottom(spheres[SPHERE_FOOT2]), 0, 1e-6) << "foot 2 floats or sinks";
        for (int hand : {SPHERE_HAND1, SPHERE_HAND2})
            EXPECT_NEAR(sphereBottom(spheres[hand]), 0.55 * scale, 1e-6);
        for (int elbow : {SPHERE_ELBOW1, SPHERE_ELBOW2})
            EXPECT_NEAR(spheres[elbow].eye[1], 0.95 * scale, 1e-6);
        EXPECT_NEAR(spheres[SPHERE_FOOT1].eye[2], 0.12 * scale, 1e-6);
        EXPECT_NEAR(spheres[SPHERE_FOOT2].eye[2], -0.12 * scale, 1e-6);
        EXPECT_NEAR(spheres[SPHERE_HAND1].eye[2], 0.28 * scale, 1e-6);
        EXPECT_NEAR(spheres[SPHERE_HAND2].eye[2], -0.28 * scale, 1e-6);
        EXPECT_EQ(glRecordMatrixDepth(), 0) << "the scene after the figure is drawn in its frame";
    }
}

TEST(FigureDraw, TrunkIsTwiceAsDeepAsWide)
{
    setAllAngles(0);
    glRecordReset();
    figureDraw(1.0f);
    double depth = 0, width = 0;
    bool inTrunk = false;
    for (const GlCall &c : glRecordCalls()) {
        if (c.name == "glScalef" && c.args[2] == 2)
            inTrunk = true;
        if (c.name == "glutSolidSphere" && c.args[0] > 0.15)
            break; // the head follows the trunk
        if (inTrunk && c.name == "glVertex3f") {
            depth = std::max(depth, std::fabs(c.eye[2]));
            width = std::max(width, std::fabs(c.eye[0]));
        }
    }
    // The widest corners of a 12-sided cylinder stand 15 degrees off the axes.
    EXPECT_NEAR(width, 0.1 * std::cos(15 * M_PI / 180), 1e-6);
    EXPECT_NEAR(depth, 2 * width, 1e-6) << "the trunk is round, or flattened the wrong way";
}

TEST(FigureDraw, JointsTurnTheWayTheRunnerMoves)
{
    struct {
        const char *joint;
        float FigurePose::*field;
        float angle;
        int sphere;
        double x, y; // centre of that sphere after the turn
    } cases[] = {
        {"hip", &FigurePose::leg1Hip, 90, SPHERE_FOOT1, 0.6, 0.7}, // foot towards +x
        {"knee", &FigurePose::leg2Knee, 90, SPHERE_FOOT2, 0.3, 0.4},
        {"shoulder", &FigurePose::arm1Shoulder, 90, SPHERE_HAND1, -0.6, 1.25}, // hand towards -x
        {"elbow", &FigurePose::arm2Elbow, 90, SPHERE_HAND2, -0.3, 0.95},
        {"torso", &FigurePose::torso, 90, SPHERE_HEAD, -0.75, 0.8}, // lean towards -x
        {"neck", &FigurePose::head, 90, SPHERE_HEAD, -0.2, 1.35},
    };
    for (const auto &c : cases) {
        setAllAngles(0);
        figurePose.*c.field = c.angle;
        std::vector<GlCall> spheres = drawnSpheres(1.0f);
        ASSERT_EQ(spheres.size(), (size_t)SPHERES);
        // A bent knee alone lifts its foot; the straight leg keeps the figure up.
        double ground = figureGroundShift(&figurePose);
        EXPECT_NEAR(spheres[c.sphere].eye[0], c.x, 1e-6) << c.joint << " swings the wrong way";
        EXPECT_NEAR(spheres[c.sphere].eye[1], c.y + ground, 1e-6) << c.joint;
    }
    setAllAngles(0);
}

TEST(FigureDraw, BentLegsLowerTheWholeFigureScaledWithIt)
{
    for (float scale : {1.0f, 2.0f}) {
        setAllAngles(0);
        figurePose.leg1Hip = figurePose.leg2Hip = 60;
        std::vector<GlCall> spheres = drawnSpheres(scale);
        ASSERT_EQ(spheres.size(), (size_t)SPHERES);
        EXPECT_NEAR(sphereTop(spheres[SPHERE_HEAD]), (1.75 - 0.35) * scale, 1e-6) << "scale " << scale;
        // The hips stay where they are through the hip turn: 0.7 up, less the shift.
        EXPECT_NEAR(spheres[0].eye[1], (0.7 - 0.35) * scale, 1e-6) << "the ground shift does not scale";
    }
    setAllAngles(0);
}

TEST(FigureDraw, WrapsThePoseBeforeDrawing)
{
    setAllAngles(0);
    figurePose.arm1Shoulder = 180;
    figurePose.leg2Hip = 190;
    glRecordReset();
    figureDraw(1.0f);
    EXPECT_EQ(figurePose.arm1Shoulder, -180);
    EXPECT_EQ(figurePose.leg2Hip, -170);
    EXPECT_EQ(glRecordMatrixDepth(), 0);
    setAllAngles(0);
}
