// shapes.h -- lit primitive solids drawn in immediate mode about the origin
#pragma once

// Closed cylinder about the y axis from -height/2 to +height/2.
void drawSolidCylinder(float radius, float height, int segments);
// Sphere, cylinder down to -length, sphere; leaves the transform at (0, -length, 0).
void drawCapsule(float length, float radius);
// Cube of edge size centred on the origin.
void drawCube(float size);
// One softly bevelled square in the plane y = 0; the cube's face.
void drawSquare(float size);
