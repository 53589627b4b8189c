// pose.h -- the player's figure as numbers: ten joint angles, their wrap and the ground contact
#pragma once

// Joint angles in degrees; 1 is the limb on the +z side, 2 the one on -z.
struct FigurePose {
    float head;         // neck at 1.35; positive tips the head towards -x
    float torso;        // waist at 0.8; positive leans the trunk towards -x
    float arm1Shoulder; // shoulder at 1.25; positive swings the hand towards -x
    float arm1Elbow;    // elbow at 0.95, likewise
    float arm2Shoulder; // the same for the arm on -z
    float arm2Elbow;    // the same for the arm on -z
    float leg1Hip;      // hip at 0.7; positive swings the foot towards +x
    float leg1Knee;     // knee at 0.4, likewise
    float leg2Hip;      // the same for the leg on -z
    float leg2Knee;     // the same for the leg on -z
};

// The program's one figure; written by the game, drawn by figureDraw.
extern FigurePose figurePose;

// Brings every angle of figurePose into [-180, 180).
void figureWrapAngles(void);
// How far the figure is lowered so that its lower foot stands on y = 0 (<= 0).
float figureGroundShift(const FigurePose *pose);
