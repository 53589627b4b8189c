// model_dxf_read.cpp -- whole files into display lists: sections, entities, corners, damaged input
#include "model/dxf.h"
#include "tests/support/gl_record.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Compiles the text as one model file and returns every GL call made.
std::vector<std::string> compile(const std::string &text)
{
    // The text is copied because fmemopen takes a writable buffer, and the copy has to outlive the
    // stream that reads from it.
    std::string bytes = text;
    FILE *stream = fmemopen(&bytes[0], bytes.size(), "r");
    // Resetting first limits the result to this file's calls and brings the next list name back to
    // 1, which listOf relies on. The test that sets the next name to 0 and then compiles again
    // depends on this.
    glRecordReset();
    dxfReadFile(stream);
    fclose(stream);
    return glRecordTexts();
}

// The calls of a file compiled into list 1 with this body.
std::vector<std::string> listOf(const std::vector<std::string> &body)
{
    // The name 1 fits only a read that follows a plain glRecordReset(); tests that choose another
    // name compare the calls themselves.
    std::vector<std::string> calls = {"glGenLists(1)", "glNewList(1, 4864)"};
    calls.insert(calls.end(), body.begin(), body.end());
    calls.push_back("glEndList()");
    return calls;
}

// A file holding only an ENTITIES section with these groups.
std::string entities(const std::string &groups)
{
    // The groups have to be whole pairs, a code line and a value line, each ended by a line feed.
    // An odd number of lines would shift the pairing, so that ENDSEC would be read as a code.
    return "0\nSECTION\n2\nENTITIES\n" + groups + "0\nENDSEC\n0\nEOF\n";
}

// The bytes of a literal, NULs inside it included.
template <size_t N> std::string bytesOf(const char (&text)[N])
{
    // N counts the NUL that ends the literal, hence N - 1; building the string from the pointer
    // alone would stop at the first NUL inside. Literals are split after "\0" where a digit
    // follows, or an octal digit would join the escape: "1\0" "0" is three bytes, "1\00" only two.
    return std::string(text, N - 1);
}

const std::string B9 = "glBegin(9)"; // GL_POLYGON
const std::string B1 = "glBegin(1)"; // GL_LINES
const std::string E = "glEnd()";

// A unit square in the z = 0 plane, one corner per group family.
const std::string SQUARE_FACE = "0\n3DFACE\n8\n0\n"
                                "10\n0\n20\n0\n30\n0\n"
                                "11\n1\n21\n0\n31\n0\n"
                                "12\n1\n22\n1\n32\n0\n"
                                "13\n0\n23\n1\n33\n0\n";

// One file and the calls it must give. An empty body still expects the list itself to be made and
// ended.
struct ReadCase {
    const char *what;
    std::string file;
    std::vector<std::string> body; // the list's calls between glNewList and glEndList
};

