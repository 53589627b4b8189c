// model_shots.cpp -- screenshots of every screen that shows lettering, for judging the models
//
//   model_shots <folder holding dxf/> <output folder> [screen ...]
//
// Loads the 20 models through the games' own catalogue and reader, puts the
// sprint's RaceState or the puzzle's PuzzleState into the phase of each
// screen, draws it with that game's own display callback, and writes one
// 640 x 480 PPM per screen. Needs a display (run it under xvfb-run).
#include "draw/caption.h"
#include "draw/figure.h"
#include "draw/numbers.h"
#include "draw/scene.h"
#include "model/models.h"
#include "puzzle/board.h"
#include "shell/game.h"
#include "puzzle/display.h"
#include "puzzle/game.h"
#include "puzzle/rules.h"
#include "sprint/display.h"
#include "sprint/game.h"
#include "sprint/rules.h"

#include <GL/glut.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum { SHOT_WIDTH = 640, SHOT_HEIGHT = 480 };

// One screen: its file name and the frame that shows it.
struct Shot {
    const char *name; // output file stem
    void (*draw)(void);
};

// What a game's window sets up once: its view and its clear colour.
static void gameLook(const GameDescriptor *game)
{
    cameraInit(game->camera);
    const float *c = game->clearColour;
    glClearColor(c[0], c[1], c[2], c[3]);
}

// The sprint in one phase (started/running/finished) at clock now; times are
// clock readings, and the runner has run distance metres with its limbs at rest.
static void sprintStage(int started, int running, int finished, float now, float runStart,
                        float finishTime, float distance)
{
    race = RaceState();
    race.started = started;
    race.running = running;
    race.finished = finished;
    race.now = now;
    race.countdownStart = runStart - 4.0f;
    race.runStart = runStart;
    race.finishTime = finishTime;
    race.runDistance = distance;
    race.armSwing = 1;
    race.legSwing = 1;
    figurePose = FigurePose();
    gameLook(&sprintGame);
    raceDisplay();
}

// Blinking captions show in odd seconds; times end in 5 thousandths so that
// the hundredths a player reads survive the clock's float.
static void sprintTitle(void) { sprintStage(0, 0, 0, 1.5f, 0.0f, 0.0f, 0.0f); }
static void sprintCountdown(void) { sprintStage(1, 0, 0, 11.5f, 14.0f, 0.0f, 0.0f); }
static void sprintStart(void) { sprintStage(1, 1, 0, 14.5f, 14.0f, 0.0f, 0.3f); }
static void sprintRunning12(void) { sprintStage(1, 1, 0, 12.345f, 0.0f, -10.0f, 60.0f); }
static void sprintRunning5(void) { sprintStage(1, 1, 0, 5.075f, 0.0f, -10.0f, 25.0f); }
static void sprintFinish(void) { sprintStage(1, 1, 1, 10.3f, 0.0f, 9.875f, 100.5f); }
static void sprintResult9(void) { sprintStage(1, 1, 1, 13.5f, 0.0f, 9.875f, 104.0f); }
static void sprintResult12(void) { sprintStage(1, 1, 1, 15.5f, 0.0f, 12.345f, 104.0f); }

// The puzzle past its title (titleDone) and into the stage (playing) or not,
// with the given stage selected (0..11) and its start cell entered, at clock now.
static void puzzleBegin(int stage, float now, int titleDone, int playing)
{
    resetPuzzle();
    puzzle.titleDone = titleDone;
    puzzle.playing = playing;
    puzzle.stageIndex = stage;
    puzzle.now = now;
    figurePose = FigurePose();
}

// Draws the puzzle as it stands through its own camera and clear colour.
static void puzzleShow(void)
{
    gameLook(&puzzleGame);
    puzzleDisplay();
}

static void puzzleTitle(void)
{
    puzzleBegin(0, 1.5f, 0, 0);
    puzzleShow();
}

