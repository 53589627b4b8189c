// ffgl_names.h -- included ahead of every game source built for OpenGL ES 2 / WebGL
//
// Renames each GL, GLU and GLUT call the games draw with to the fixed-function
// layer's own (ffgl/ffgl.h), so the sources stay as they are and their
// calls never reach the ES 2 library, whose names the layer itself uses.
// GL's headers then declare the layer's functions under the new names.
#pragma once

#define glBegin ffglBegin
#define glEnd ffglEnd
#define glVertex2f ffglVertex2f
#define glVertex3f ffglVertex3f
#define glNormal3f ffglNormal3f
#define glGenLists ffglGenLists
#define glNewList ffglNewList
#define glEndList ffglEndList
#define glCallList ffglCallList
#define glMatrixMode ffglMatrixMode
#define glLoadIdentity ffglLoadIdentity
#define glPushMatrix ffglPushMatrix
#define glPopMatrix ffglPopMatrix
#define glTranslatef ffglTranslatef
#define glScalef ffglScalef
#define glRotatef ffglRotatef
#define gluPerspective ffgluPerspective
#define glEnable ffglEnable
#define glDisable ffglDisable
#define glLightfv ffglLightfv
#define glMaterialfv ffglMaterialfv
#define glMaterialf ffglMaterialf
#define glPushAttrib ffglPushAttrib
#define glPopAttrib ffglPopAttrib
#define glClear ffglClear
#define glClearColor ffglClearColor
#define glViewport ffglViewport
#define glFlush ffglFlush
#define glGetError ffglGetError
#define glutSolidSphere ffglutSolidSphere
#define glutSwapBuffers ffglutSwapBuffers

#include "ffgl/ffgl.h"
