// figure.h -- the player's articulated figure: ten joint angles and their drawing
#pragma once

// Joint angles in degrees; 1 is the limb on the +z side, 2 the one on -z.
struct FigurePose {
    float head;
    float torso;
    float arm1Shoulder;
    float arm1Elbow;
    float arm2Shoulder;
    float arm2Elbow;
    float leg1Hip;
    float leg1Knee;
    float leg2Hip;
    float leg2Knee;
};

// The program's one figure; written by the game, drawn by figureDraw.
extern FigurePose figurePose;

// Brings every angle of figurePose into [-180, 180).
void figureWrapAngles(void);
// How far the figure is lowered so that its lower foot stands on y = 0 (<= 0).
float figureGroundShift(const FigurePose *pose);
// Draws figurePose at the origin, scaled uniformly; wraps its angles first.
void figureDraw(float scale);