// In a corner's code the units digit picks the corner (0 to 3) and the tens digit picks x, y or z,
// so 21 is the y of the second corner. Every string group in the entities flushes, even with
// nothing collected, which explains the empty pairs. In the first case "0 3DFACE" gives B9, E, the
// layer group gives B9, E again, and the closing "0 ENDSEC" gives the square. A 3DLINE flushes in
// the old mode before it switches to lines. In the line case substr(9) cuts "0\n3DFACE\n", 2 + 7
// characters.
const ReadCase readCases[] = {
    {"3DFACE with four corners is one polygon of four 3D vertices", entities(SQUARE_FACE), {B9, E, B9, E, B9, "glVertex3f(0, 0, 0)", "glVertex3f(1, 0, 0)", "glVertex3f(1, 1, 0)", "glVertex3f(0, 1, 0)", E}},
    {"3DLINE with two corners is one segment; its own group 0 still flushes as a polygon",
     entities("0\n3DLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n2\n21\n0\n31\n0\n"),
     {B9, E, B1, E, B1, "glVertex3f(0, 0, 0)", "glVertex3f(2, 0, 0)", E}},
    {"four corners in line mode are two segments", entities("0\n3DLINE\n" + SQUARE_FACE.substr(9)), {B9, E, B1, E, B1, "glVertex3f(0, 0, 0)", "glVertex3f(1, 0, 0)", "glVertex3f(1, 1, 0)", "glVertex3f(0, 1, 0)", E}},
    {"x and y make a flat vertex; x and z, y and z, or x alone are left out",
     entities("0\n3DFACE\n20\n2\n10\n1\n11\n3\n31\n4\n22\n5\n32\n6\n13\n7\n"),
     {B9, E, B9, "glVertex2f(1, 2)", E}},
    {"the groups of a corner may come in any order",
     entities("0\n3DFACE\n33\n3\n23\n2\n13\n1\n"),
     {B9, E, B9, "glVertex3f(1, 2, 3)", E}},
    {"a coordinate given twice closes what was collected and starts afresh",
     entities("0\n3DFACE\n10\n1\n20\n2\n30\n5\n10\n3\n20\n4\n"),
     {B9, E, B9, "glVertex3f(1, 2, 5)", E, B9, "glVertex2f(3, 4)", E}},
    {"another entity type is a polygon before any 3DFACE or 3DLINE",
     entities("0\nLINE\n10\n1\n20\n2\n11\n3\n21\n4\n"),
     {B9, E, B9, "glVertex2f(1, 2)", "glVertex2f(3, 4)", E}},
    {"another entity type takes the mode of the last 3DLINE",
     entities("0\n3DLINE\n0\nPOINT\n10\n1\n20\n2\n11\n3\n21\n4\n"),
     {B9, E, B1, E, B1, "glVertex2f(1, 2)", "glVertex2f(3, 4)", E}},
    {"a string group between coordinates splits the entity",
     entities("0\n3DFACE\n10\n1\n20\n2\n8\nlayer\n11\n3\n21\n4\n"),
     {B9, E, B9, "glVertex2f(1, 2)", E, B9, "glVertex2f(3, 4)", E}},
    {"groups outside the corners never touch the pending corners",
     entities("0\n3DFACE\n10\n1\n20\n2\n14\n9\n24\n9\n34\n9\n19\n9\n29\n9\n39\n9\n40\n9\n"
              "59\n9\n62\n9\n79\n9\n210\n9\n239\n9\n999\nnote\n100\nx\n-10\nx\n-21\nx\n1010\nx\n"),
     {B9, E, B9, "glVertex2f(1, 2)", E}},
    {"ENDSEC and 3DLINE count only under group 0 in the entities",
     entities("0\n3DFACE\n10\n1\n20\n2\n8\nENDSEC\n11\n3\n21\n4\n5\n3DLINE\n12\n5\n22\n6\n"),
     {B9, E, B9, "glVertex2f(1, 2)", E, B9, "glVertex2f(3, 4)", E, B9, "glVertex2f(5, 6)", E}},
    {"a code line without digits followed by ENDSEC ends the entities",
     "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n10\n1\n20\n2\nxx\nENDSEC\n10\n3\n20\n4\n0\nENDSEC\n",
     {B9, E, B9, "glVertex2f(1, 2)", E}},
    {"a code line is read up to a NUL in it",
     entities(bytesOf("0\n3DFACE\n10\0"
                      "99\n5\n20\n6\n")),
     {B9, E, B9, "glVertex2f(5, 6)", E}},
    {"EOF under a layer group ends the read and drops the pending corners",
     "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n10\n1\n20\n2\n8\nEOF\n0\nENDSEC\n",
     {B9, E}},
    {"a file ending inside the entities drops the pending corners",
     "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n10\n1\n20\n2\n",
     {B9, E}},
    {"the mode carries over into the next ENTITIES section",
     "0\nSECTION\n2\nENTITIES\n0\n3DLINE\n0\nENDSEC\n" +
         entities("0\nLINE\n10\n1\n20\n2\n11\n3\n21\n4\n"),
     {B9, E, B1, E, B1, E, B1, "glVertex2f(1, 2)", "glVertex2f(3, 4)", E}},
    {"SECTION and ENTITIES under other string groups open the entities",
     "5\nSECTION\n9\nENTITIES\n0\n3DFACE\n10\n1\n20\n2\n0\nENDSEC\n",
     {B9, E, B9, "glVertex2f(1, 2)", E}},
    {"HEADER and BLOCKS are passed over up to their ENDSEC",
     "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n7\n20\n7\n0\nENDSEC\n"
     "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n0\n3DFACE\n10\n8\n20\n8\n0\nENDBLK\n0\nENDSEC\n" +
         entities("0\n3DFACE\n10\n1\n20\n2\n"),
     {B9, E, B9, "glVertex2f(1, 2)", E}},
    {"TABLES is left at its first ENDTAB and the rest passed over up to the next SECTION",
     "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n2\nENTITIES\n0\nENDTAB\n"
     "0\nTABLE\n2\nENTITIES\n10\n9\n20\n9\n0\nENDTAB\n0\nENDSEC\n" +
         entities("0\n3DFACE\n10\n1\n20\n2\n"),
     {B9, E, B9, "glVertex2f(1, 2)", E}},
    {"ENDTAB under any string group ends the tables",
     "0\nSECTION\n2\nTABLES\n0\nTABLE\n7\nENDTAB\n" + entities("0\n3DFACE\n10\n1\n20\n2\n"),
     {B9, E, B9, "glVertex2f(1, 2)", E}},
    {"TABLES without ENDTAB passes over the rest of the file",
     "0\nSECTION\n2\nTABLES\n0\nTABLE\n0\nENDSEC\n" + entities("0\n3DFACE\n10\n1\n20\n2\n"),
     {}},
    {"a code out of range after a string group flushes once more",
     entities("0\n3DFACE\n8\n0\n99999999999\nx\n10\n1\n20\n2\n-99999999999\n7\n"),
     {B9, E, B9, E, B9, E, B9, "glVertex2f(1, 2)", E}},
    {"the value line under a code out of range is never read as a section name",
     "0\nSECTION\n2\nHEADER\n99999999999\nENTITIES\n10\n1\n20\n2\n0\nENDSEC\n",
     {}},
    {"NaN, overflow and -nan coordinates are kept as read",
     entities("0\n3DFACE\n10\nNaN\n20\n1e999\n30\n-nan\n11\n-1e39\n21\n1e-999\n"),
     {B9, E, B9, "glVertex3f(nan, inf, -nan)", "glVertex2f(-inf, 0)", E}},
    {"an empty file gives an empty list", "", {}},
    {"a file without SECTION gives an empty list", "0\nENTITIES\n0\n3DFACE\n10\n1\n20\n2\n0\nENDSEC\n", {}},
};

