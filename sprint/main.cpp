// main.cpp -- pudwig100m: a 100 m button-mashing sprint
#include "sprint/game.h"

int main(int argc, char **argv)
{
    return gameMain(&sprintGame, argc, argv);
}
