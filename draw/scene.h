// scene.h -- GL state both games share: the frame, light, camera, materials
#pragma once

struct CameraOrbit {
    float distance; // from the scene origin
    float roll;     // about the viewing axis, degrees
    float pitch;    // about x; negative raises the viewer
    float yaw;      // about y
};

struct Material {
    float diffuse[4];  // red, green, blue, alpha
    float specular[4]; // red, green, blue, alpha
    float ambient[4];  // red, green, blue, alpha
    float shininess;   // specular exponent
};

enum { MATERIAL_SLOTS = 7 };

// Emission colours of the lettering: red, green, blue and alpha (unused) each.
struct CaptionColoursTable {
    float red[4];   // bright red
    float green[4]; // bright green
    float blue[4];  // bright blue
    float grey[4];  // near black
};

extern CameraOrbit cameraOrbit;
extern const Material MaterialPalette[MATERIAL_SLOTS];
extern const CaptionColoursTable CaptionColours;

// Opens a frame: clear, depth test and lighting on, the modelview saved and
// the light placed in eye space. Called with the identity loaded.
void frameBegin(void);
// Closes it: the modelview restored, lighting and depth test off, flush and swap.
void frameEnd(void);
// Light 0's colours, and light 0 on.
void lightInit(void);
// Places light 0 at (0, 10, -8) in eye space; called with the identity loaded.
void lightPlace(void);
// Sets cameraOrbit to the program's start values.
void cameraInit(CameraOrbit start);
// Multiplies the viewing transform onto the current matrix.
void cameraApply(void);
// Makes a material slot (0..6) current for front and back faces.
void materialSelect(int slot);
// Sets the front emission of the lettering to one of the CaptionColours.
void captionEmission(const float colour[4]);
