// model_catalogue.cpp -- loading the 20 model files: fields, order, failure lines
#include "model/models.h"
#include "tests/support/gl_record.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Entry i's file name as the failure lines show it, without "dxf/".
std::string fileName(int i)
{
    const std::string path = modelCatalogue[i].file;
    EXPECT_EQ(path.rfind("dxf/", 0), 0u) << path << " does not lie in dxf/";
    return path.substr(4);
}

std::string missingLine(const std::string &name) { return name + " : No such file or directory\n"; }

// Runs each test in a fresh working directory, with every list name 0 and
// the GL recorder empty, as a program finds them at start-up.
class Catalogue : public testing::Test {
  protected:
    std::string home;
    std::string dir;

    void SetUp() override
    {
        char here[4096];
        ASSERT_TRUE(getcwd(here, sizeof here));
        home = here;
        char pattern[] = "/tmp/pudwig-catalogue.XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
        ASSERT_EQ(chdir(dir.c_str()), 0);
        modelLists = ModelLists();
        glRecordReset();
    }

    void TearDown() override
    {
        EXPECT_EQ(chdir(home.c_str()), 0);
        std::filesystem::remove_all(dir);
    }

    // Writes dxf/<name> with this text.
    void writeModel(const std::string &name, const std::string &text)
    {
        std::filesystem::create_directories("dxf");
        std::ofstream("dxf/" + name, std::ios::binary) << text;
    }

    // Writes every model file; entry i holds one flat vertex at x = i.
    void writeAllModels()
    {
        for (int i = 0; i < MODEL_COUNT; i++)
            writeModel(fileName(i), "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n10\n" + std::to_string(i) +
                                        "\n20\n0\n0\nENDSEC\n0\nEOF\n");
    }

    // Loads the catalogue and returns what it wrote on standard error.
    std::string load()
    {
        testing::internal::CaptureStderr();
        loadModels();
        return testing::internal::GetCapturedStderr();
    }
};

int openDescriptors()
{
    int count = 0;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        count++;
    }
    return count;
}

TEST_F(Catalogue, withoutTheDxfDirectoryEveryModelIsReportedInOrder)
{
    std::string expected;
    for (int i = 0; i < MODEL_COUNT; i++)
        expected += missingLine(fileName(i));
    EXPECT_EQ(load(), expected);
    ModelLists none = ModelLists();
    EXPECT_EQ(memcmp(&modelLists, &none, sizeof none), 0) << "a model that never loaded would be drawn";
    EXPECT_TRUE(glRecordCalls().empty());
}

TEST_F(Catalogue, eachModelFileCompilesIntoItsOwnFieldAndIsClosed)
{
    writeAllModels();
    int before = openDescriptors();
    EXPECT_EQ(load(), "");
    EXPECT_EQ(openDescriptors(), before) << "a model file was left open";

    for (int i = 0; i < MODEL_COUNT; i++) {
        SCOPED_TRACE(modelCatalogue[i].file);
        EXPECT_EQ(*modelSlot(i), (uint32_t)i + 1) << "lists are made in catalogue order";
        std::vector<std::string> vertices;
        for (const GlCall &c : glRecordNamed("glVertex2f"))
            if (c.list == *modelSlot(i))
                vertices.push_back(c.text());
        EXPECT_EQ(vertices, std::vector<std::string>{"glVertex2f(" + std::to_string(i) + ", 0)"})
            << "the field shows another file's model";
    }
}

TEST_F(Catalogue, aMissingFileAffectsOnlyItsOwnModel)
{
    writeAllModels();
    std::filesystem::remove("dxf/number3.dxf");
    EXPECT_EQ(load(), missingLine("number3.dxf"));
    EXPECT_EQ(modelLists.number[3], 0u) << "the digit 3 would draw without its model";
    for (int i = 0; i < MODEL_COUNT; i++) {
        if (modelSlot(i) == &modelLists.number[3])
            continue;
        EXPECT_NE(*modelSlot(i), 0u) << modelCatalogue[i].file << " vanished along with number3.dxf";
    }
    EXPECT_EQ(modelLists.period, 19u);
}

