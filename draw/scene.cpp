// scene.cpp -- GL state both games share: the frame, light, camera, materials
#include "draw/scene.h"

#include <GL/gl.h>
#include <GL/glut.h>

CameraOrbit cameraOrbit; // where the viewer stands; set once at start-up

// The solids' materials: 0 the figure and walls, 1-3 the track's stripes,
// 3 and 5 the puzzle's floor, 6 the start and finish lines. Every slot
// shines alike.
const Material MaterialPalette[MATERIAL_SLOTS] = {
    {{0.1f, 0.1f, 0.1f, 1.0f}, {0.2f, 0.2f, 0.2f, 0.2f}, {0.6f, 0.6f, 0.6f, 1.0f}, 80.0f},
    {{1.0f, 0.4f, 0.4f, 1.0f}, {0.6f, 0.6f, 0.6f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, 80.0f},
    {{0.4f, 1.0f, 0.4f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, 80.0f},
    {{0.4f, 0.4f, 1.0f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, 80.0f},
    {{0.6f, 0.6f, 1.0f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}, 80.0f},
    {{0.8f, 0.8f, 1.0f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}, 80.0f},
    {{1.0f, 0.0f, 0.0f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, 80.0f},
};

// The lettering glows in these; lighting ignores the emission's alpha.
const CaptionColoursTable CaptionColours = {
    {1.0f, 0.2f, 0.2f, 1.0f},
    {0.2f, 1.0f, 0.2f, 1.0f},
    {0.2f, 0.2f, 1.0f, 1.0f},
    {0.1f, 0.1f, 0.1f, 1.0f},
};

void frameBegin(void)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glPushMatrix();
    lightPlace();
}

void frameEnd(void)
{
    glPopMatrix();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glFlush();
    glutSwapBuffers();
}

// Light 0's colours: white diffuse, grey specular and ambient.
void lightInit(void)
{
    static const GLfloat diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const GLfloat specular[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    static const GLfloat ambient[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glEnable(GL_LIGHT0);
}

// Called with the identity loaded, so the light stays at (0, 10, -8) relative
// to the viewer whatever the camera does.
void lightPlace(void)
{
    static const GLfloat position[4] = {0.0f, 8.0f, -3.0f, 1.0f};
    glPushMatrix();
    glTranslatef(0.0f, 2.0f, -5.0f);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glPopMatrix();
}

// The camera never moves after this.
void cameraInit(CameraOrbit start)
{
    cameraOrbit = start;
}

// Turns the scene by -yaw, -pitch and -roll, then moves it away from the viewer.
void cameraApply(void)
{
    glTranslatef(0.0f, 0.0f, -cameraOrbit.distance);
    glRotatef(-cameraOrbit.roll, 0.0f, 0.0f, 1.0f);
    glRotatef(-cameraOrbit.pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(-cameraOrbit.yaw, 0.0f, 1.0f, 0.0f);
}

// Replaces all four material values of both faces; the emission is left alone.
void materialSelect(int slot)
{
    const Material &m = MaterialPalette[slot];
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
}

// Lettering glows in its colour; callers save the lighting attributes around it.
void captionEmission(const float colour[4])
{
    glMaterialfv(GL_FRONT, GL_EMISSION, colour);
}
