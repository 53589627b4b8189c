// fixedgl_compare.cpp -- the games' frames drawn by the fixed-function layer against Mesa's own pipeline
//
// Runs the four fixedgl_frames programs (each game drawn by Mesa's
// fixed-function pipeline and by the layer on OpenGL ES 2) into one temporary
// folder, then compares each staged frame pixel by pixel: at least 99.5 % of
// the pixels must agree within 3/255 in every channel, and in practice all
// but a few edge pixels do. The temporary folder goes when every frame matches;
// a failing run keeps it and says where. FIXEDGL_FRAMES names a folder to keep
// the frames in whatever the outcome.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <filesystem>
#include <string.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Ppm {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb; // top row first
};

// Reads a binary PPM as fixedgl_frames writes it; an empty image when it cannot.
Ppm readPpm(const std::string &path)
{
    Ppm image;
    FILE *file = fopen(path.c_str(), "rb");
    if (!file)
        return image;
    int maxValue = 0;
    if (fscanf(file, "P6 %d %d %d", &image.width, &image.height, &maxValue) == 3 && maxValue == 255 &&
        fgetc(file) != EOF && image.width > 0 && image.height > 0) {
        image.rgb.resize((size_t)image.width * image.height * 3);
        if (fread(image.rgb.data(), 1, image.rgb.size(), file) != image.rgb.size())
            image.rgb.clear();
    }
    fclose(file);
    return image;
}

std::string framesFolder; // the four programs' output, made once
bool framesTemporary;     // made here, so removed again unless a test failed

// Runs one frames program from the source folder (where dxf/ is), writing
// its frames and its output into folder; no shell, so no path is parsed.
bool runFrames(const char *program, const std::string &folder)
{
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        return false;
    const std::string log = folder + "/log.txt";
    pid_t child = fork();
    if (child == 0) {
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out < 0 || chdir(PUDWIG_SOURCE_DIR) != 0)
            _exit(127);
        dup2(out, 1);
        dup2(out, 2);
        execl(program, program, folder.c_str(), (char *)NULL);
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class FixedFunctionFrames : public ::testing::TestWithParam<const char *> {
  protected:
    // Mesa's frames go to mesa/, the layer's to layer/.
    static void SetUpTestSuite()
    {
        char folder[] = "/tmp/fixedgl-XXXXXX";
        const char *kept = getenv("FIXEDGL_FRAMES");
        if (kept && *kept) {
            framesFolder = kept;
            ASSERT_TRUE(mkdir(kept, 0755) == 0 || errno == EEXIST) << "cannot make " << kept;
        } else {
            ASSERT_NE(mkdtemp(folder), nullptr);
            framesFolder = folder;
            framesTemporary = true;
        }
        for (const char *program : {MESA_SPRINT, LAYER_SPRINT, MESA_PUZZLE, LAYER_PUZZLE}) {
            const std::string out = framesFolder + (strstr(program, "_mesa") ? "/mesa" : "/layer");
            ASSERT_TRUE(runFrames(program, out)) << program << " failed; see " << out << "/log.txt";
        }
    }

    // The frames of a failing run stay where it said; a passing run leaves nothing.
    static void TearDownTestSuite()
    {
        if (!framesTemporary)
            return;
        const ::testing::TestSuite *suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        if (suite && suite->Failed()) {
            printf("the frames of Mesa and of the layer are kept in %s\n", framesFolder.c_str());
            return;
        }
        std::error_code error;
        std::filesystem::remove_all(framesFolder, error);
        if (error)
            printf("%s could not be removed: %s\n", framesFolder.c_str(), error.message().c_str());
    }
};

// Every frame must show the game, not a bare clear, and match closely.
TEST_P(FixedFunctionFrames, layerDrawsWhatMesaDraws)
{
    const std::string frame = GetParam();
    const Ppm mesa = readPpm(framesFolder + "/mesa/" + frame + ".ppm");
    const Ppm layer = readPpm(framesFolder + "/layer/" + frame + ".ppm");
    ASSERT_FALSE(mesa.rgb.empty()) << "Mesa's " << frame << " was not written";
    ASSERT_FALSE(layer.rgb.empty()) << "the layer's " << frame << " was not written";
    ASSERT_EQ(mesa.width, layer.width);
    ASSERT_EQ(mesa.height, layer.height);

    const size_t pixels = (size_t)mesa.width * mesa.height;
    size_t agreeing = 0, drawn = 0;
    int maxDifference = 0;
    for (size_t p = 0; p < pixels; p++) {
        int worst = 0;
        for (int c = 0; c < 3; c++) {
            const int d = abs(mesa.rgb[p * 3 + c] - layer.rgb[p * 3 + c]);
            worst = d > worst ? d : worst;
            if (abs(mesa.rgb[p * 3 + c] - mesa.rgb[c]) > 8)
                drawn++; // differs from the corner pixel, which is background in every frame
        }
        agreeing += worst <= 3;
        maxDifference = worst > maxDifference ? worst : maxDifference;
    }
    const double share = 100.0 * agreeing / pixels;
    printf("%-20s %8.4f %% of pixels within 3/255 (%zu beyond), max difference %d/255\n", frame.c_str(), share,
           pixels - agreeing, maxDifference);
    EXPECT_GT(drawn, pixels / 100) << frame << ": Mesa's frame is nearly blank, so the comparison says nothing";
    EXPECT_GE(share, 99.5) << frame << ": the layer's frame differs from Mesa's in " << (pixels - agreeing)
                           << " pixels";
    // The layer computes what Mesa computes, in the same order: only a few
    // edge pixels may fall the other way. A normal left unnormalised where GL
    // normalises it, on the figure's small spheres alone, moves twenty or more.
    EXPECT_LE(pixels - agreeing, 15u) << frame << ": the layer's arithmetic has drifted from Mesa's";
}

INSTANTIATE_TEST_SUITE_P(BothGames, FixedFunctionFrames,
                         ::testing::Values("sprint-title", "sprint-countdown", "sprint-running", "sprint-result",
                                           "puzzle-stage", "puzzle-walk", "puzzle-clear", "puzzle-fall",
                                           "puzzle-fall-prompt"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             std::string name = info.param;
                             for (char &c : name)
                                 c = c == '-' ? '_' : c;
                             return name;
                         });

} // namespace
