// floor.cpp -- the floor: a bare GLUT window as the games open it, ticking and swapping
//
// The stack's own cost, for the games to be measured against: the same
// 640 x 480 double-buffered window with a depth buffer, a timer re-armed
// after every tick (10 ms, or the milliseconds given as the argument), and a
// display callback that only clears and swaps. ESC ends it, as in the games.
#include <GL/glut.h>

#include <stdlib.h>

static unsigned floorMillis = 10; // the timer's period

static void floorDisplay(void)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

// Re-armed after the work, as the games' ticks are.
static void floorTick(int value)
{
    glutTimerFunc(floorMillis, floorTick, value);
    glutPostRedisplay();
}

static void floorKeyboard(unsigned char key, int x, int y)
{
    (void)x;
    (void)y;
    if (key == 27)
        exit(0);
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    long millis = argc > 1 ? strtol(argv[1], NULL, 10) : 0;
    if (millis > 0)
        floorMillis = (unsigned)millis;
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(640, 480);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("PUDWIG FLOOR");
    glClearColor(1.0f, 1.0f, 0.8f, 1.0f);
    glutKeyboardFunc(floorKeyboard);
    glutDisplayFunc(floorDisplay);
    glutTimerFunc(10, floorTick, 0);
    glutMainLoop();
    return 0;
}
