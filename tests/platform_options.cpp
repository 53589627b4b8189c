// platform_options.cpp -- the command line: --help, --version, --fullscreen, and GLUT's options left alone
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/options.h"
#include "puzzle/usage.h"
#include "sprint/usage.h"

namespace {

// What optionsWriteHelp or optionsWriteVersion writes, as one string.
std::string written(int (*write)(FILE *, const GameUsage *), const GameUsage *usage)
{
    char *buffer = nullptr;
    size_t size = 0;
    // open_memstream allocates the buffer itself and is sure to have set buffer and size only once
    // the stream is flushed or closed. That is why the string is built after fclose and the buffer
    // freed after that.
    FILE *out = open_memstream(&buffer, &size);
    EXPECT_EQ(write(out, usage), 1);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// Each row goes through optionsRead as argc and argv, the way main would pass them. The words that
// remain must keep their order, since glutInit parses them next and some take the following word
// as their value.
TEST(Options, CommandLinesLeaveGlutItsOwnWordsInOrder)
{
    // kept and fullScreen are compared only in rows whose action is OPTIONS_PLAY; in the help and
    // version rows they are placeholders.
    struct Case {
        std::vector<const char *> words; // after the program's name
        OptionsAction action;
        std::vector<std::string> kept; // what glutInit gets after the name
        int fullScreen;
    } cases[] = {
        {{}, OPTIONS_PLAY, {}, 0},
        {{"--help"}, OPTIONS_HELP, {}, 0},
        {{"-h"}, OPTIONS_HELP, {}, 0},
        {{"--version"}, OPTIONS_VERSION, {}, 0},
        {{"-geometry", "320x200+40+50", "--help"}, OPTIONS_HELP, {}, 0},
        {{"--bogus", "-h", "--version"}, OPTIONS_HELP, {}, 0},
        {{"--version", "--help"}, OPTIONS_VERSION, {}, 0},
        {{"--fullscreen"}, OPTIONS_PLAY, {}, 1},
        {{"-display", ":1", "--fullscreen", "-sync", "-direct", "-indirect", "-iconic",
          "-gldebug", "-geometry", "800x600", "--bogus", "stray"},
         OPTIONS_PLAY,
         {"-display", ":1", "-sync", "-direct", "-indirect", "-iconic", "-gldebug", "-geometry",
          "800x600", "--bogus", "stray"},
         1},
        {{"--fullscreen", "-iconic", "--fullscreen"}, OPTIONS_PLAY, {"-iconic"}, 1},
        // a value of -display or -geometry is GLUT's, whatever it looks like
        {{"-geometry", "--help"}, OPTIONS_PLAY, {"-geometry", "--help"}, 0},
        {{"-display", "--fullscreen", "-sync"}, OPTIONS_PLAY, {"-display", "--fullscreen", "-sync"}, 0},
        {{"-sync", "-display"}, OPTIONS_PLAY, {"-sync", "-display"}, 0},
        // near misses are not options of the games
        {{"--helpme", "-help", "--fullscreen=1", "-version"}, OPTIONS_PLAY, {"--helpme", "-help", "--fullscreen=1", "-version"}, 0},
    };
    for (const Case &c : cases) {
        // optionsRead may move or drop pointers in this array, so it is built afresh for each row.
        // The strings behind the pointers are literals and must not be written to.
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>("pudwig100m"));
        for (const char *word : c.words)
            argv.push_back(const_cast<char *>(word));
        // argv ends in a null pointer that argc does not count. For "--fullscreen -iconic
        // --fullscreen" argc goes in as 4 and must come back as 2, with argv[2] null.
        argv.push_back(nullptr);
        int argc = (int)argv.size() - 1;
        // The line for the failure messages is put together from the row's words before the call,
        // because afterwards argv may no longer hold them.
        std::string line = "pudwig100m";
        for (const char *word : c.words)
            line += std::string(" ") + word;

        EXPECT_EQ(optionsRead(&argc, argv.data()), c.action) << line;
        // Help and version end the program before GLUT starts, so what is left of argv then does
        // not matter.
        if (c.action != OPTIONS_PLAY)
            continue;
        // The setting must follow the latest command line. The row "--fullscreen -iconic
        // --fullscreen" leaves it at 1 and the next one expects 0, so a value carried over from an
        // earlier call fails here.
        EXPECT_EQ(optionsFullScreen(), c.fullScreen) << line;
        std::vector<std::string> kept;
        for (int i = 1; i < argc; i++)
            kept.push_back(argv[i]);
        EXPECT_EQ(kept, c.kept) << "glutInit would get a different command line from: " << line;
        EXPECT_STREQ(argv[0], "pudwig100m") << line;
        EXPECT_EQ(argv[argc], nullptr) << "argv is not NULL-terminated after: " << line;
    }
}

TEST(Options, HelpNamesEveryKeyButtonOptionAndTheModelFolder)
{
    struct Case {
        const GameUsage *usage;
        std::vector<std::string> mentions;
    } cases[] = {
        {&raceUsage,
         {"Usage: pudwig100m ", "ENTER", "z, x", "ESC", "F11", "A or left shoulder",
          "B or right shoulder", "START", "BACK and GUIDE do nothing"}},
        {&puzzleUsage,
         {"Usage: pudwig1line ", "ENTER", "arrow keys", "+10", "-10", "ESC", "F11",
          "D-pad or left stick", "A or START", "BACK and GUIDE do nothing"}},
    };
    const std::vector<std::string> common = {"--fullscreen", "-h, --help", "--version",
                                             "-display", "-geometry", "-sync", "-iconic",
                                             "dxf/", "20 model files", "LC_ALL"};
    for (const Case &c : cases) {
        std::string help = written(optionsWriteHelp, c.usage);
        // Searching backwards from position 0 can match only at the very start, so text before
        // "Usage: " fails even if the word comes later.
        EXPECT_EQ(help.rfind("Usage: ", 0), 0u) << help;
        for (const std::vector<std::string> *list : {&c.mentions, &common})
            for (const std::string &word : *list)
                EXPECT_NE(help.find(word), std::string::npos)
                    << c.usage->program << " --help does not mention \"" << word << "\":\n"
                    << help;

        // readable on any terminal: plain ASCII, no line wider than 79 columns
        std::istringstream lines(help);
        std::string line;
        while (std::getline(lines, line)) {
            EXPECT_LE(line.size(), 79u) << c.usage->program << " --help line too wide: " << line;
            // The bytes are read as unsigned, so one of 0x80 or more is seen as too large and not
            // as a negative number. Tabs fail as well, being below 0x20.
            for (unsigned char ch : line)
                EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "not plain ASCII in: " << line;
        }
        // getline drops the line ends and treats a last line without one like the others, so the
        // final newline needs a check of its own.
        EXPECT_EQ(help.back(), '\n');
    }
}

TEST(Options, VersionIsTheProjectsOwn)
{
    // The expected number is read from the build file, so raising the project version needs no
    // change here.
    std::ifstream cmake(std::string(PUDWIG_SOURCE_DIR) + "/CMakeLists.txt");
    std::stringstream text;
    text << cmake.rdbuf();
    const std::string project = text.str(), before = "project(pudwig VERSION ";
    const std::size_t at = project.find(before);
    ASSERT_NE(at, std::string::npos) << "no project version in CMakeLists.txt";
    const std::size_t from = at + before.size();
    // The version runs from just after the searched text to the first character that is neither
    // digit nor dot: "VERSION 1.2.3 LANGUAGES" would give "1.2.3".
    const std::string version = project.substr(from, project.find_first_not_of("0123456789.", from) - from);
    ASSERT_FALSE(version.empty()) << "no project version in CMakeLists.txt";
    EXPECT_EQ(written(optionsWriteVersion, &raceUsage), "pudwig100m " + version + "\n");
    EXPECT_EQ(written(optionsWriteVersion, &puzzleUsage), "pudwig1line " + version + "\n");
}

TEST(OptionsDeathTest, HelpAndVersionEndTheProgramBeforeGlutStarts)
{
    char name[] = "pudwig1line", help[] = "--help", version[] = "--version", sync[] = "-sync";
    char *helpArgv[] = {name, help, nullptr};
    char *versionArgv[] = {name, version, nullptr};
    int argc = 2;
    // EXPECT_EXIT runs its block in a child process, so redirecting stdout and ending the program
    // leave the test itself untouched. Exit code 3 sets a failed redirection apart from the 0 and
    // 1 that optionsHandle is expected to give.
    for (char **argv : {helpArgv, versionArgv})
        EXPECT_EXIT(
            {
                if (!std::freopen("/dev/null", "w", stdout))
                    std::exit(3);
                optionsHandle(&argc, argv, &puzzleUsage);
            },
            testing::ExitedWithCode(0), "")
            << argv[1];
    // a full disk must not pass for a printed help text
    EXPECT_EXIT(
        {
            if (!std::freopen("/dev/full", "w", stdout))
                std::exit(3);
            optionsHandle(&argc, helpArgv, &puzzleUsage);
        },
        testing::ExitedWithCode(1), "pudwig1line: could not write to standard output");

    // This call runs in the test process, so optionsHandle has to return here; if it exited, the
    // whole test program would end with it.
    char *playArgv[] = {name, sync, nullptr};
    optionsHandle(&argc, playArgv, &puzzleUsage);
    EXPECT_EQ(argc, 2) << "a command line to play was changed";
}

} // namespace
