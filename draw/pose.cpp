// pose.cpp -- the player's figure as numbers: ten joint angles, their wrap and the ground contact
#include "draw/pose.h"

#include <math.h>

FigurePose figurePose; // the player's pose, upright with arms hanging at start

static const float MAX_SINK = -0.6f; // the figure never sinks further than this

// One pass over an angle: brings it at most one turn nearer [-180, 180) and
// tells whether it moved. An angle too large for a turn to change it in single
// precision (infinite ones too), or NaN, stays as it is, so the wrap ends.
static bool wrapOnce(float *angle)
{
    float wrapped = *angle;
    if (wrapped < -180.0f)
        wrapped = wrapped + 360.0f;
    if (wrapped >= 180.0f)
        wrapped = wrapped - 360.0f;
    if (wrapped == *angle || isnan(wrapped))
        return false;
    *angle = wrapped;
    return true;
}

// Brings every angle of figurePose into [-180, 180), a turn per pass.
void figureWrapAngles(void)
{
    float *const angles[] = {
        &figurePose.head,
        &figurePose.torso,
        &figurePose.arm1Shoulder,
        &figurePose.arm1Elbow,
        &figurePose.arm2Shoulder,
        &figurePose.arm2Elbow,
        &figurePose.leg1Hip,
        &figurePose.leg1Knee,
        &figurePose.leg2Hip,
        &figurePose.leg2Knee,
    };
    bool changed = true;
    while (changed) {
        changed = false;
        for (float *angle : angles)
            changed = wrapOnce(angle) || changed;
    }
}

// Degrees to radians with the figure's own value of pi.
static double figureRadians(float degrees)
{
    return degrees * 2 * 3.1415926 / 360;
}

// How far a leg's sole stands above its straight position (<= 0 when bent):
// thigh 0.3 from hip to knee, shin 0.4 from knee to the sole, hip at 0.7.
static float legReach(float hip, float knee)
{
    float reach = (float)(0.3 * cos(figureRadians(hip)));
    reach = (float)(reach + 0.4 * cos(figureRadians(hip + knee)));
    reach = (float)(reach - 0.7);
    return reach;
}

// The lower foot decides how far the figure sinks to stand on y = 0.
float figureGroundShift(const FigurePose *pose)
{
    float reach1 = legReach(pose->leg1Hip, pose->leg1Knee);
    float reach2 = legReach(pose->leg2Hip, pose->leg2Knee);
    float shift = reach1 > reach2 ? reach1 : reach2;
    if (shift < MAX_SINK)
        shift = MAX_SINK;
    return shift;
}
