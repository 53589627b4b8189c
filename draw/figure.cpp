// figure.cpp -- the player's articulated figure drawn from its pose
#include "draw/figure.h"

#include "draw/shapes.h"

#include <GL/gl.h>
#include <GL/glut.h>

static const float LIMB_LENGTH = 0.3f; // thigh, shin, upper arm and forearm
static const float LIMB_RADIUS = 0.1f; // every capsule's thickness
static const float LEG_Z = 0.12f;      // each leg's distance from the middle
static const float ARM_Z = 0.28f;      // each arm's distance from the middle

// Turns everything drawn next about a joint at height y on an axis along z.
static void figureTurn(float y, float degrees)
{
    glTranslatef(0.0f, y, 0.0f);
    glRotatef(degrees, 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, -y, 0.0f);
}

// One limb capsule hanging from (0, y, z), its move kept to itself.
static void figureLimb(float y, float z)
{
    glPushMatrix();
    glTranslatef(0.0f, y, z);
    drawCapsule(LIMB_LENGTH, LIMB_RADIUS);
    glPopMatrix();
}

// A leg at side z: the thigh swings at the hip, the shin at the knee too.
static void figureLeg(float hip, float knee, float z)
{
    glPushMatrix();
    figureTurn(0.7f, hip);
    figureLimb(0.7f, z);
    figureTurn(0.4f, knee);
    figureLimb(0.4f, z);
    glPopMatrix();
}

// An arm at side z; arms turn the other way, so a positive angle swings the
// hand towards -x, the way the runner faces.
static void figureArm(float shoulder, float elbow, float z)
{
    glPushMatrix();
    figureTurn(1.25f, -shoulder);
    figureLimb(1.25f, z);
    figureTurn(0.95f, -elbow);
    figureLimb(0.95f, z);
    glPopMatrix();
}

// Draws figurePose standing on y = 0 at the current origin, in the current
// material; the stack is left as it was found.
void figureDraw(float scale)
{
    figureWrapAngles();
    const FigurePose &pose = figurePose;

    glPushMatrix();
    glScalef(scale, scale, scale);
    glPushMatrix();
    glTranslatef(0.0f, figureGroundShift(&pose), 0.0f);

    figureLeg(pose.leg1Hip, pose.leg1Knee, LEG_Z);
    figureLeg(pose.leg2Hip, pose.leg2Knee, -LEG_Z);

    // Trunk, head and arms lean with the torso; the legs do not.
    glPushMatrix();
    figureTurn(0.8f, pose.torso);

    glPushMatrix(); // the trunk is twice as deep as it is wide
    glScalef(1.0f, 1.0f, 2.0f);
    glTranslatef(0.0f, 1.3f, 0.0f);
    drawCapsule(0.5f, LIMB_RADIUS);
    glPopMatrix();

    glPushMatrix();
    figureTurn(1.35f, pose.head);
    glTranslatef(0.0f, 1.55f, 0.0f);
    glutSolidSphere(0.2, 24, 24);
    glPopMatrix();

    figureArm(pose.arm1Shoulder, pose.arm1Elbow, ARM_Z);
    figureArm(pose.arm2Shoulder, pose.arm2Elbow, -ARM_Z);
    glPopMatrix();

    glPopMatrix();
    glPopMatrix();
}
