// model_shots.cpp -- screenshots of every screen that shows lettering, for judging the models
//
//   model_shots <folder holding dxf/> <output folder> [screen ...]
//
// Loads the 20 models through the games' own catalogue and reader, stages the
// sprint or the puzzle in the phase of each screen, draws it with that game's
// own display callback, and writes one 640 x 480 PPM per screen. Needs a
// display (run it under xvfb-run).
#include "draw/caption.h"
#include "draw/numbers.h"
#include "draw/scene.h"
#include "model/models.h"
#include "tests/support/stage.h"

#include <GL/glut.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

// One screen: its file name, and the game and phase that show it (none for
// the digit sheet, which no game shows).
struct Shot {
    const char *name;      // output file stem
    const StageGame *game; // null: the digit sheet
    const char *phase;
};

// All digits and the point in a row, at the spacing of drawTime, for a close
// look; drawn in the sprint's view.
static void digitSheet(void)
{
    stageSet(&stageSprint, stageFind(&stageSprint, "title"));
    frameBegin();
    captionFaceEye();
    captionBegin(true);
    glTranslatef(-5.4f, 0.0f, -20.0f);
    captionEmission(CaptionColours.blue);
    for (int d = 0; d < 10; d++) {
        drawDigit(d);
        glTranslatef(1.2f, 0.0f, 0.0f);
    }
    glTranslatef(-0.4f, -0.6f, 0.0f); // 0.8 after the 9, as in a time
    glCallList(modelLists.period);
    captionEnd();
    frameEnd();
}

static const Shot shots[] = {
    {"sprint_title", &stageSprint, "title"},
    {"sprint_countdown3", &stageSprint, "countdown"},
    {"sprint_start", &stageSprint, "start-still"},
    {"sprint_running_12.34", &stageSprint, "running-12.34"},
    {"sprint_running_5.07", &stageSprint, "running-5.07"},
    {"sprint_finish", &stageSprint, "finish-9.87"},
    {"sprint_result_9.87", &stageSprint, "result-9.87"},
    {"sprint_result_12.34", &stageSprint, "result-12.34"},
    {"puzzle_title", &stagePuzzle, "title"},
    {"puzzle_stage1", &stagePuzzle, "stage-1"},
    {"puzzle_stage8", &stagePuzzle, "stage-8"},
    {"puzzle_stage10", &stagePuzzle, "stage-10"},
    {"puzzle_stage12", &stagePuzzle, "stage-12"},
    {"puzzle_clear", &stagePuzzle, "clear-1"},
    {"puzzle_fall", &stagePuzzle, "fall-1"},
    {"digits", NULL, NULL},
};

// Whether a screen was asked for on the command line (all when none was).
static int shotWanted(const Shot *shot, int argc, char **argv)
{
    if (argc <= 3)
        return 1;
    for (int i = 3; i < argc; i++)
        if (strcmp(argv[i], shot->name) == 0)
            return 1;
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fputs("usage: model_shots <folder holding dxf/> <output folder> [screen ...]\n", stderr);
        return 2;
    }
    char out[4096];
    if (argv[2][0] == '/')
        snprintf(out, sizeof out, "%s", argv[2]);
    else if (getcwd(out, sizeof out))
        snprintf(out + strlen(out), sizeof out - strlen(out), "/%s", argv[2]);
    if (chdir(argv[1]) != 0) {
        perror(argv[1]);
        return 1;
    }
    int one = 1;
    char *none[] = {argv[0], NULL};
    stageOpen(&stageSprint, &one, none);

    int failed = 0;
    for (const Shot &shot : shots) {
        if (!shotWanted(&shot, argc, argv))
            continue;
        if (shot.game) {
            stageDraw(shot.game, stageFind(shot.game, shot.phase));
        } else {
            // The second frame is the one a player sees: its captions are lit
            // with the material that the first frame's world left.
            digitSheet();
            digitSheet();
        }
        char path[4200];
        snprintf(path, sizeof path, "%s/%s.ppm", out, shot.name);
        if (!stageWrite(path)) {
            perror(path);
            failed = 1;
        }
    }
    return failed;
}
