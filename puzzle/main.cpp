// main.cpp -- pudwig1line: a one-stroke puzzle on a 12 x 12 board
#include "puzzle/game.h"

int main(int argc, char **argv)
{
    return gameMain(&puzzleGame, argc, argv);
}