TEST(DxfReadFile, compilesEachFixtureIntoTheExpectedPrimitives)
{
    for (const ReadCase &c : readCases) {
        // A mismatch does not stop the loop, so the trace is what tells which case a failure
        // belongs to.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(compile(c.file), listOf(c.body));
    }
}

// A carriage return left on a value would keep names such as ENTITIES from matching, so both codes
// and values get the longer line end here.
TEST(DxfReadFile, carriageReturnLineEndsReadLikeLineFeeds)
{
    std::string lf = entities(SQUARE_FACE + "0\n3DLINE\n10\n1\n20\n2\n11\n3\n21\n4\n");
    std::string crlf;
    for (char ch : lf)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_EQ(compile(crlf), compile(lf));
}

// The header's $EXTMIN uses the same codes 10, 20 and 30 as a corner, and the second table comes
// after the first ENDTAB. Either would add calls if it reached the corner collector.
TEST(DxfReadFile, entitiesAloneDrawLikeAFullDrawing)
{
    std::string groups = SQUARE_FACE + "0\n3DLINE\n8\n0\n10\n0\n20\n0\n11\n2\n21\n0\n";
    std::string full = "999\nmade for the title\n"
                       "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$EXTMIN\n10\n0\n20\n0\n30\n0\n0\nENDSEC\n"
                       "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
                       "0\nENDTAB\n0\nTABLE\n2\nSTYLE\n70\n0\n0\nENDTAB\n0\nENDSEC\n"
                       "0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n" +
                       entities(groups);
    // The full drawing has to be compiled last, since the count below reads what the recorder
    // still holds from it. The five are the flushes at 3DFACE, at its layer, at 3DLINE (the
    // square), at the line's layer and at ENDSEC (the segment).
    std::vector<std::string> alone = compile(entities(groups));
    EXPECT_EQ(compile(full), alone);
    EXPECT_EQ(glRecordNamed("glBegin").size(), 5u) << "the drawing lost or gained primitives";
}

