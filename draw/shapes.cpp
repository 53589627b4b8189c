// shapes.cpp -- lit primitive solids drawn in immediate mode about the origin
#include "draw/shapes.h"

#include <GL/gl.h>
#include <GL/glut.h>

#include <math.h>

static const double FULL_TURN = 6.2831853068; // one turn of a circle, in radians

// Corner i of a circle of radius r cut into segments of step radians.
static void cylinderCorner(float radius, float step, int i, float *x, float *z)
{
    *x = (float)(radius * cos((float)i * step));
    *z = (float)(radius * sin((float)i * step));
}

// Closed cylinder whose flat side faces straddle the axes: the whole solid is
// turned back half a segment, so corner i stands at (i + 1/2) segments.
void drawSolidCylinder(float radius, float height, int segments)
{
    glEnable(GL_NORMALIZE);
    float step = (float)(FULL_TURN / segments);
    float half = height * 0.5f;
    float x;
    float z;

    glPushMatrix();
    glRotatef(-180.0f / (float)segments, 0.0f, 1.0f, 0.0f);

    // The last step comes back to corner 0 and closes the side.
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= segments; i++) {
        cylinderCorner(radius, step, i, &x, &z);
        glNormal3f(x, 0.0f, z);
        glVertex3f(x, half, z);
        glVertex3f(x, -half, z);
    }
    glEnd();

    glBegin(GL_POLYGON);
    glNormal3f(0.0f, -1.0f, 0.0f);
    for (int i = 0; i < segments; i++) {
        cylinderCorner(radius, step, i, &x, &z);
        glVertex3f(x, -half, z);
    }
    glEnd();

    glBegin(GL_POLYGON);
    glNormal3f(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < segments; i++) {
        cylinderCorner(radius, step, i, &x, &z);
        glVertex3f(x, half, z);
    }
    glEnd();

    glPopMatrix();
    glDisable(GL_NORMALIZE);
}

// A limb: rounded at both ends, hanging down from the current origin; the
// caller is left at the centre of the lower end so limbs can be chained.
void drawCapsule(float length, float radius)
{
    glutSolidSphere(radius, 12, 12);
    glTranslatef(0.0f, -length / 2, 0.0f);
    drawSolidCylinder(radius, length, 12);
    glTranslatef(0.0f, -length / 2, 0.0f);
    glutSolidSphere(radius, 12, 12);
}

// The cube's faces in drawing order: a turn about x or y, a move out to the
// face, and a turn about x that puts the square's bevelled side outwards.
static const struct CubeFace {
    float turn;         // first turn, degrees
    float turnX, turnY; // its axis
    float outY, outZ;   // direction of the move, in half edges
    float tilt;         // second turn about x, degrees
} CubeFaces[6] = {
    {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 180.0f},   // +y
    {180.0f, 1.0f, 0.0f, 1.0f, 0.0f, 180.0f}, // -y
    {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, -90.0f},   // +z
    {90.0f, 0.0f, 1.0f, 0.0f, 1.0f, -90.0f},  // +x
    {180.0f, 0.0f, 1.0f, 0.0f, 1.0f, -90.0f}, // -z
    {270.0f, 0.0f, 1.0f, 0.0f, 1.0f, -90.0f}, // -x
};

// A track block or floor tile: six bevelled squares around the origin.
void drawCube(float size)
{
    float half = size / 2;
    for (const CubeFace &face : CubeFaces) {
        glPushMatrix();
        glRotatef(face.turn, face.turnX, face.turnY, 0.0f);
        glTranslatef(0.0f, face.outY * half, face.outZ * half);
        glRotatef(face.tilt, 1.0f, 0.0f, 0.0f);
        drawSquare(size);
        glPopMatrix();
    }
}

// The corner normals lean outwards towards their own corners, so that lighting
// interpolated across the face shades it brighter or darker towards its edges.
void drawSquare(float size)
{
    float h = size / 2;
    glEnable(GL_NORMALIZE);
    glBegin(GL_POLYGON);
    glNormal3f(-0.5f, -1.0f, 0.5f);
    glVertex3f(-h, 0.0f, h);
    glNormal3f(0.5f, -1.0f, 0.5f);
    glVertex3f(h, 0.0f, h);
    glNormal3f(0.5f, -1.0f, -0.5f);
    glVertex3f(h, 0.0f, -h);
    glNormal3f(-0.5f, -1.0f, -0.5f);
    glVertex3f(-h, 0.0f, -h);
    glEnd();
    glDisable(GL_NORMALIZE);
}