static void puzzleStageSelect(int number)
{
    puzzleBegin(number - 1, 4.5f, 1, 0);
    puzzleShow();
}

static void puzzleStage1(void) { puzzleStageSelect(1); }
static void puzzleStage8(void) { puzzleStageSelect(8); }
static void puzzleStage10(void) { puzzleStageSelect(10); }
static void puzzleStage12(void) { puzzleStageSelect(12); }

// Stage 1 with every floor tile entered once, a second after the clear.
static void puzzleClear(void)
{
    puzzleBegin(0, 7.5f, 1, 1);
    puzzle.cleared = 1;
    puzzle.outcomeTime = 6.5f;
    for (int row = 0; row < BOARD_SIZE; row++)
        for (int column = 0; column < BOARD_SIZE; column++)
            if (stageTable[0][row][column] == CELL_FLOOR)
                puzzle.visits[row][column] = 1;
    puzzleShow();
}

// Stage 1 with the start tile entered again: it is gone and the figure sinks.
static void puzzleFall(void)
{
    puzzleBegin(0, 9.5f, 1, 1);
    puzzle.falling = 1;
    puzzle.outcomeTime = 8.0f;
    puzzle.fallDepth = 0.6f;
    puzzle.visits[puzzle.playerRow][puzzle.playerColumn] = 2;
    puzzleShow();
}

// All digits and the point in a row, at the spacing of drawTime, for a close
// look; no game shows this.
static void digitSheet(void)
{
    gameLook(&sprintGame);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glPushMatrix();
    lightPlace();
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
    glPopMatrix();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
}

static const Shot shots[] = {
    {"sprint_title", sprintTitle},
    {"sprint_countdown3", sprintCountdown},
    {"sprint_start", sprintStart},
    {"sprint_running_12.34", sprintRunning12},
    {"sprint_running_5.07", sprintRunning5},
    {"sprint_finish", sprintFinish},
    {"sprint_result_9.87", sprintResult9},
    {"sprint_result_12.34", sprintResult12},
    {"puzzle_title", puzzleTitle},
    {"puzzle_stage1", puzzleStage1},
    {"puzzle_stage8", puzzleStage8},
    {"puzzle_stage10", puzzleStage10},
    {"puzzle_stage12", puzzleStage12},
    {"puzzle_clear", puzzleClear},
    {"puzzle_fall", puzzleFall},
    {"digits", digitSheet},
};

// Reads the back buffer, which still holds the frame after the swap, and
// writes it top row first as a binary PPM.
static int shotWrite(const char *path)
{
    static unsigned char pixels[SHOT_WIDTH * SHOT_HEIGHT * 3];
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, SHOT_WIDTH, SHOT_HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    FILE *f = fopen(path, "wb");
    if (!f)
        return 0;
    fprintf(f, "P6\n%d %d\n255\n", SHOT_WIDTH, SHOT_HEIGHT);
    for (int y = SHOT_HEIGHT - 1; y >= 0; y--)
        fwrite(pixels + (size_t)y * SHOT_WIDTH * 3, 1, SHOT_WIDTH * 3, f);
    return fclose(f) == 0;
}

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
    glutInit(&argc, argv);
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

    glutInitWindowPosition(0, 0);
    glutInitWindowSize(SHOT_WIDTH, SHOT_HEIGHT);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("model shots");
    loadModels();
    lightInit();
    onReshape(SHOT_WIDTH, SHOT_HEIGHT);

    int failed = 0;
    for (const Shot &shot : shots) {
        if (!shotWanted(&shot, argc, argv))
            continue;
        // The second frame is the one a player sees: its captions are lit
        // with the material that the first frame's world left.
        shot.draw();
        shot.draw();
        char path[4200];
        snprintf(path, sizeof path, "%s/%s.ppm", out, shot.name);
        if (!shotWrite(path)) {
            perror(path);
            failed = 1;
        }
    }
    return failed;
}