// Without a stream not even a list name may be asked for, unlike the case where GL has no name to
// give.
TEST(DxfReadFile, nullStreamMakesNoList)
{
    glRecordReset();
    EXPECT_EQ(dxfReadFile(nullptr), 0u);
    EXPECT_TRUE(glRecordCalls().empty());
}

TEST(DxfReadFile, returnsTheNameGlGaveAndCompilesIntoIt)
{
    std::string bytes = entities(SQUARE_FACE);
    FILE *stream = fmemopen(&bytes[0], bytes.size(), "r");
    glRecordReset();
    // This has to follow the reset, which would put the name back to 1. With 7, a reader that
    // assumed list 1 would be caught.
    glRecordSetNextList(7);
    EXPECT_EQ(dxfReadFile(stream), 7u);
    fclose(stream);
    EXPECT_EQ(glRecordTexts({"glNewList"}), std::vector<std::string>{"glNewList(7, 4864)"});
    // The recorder keeps with each call the list that was open at the time; the square supplies
    // four such vertices.
    for (const GlCall &c : glRecordNamed("glVertex3f"))
        EXPECT_EQ(c.list, 7u) << "a vertex was drawn instead of compiled";
}

TEST(DxfReadFile, withoutAListNameReadsTheFileAndDrawsNothing)
{
    // The EOF group is left out on purpose: it would end the read by itself, while here the reader
    // must go on past ENDSEC until the stream runs out.
    std::string bytes = "0\nSECTION\n2\nENTITIES\n" + SQUARE_FACE + "0\nENDSEC\n";
    FILE *stream = fmemopen(&bytes[0], bytes.size(), "r");
    glRecordReset();
    glRecordSetNextList(0);
    EXPECT_EQ(dxfReadFile(stream), 0u);
    // The reader leaves the stream open for its caller, so its position can still be checked, but
    // only before fclose.
    EXPECT_EQ(fgetc(stream), EOF) << "the file was not read to its end";
    fclose(stream);
    // A glBegin without an open list would draw at once, so the request for a name must be the
    // only call.
    EXPECT_EQ(glRecordTexts(), std::vector<std::string>{"glGenLists(1)"});

    // The next file, with a name to compile into, draws again.
    EXPECT_EQ(compile(readCases[0].file), listOf(readCases[0].body));
}

TEST(DxfReadFile, eachFileStartsAsPolygonsWithNoCornersLeftOver)
{
    // This file stops without ENDSEC, leaving line mode set and two corners pending. If the mode
    // leaked, the next file would show glBegin(1); if the corners did, it would show vertices.
    // Within one file the mode does carry over between sections.
    compile("0\nSECTION\n2\nENTITIES\n0\n3DLINE\n10\n1\n20\n2\n11\n3\n21\n4\n");
    EXPECT_EQ(compile(entities("")), listOf({B9, E}));
}

