// dxf.cpp -- the DXF reader's throughput on one large file, against a bare fgets pass
//
//   bench_dxf_null FILE [ROUNDS]   parse only: bare fgets, our reader, dxflib, dime
//   bench_dxf_gl FILE [ROUNDS]     bare fgets, our reader compiling a real display list
//
// FILE is written first when it does not exist: 100,000 3DFACE entities laid
// out as the model files are, with six decimals (about 20 MB). Every round
// runs each reader once over the same file, in an order that turns each
// round, and prints one line of key=value CPU times in milliseconds, so that
// ratios can be taken within a round. The file stays in the page cache after
// the first pass.
#include <GL/gl.h>
#include <GL/freeglut.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "model/dxf.h"

#ifdef BENCH_HAVE_DXFLIB
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#endif
#ifdef BENCH_HAVE_DIME
#include <dime/Input.h>
#include <dime/Model.h>
#endif

enum { BENCH_FACES = 100000 };

// CPU time of this thread in milliseconds: a pass preempted by another
// program on a shared machine is not charged for the wait.
static double benchMillis(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

// A coordinate between -500 and 500 with six decimals, from a fixed sequence.
static double benchCoordinate(unsigned *seed)
{
    *seed = *seed * 1103515245u + 12345u;
    return (double)(*seed % 1000000000u) / 1e6 - 500.0;
}

// Writes the large file: a comment, one ENTITIES section of 3DFACEs on layer 0, EOF.
static void benchGenerate(const char *path)
{
    FILE *out = fopen(path, "w");
    if (!out) {
        perror(path);
        exit(1);
    }
    unsigned seed = 20240611u;
    fputs("999\nbenchmark: 100000 faces\n  0\nSECTION\n  2\nENTITIES\n", out);
    for (int face = 0; face < BENCH_FACES; face++) {
        fputs("  0\n3DFACE\n  8\n0\n", out);
        for (int corner = 0; corner < 4; corner++)
            for (int axis = 1; axis <= 3; axis++)
                fprintf(out, " %d%d\n%.6f\n", axis, corner, benchCoordinate(&seed));
    }
    fputs("  0\nENDSEC\n  0\nEOF\n", out);
    fclose(out);
}

// The floor: every line read with fgets into a 1024-byte buffer, nothing else.
static double benchFgets(const char *path)
{
    double start = benchMillis();
    FILE *stream = fopen(path, "rt");
    char line[1024];
    long lines = 0;
    while (fgets(line, sizeof line, stream))
        lines++;
    fclose(stream);
    double took = benchMillis() - start;
    if (lines < BENCH_FACES)
        fprintf(stderr, "dxf: only %ld lines\n", lines);
    return took;
}

// Our reader: the whole file into one display list (or into the null GL).
static double benchOurs(const char *path)
{
    double start = benchMillis();
    FILE *stream = fopen(path, "rt");
    GLuint list = dxfReadFile(stream);
    fclose(stream);
    glFinish();
    double took = benchMillis() - start;
    glDeleteLists(list, 1);
    return took;
}

#ifdef BENCH_HAVE_DXFLIB
// Counts the faces dxflib hands over, so that its work has a consumer.
struct BenchDxflibFaces : DL_CreationAdapter {
    long faces = 0;
    void add3dFace(const DL_3dFaceData &) override { faces++; }
};

static double benchDxflib(const char *path)
{
    double start = benchMillis();
    BenchDxflibFaces faces;
    DL_Dxf dxf;
    dxf.in(path, &faces);
    double took = benchMillis() - start;
    if (faces.faces != BENCH_FACES)
        fprintf(stderr, "dxf: dxflib read %ld faces\n", faces.faces);
    return took;
}
#endif

#ifdef BENCH_HAVE_DIME
static double benchDime(const char *path)
{
    double start = benchMillis();
    dimeInput input;
    dimeModel model;
    bool read = input.setFile(path) && model.read(&input);
    double took = benchMillis() - start;
    if (!read)
        fprintf(stderr, "dxf: dime could not read the file\n");
    return took;
}
#endif

struct BenchReader {
    const char *name;
    double (*pass)(const char *path);
};

static const BenchReader benchReaders[] = {
    {"fgets", benchFgets},
    {"ours", benchOurs},
#if defined(BENCH_HAVE_DXFLIB) && defined(BENCH_NULL_GL)
    {"dxflib", benchDxflib},
#endif
#if defined(BENCH_HAVE_DIME) && defined(BENCH_NULL_GL)
    {"dime", benchDime},
#endif
};

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s FILE [ROUNDS]\n", argv[0]);
        return 2;
    }
    const char *path = argv[1];
    int rounds = argc > 2 ? (int)strtol(argv[2], NULL, 10) : 5;
    FILE *exists = fopen(path, "r");
    if (exists)
        fclose(exists);
    else
        benchGenerate(path);

#ifndef BENCH_NULL_GL
    // A display list needs a current context: the games' kind of window.
    glutInit(&argc, argv);
    glutInitWindowSize(640, 480);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("PUDWIG DXF");
    const char *gl = "real";
#else
    const char *gl = "null";
#endif

    const int count = (int)(sizeof benchReaders / sizeof benchReaders[0]);
    benchFgets(path); // into the page cache
    for (int round = 0; round < rounds; round++) {
        printf("gl=%s round=%d", gl, round);
        double took[8];
        for (int i = 0; i < count; i++) {
            int reader = (round + i) % count;
            took[reader] = benchReaders[reader].pass(path);
        }
        for (int i = 0; i < count; i++)
            printf(" %s=%.2f", benchReaders[i].name, took[i]);
        printf("\n");
        fflush(stdout);
    }
    return 0;
}