TEST_F(Catalogue, emptyModelFilesLoadWithoutAMessageAndDrawNothing)
{
    for (int i = 0; i < MODEL_COUNT; i++)
        writeModel(fileName(i), "");
    EXPECT_EQ(load(), "");
    for (int i = 0; i < MODEL_COUNT; i++)
        EXPECT_NE(*modelSlot(i), 0u) << modelCatalogue[i].file;
    EXPECT_TRUE(glRecordNamed("glBegin").empty());
    EXPECT_EQ(glRecordNamed("glEndList").size(), (size_t)MODEL_COUNT);
}

TEST_F(Catalogue, aDirectoryInPlaceOfAModelReadsAsAnEmptyModel)
{
    writeAllModels();
    std::filesystem::remove("dxf/start.dxf");
    std::filesystem::create_directory("dxf/start.dxf");
    EXPECT_EQ(load(), "");
    ASSERT_NE(modelLists.start, 0u);
    for (const GlCall &c : glRecordCalls())
        EXPECT_TRUE(c.list != modelLists.start || c.name == "glNewList") << c.text() << " in start.dxf's list";
    EXPECT_EQ(modelLists.finish, 5u) << "the models after it still load";
}

TEST_F(Catalogue, glWithoutListNamesReportsEachModelItReadAndKeepsItsFieldZero)
{
    writeAllModels();
    std::filesystem::remove("dxf/100m.dxf");
    glRecordSetNextList(0);
    std::string expected = "dxfReadFile() failed\n" + missingLine("100m.dxf");
    for (int i = 2; i < MODEL_COUNT; i++)
        expected += "dxfReadFile() failed\n";
    EXPECT_EQ(load(), expected);
    ModelLists none = ModelLists();
    EXPECT_EQ(memcmp(&modelLists, &none, sizeof none), 0);
}

// A path that is neither a regular file nor a directory would block the open
// (a pipe) or never end (a device); each counts as a file that cannot be
// opened, while a link to a real model file still loads.
TEST_F(Catalogue, aPipeOrADeviceInPlaceOfAModelIsReportedAndSkipped)
{
    struct Case {
        const char *what;
        const char *linkTarget; // null: a named pipe
        bool loads;
    };
    const Case cases[] = {
        {"a named pipe", nullptr, false},
        {"a link to /dev/zero", "/dev/zero", false},
        {"a link to /dev/urandom", "/dev/urandom", false},
        {"a link to a model file", "../real.dxf", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        modelLists = ModelLists();
        std::filesystem::remove_all("dxf");
        writeAllModels();
        std::filesystem::copy_file("dxf/pudwig.dxf", "real.dxf", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove("dxf/pudwig.dxf");
        if (c.linkTarget)
            std::filesystem::create_symlink(c.linkTarget, "dxf/pudwig.dxf");
        else
            ASSERT_EQ(mkfifo("dxf/pudwig.dxf", 0600), 0);

        alarm(10); // a start-up that hangs on the path ends the test program here
        std::string said = load();
        alarm(0);
        EXPECT_EQ(said, c.loads ? "" : missingLine("pudwig.dxf"));
        EXPECT_EQ(modelLists.pudwig != 0, c.loads) << "the title lettering's field";
        EXPECT_NE(modelLists.m100, 0u) << "the models after it still load";
        EXPECT_NE(modelLists.period, 0u);
    }
}

// Every field of ModelLists is filled by exactly one file, so no caption is
// left without its model and no two files fight over one list.
TEST(ModelSlot, everyFieldHasExactlyOneFile)
{
    std::vector<bool> taken(sizeof(ModelLists) / sizeof(uint32_t));
    ASSERT_EQ(taken.size(), (size_t)MODEL_COUNT);
    for (int i = 0; i < MODEL_COUNT; i++) {
        const size_t offset = modelCatalogue[i].offset;
        ASSERT_EQ(offset % sizeof(uint32_t), 0u) << modelCatalogue[i].file;
        ASSERT_LT(offset / sizeof(uint32_t), taken.size()) << modelCatalogue[i].file;
        EXPECT_FALSE(taken[offset / sizeof(uint32_t)]) << modelCatalogue[i].file << " shares its field";
        taken[offset / sizeof(uint32_t)] = true;
    }
}

TEST(ModelSlot, hasNoFieldOutsideTheCatalogue)
{
    EXPECT_EQ(modelSlot(-1), nullptr);
    EXPECT_EQ(modelSlot(MODEL_COUNT), nullptr);
}

} // namespace