// Fails unless the calls are one list holding only whole primitives of
// polygons and line segments with vertices of two or three components.
void expectWholeList(const std::vector<GlCall> &calls)
{
    // ASSERT leaves only this function, which must return void for it, and guards the indexing
    // below. Three calls are the least: a name, the start of the list and its end.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front().name, "glGenLists");
    EXPECT_EQ(calls[1].name, "glNewList");
    EXPECT_EQ(calls.back().name, "glEndList");
    bool inside = false;
    // Skips the two opening calls and the closing glEndList, so a list of exactly three calls has
    // nothing to walk through.
    for (size_t i = 2; i + 1 < calls.size(); i++) {
        const GlCall &c = calls[i];
        if (c.name == "glBegin") {
            EXPECT_FALSE(inside) << "glBegin inside a primitive at call " << i;
            EXPECT_TRUE(c.args[0] == GL_POLYGON || c.args[0] == GL_LINES) << c.text();
            inside = true;
        } else if (c.name == "glEnd") {
            EXPECT_TRUE(inside) << "glEnd without glBegin at call " << i;
            inside = false;
        } else {
            EXPECT_TRUE(inside) << c.text() << " outside a primitive";
            EXPECT_TRUE(c.name == "glVertex2f" || c.name == "glVertex3f") << c.text();
        }
    }
    EXPECT_FALSE(inside) << "the last primitive was never ended";
}

// Bytes from a fixed seed, with line feeds often enough to make pairs.
std::string garbage(unsigned seed, size_t size, int lineEvery)
{
    // The standard fixes the sequence mt19937 gives for a seed, but not that of its distributions,
    // so plain remainders keep the bytes the same on every platform. lineEvery must not be 0; at
    // 5, about one byte in five is made a line feed.
    std::mt19937 random(seed);
    std::string bytes;
    for (size_t i = 0; i < size; i++)
        bytes += random() % lineEvery == 0 ? '\n' : (char)(random() & 0xff);
    return bytes;
}

TEST(DxfReadFile, damagedFilesStillGiveAWholeListAndAreReadToTheEnd)
{
    // For most of these no exact output is written down; what must hold is that the whole file is
    // consumed and the list stays well formed.
    std::vector<std::pair<std::string, std::string>> files = {
        {"empty", ""},
        {"one line feed", "\n"},
        {"one endless line", std::string(100000, 'x')},
        {"one endless number as a code", std::string(5000, '7') + "\n1\n"},
        {"one endless number as a coordinate",
         "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n10\n1" + std::string(5000, '0') + "\n20\n2\n"},
        {"carriage returns only", "0\rSECTION\r2\rENTITIES\r10\r1\r20\r2\r0\rENDSEC\r"},
        {"NUL bytes everywhere", bytesOf("0\0\nSECTION\0\n2\n\0ENTITIES\n1\0"
                                         "0\n1\n\0\n\0\n0\nENDSEC")},
        {"codes out of range", entities("99999999999\n1\n-99999999999\n2\n18446744073709551616\n3\n")},
        {"values out of range", entities("10\n1e999\n20\n-1e999\n30\nnan\n11\n-nan\n21\ninf\n70\n99999999999\n")},
        {"value line missing at the end", "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n10\n1\n20"},
    };
    // Plain garbage gets a line feed about every 5 to 33 bytes. The second kind, about every 2 to
    // 9, starts inside an open ENTITIES section, so its lines arrive as groups where corners are
    // collected.
    for (unsigned seed = 1; seed <= 8; seed++) {
        files.push_back({"garbage " + std::to_string(seed), garbage(seed, 4096, 1 + seed * 4)});
        files.push_back({"entities then garbage " + std::to_string(seed),
                         "0\nSECTION\n2\nENTITIES\n" + garbage(seed, 4096, 1 + seed)});
    }
    for (const auto &file : files) {
        SCOPED_TRACE(file.first);
        std::string bytes = file.second;
        FILE *stream = fmemopen(&bytes[0], bytes.size(), "r");
        glRecordReset();
        EXPECT_EQ(dxfReadFile(stream), 1u);
        EXPECT_EQ(fgetc(stream), EOF) << "the read stopped before the end of the file";
        fclose(stream);
        expectWholeList(glRecordCalls());
    }
}

} // namespace
