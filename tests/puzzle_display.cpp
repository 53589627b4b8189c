// puzzle_display.cpp -- the puzzle's frame: order, captions by phase, the board, the fall, the figure
#include "tests/puzzle_fixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/scene.h"
#include "model/models.h"
#include "puzzle/display.h"

namespace {

// Display-list names the test gives the models, so each call tells which model it draws.
// clang-format off
enum { PUDWIG = 201, LINE1 = 203, CLEAR = 206, STAGE = 207, PUSHENTER = 209, DIGIT0 = 210 };
// clang-format on

// A model or digit drawn in front of the eye, as the frame left it.
struct Caption {
    int list;
    double x, y, z;    // where its origin stands in eye space
    const float *glow; // its emission: one of CaptionColours
    bool shiny;        // shininess 128 was set in its block
    // Positions are compared with a tolerance because they come out of matrix arithmetic. The
    // colour is compared by address, which works because colourOf returns pointers into
    // CaptionColours and the expected captions use the same ones.
    bool operator==(const Caption &o) const
    {
        return list == o.list && std::fabs(x - o.x) < 1e-5 && std::fabs(y - o.y) < 1e-5 &&
               std::fabs(z - o.z) < 1e-5 && glow == o.glow && shiny == o.shiny;
    }
};

// googletest uses this to print captions when a comparison fails. A null colour and grey both come
// out as "no colour".
std::ostream &operator<<(std::ostream &out, const Caption &c)
{
    const char *glow = c.glow == CaptionColours.red ? "red" : c.glow == CaptionColours.green ? "green"
                                                          // clang-format off
                       : c.glow == CaptionColours.blue ? "blue" : "no colour";
    // clang-format on
    return out << "list " << c.list << " at (" << c.x << ", " << c.y << ", " << c.z << ") in " << glow
               << (c.shiny ? ", shiny" : "");
}

// In a recorded glMaterialfv, args 0 and 1 are the face and the parameter, and the colour starts
// at args 2. The match is exact, and null means that the colour is none of the four.
const float *colourOf(const GlCall &emission)
{
    for (const float *c : {CaptionColours.red, CaptionColours.green, CaptionColours.blue, CaptionColours.grey})
        if (emission.args[2] == c[0] && emission.args[3] == c[1] && emission.args[4] == c[2])
            return c;
    return nullptr;
}

// The record holds calls, not the GL state at each call, so the colour and shininess of a model
// are found by searching backwards from its glCallList.
std::vector<Caption> captionsDrawn()
{
    std::vector<Caption> out;
    const std::vector<GlCall> &calls = glRecordCalls();
    for (size_t i = 0; i < calls.size(); i++) {
        if (calls[i].name != "glCallList")
            continue;
        Caption c = {(int)calls[i].args[0], calls[i].eye[0], calls[i].eye[1], calls[i].eye[2], nullptr, false};
        bool inBlock = true;
        // The index is tested before it is lowered, so the loop runs from i - 1 down to 0 without
        // the unsigned value wrapping, and not at all when i is 0.
        for (size_t j = i; j-- > 0;) {
            const GlCall &k = calls[j];
            // The nearest earlier emission wins, since the first one found is kept. This search
            // goes on past the start of the block, unlike the one for shininess.
            if (!c.glow && k.name == "glMaterialfv" && k.args[0] == GL_FRONT && k.args[1] == GL_EMISSION)
                c.glow = colourOf(k);
            if (inBlock && k.name == "glMaterialf" && k.args[0] == GL_FRONT && k.args[1] == GL_SHININESS &&
                k.args[2] == 128)
                c.shiny = true;
            // Going backwards, the glPushAttrib is where the model's block begins. A shininess set
            // before it belongs to something else and must not count.
            if (k.name == "glPushAttrib")
                inBlock = false;
        }
        out.push_back(c);
    }
    return out;
}

// A run of calls between a matrix save and its restore.
struct Block {
    size_t begin, end;           // indexes of the glPushMatrix and its glPopMatrix
    std::vector<Block> children; // blocks saved one level deeper
};

// The blocks one level inside the frame's outer save.
std::vector<Block> frameBlocks()
{
    const std::vector<GlCall> &calls = glRecordCalls();
    // open is a stack of saves that still wait for their restore. A block is handed to its parent
    // when it closes, so children stand in the order they were drawn.
    std::vector<Block> open, top;
    for (size_t i = 0; i < calls.size(); i++) {
        if (calls[i].name == "glPushMatrix") {
            open.push_back({i, 0, {}});
        } else if (calls[i].name == "glPopMatrix") {
            Block b = open.back();
            b.end = i;
            open.pop_back();
            // With the closed block taken off, one save left open means that its parent was the
            // outer one, so it goes to top. With none left, the closed block was the outer save
            // itself, which is dropped. Push A, push B, pop, pop therefore gives just B.
            if (open.size() == 1)
                top.push_back(b);
            else if (open.size() > 1)
                open.back().children.push_back(b);
        }
    }
    return top;
}

// Nested blocks are searched as well, as they lie between begin and end. The result points into
// the record, so use it before the record is reset or another frame is drawn; it is null when
// there is no such call.
const GlCall *firstNamed(const Block &b, const char *name)
{
    for (size_t i = b.begin; i < b.end; i++)
        if (glRecordCalls()[i].name == name)
            return &glRecordCalls()[i];
    return nullptr;
}

// The material slot whose diffuse colour a call sets, or -1.
int slotOf(const GlCall *diffuse)
{
    // Null is accepted so that the result of firstDiffuse can be passed straight in: a cell
    // without a material then gives -1.
    if (!diffuse)
        return -1;
    // The slot is known by its diffuse colour alone. If two slots in MaterialPalette shared one,
    // the lower number would be returned.
    for (int slot = 0; slot < MATERIAL_SLOTS; slot++)
        if (diffuse->args[2] == MaterialPalette[slot].diffuse[0] && diffuse->args[3] == MaterialPalette[slot].diffuse[1] &&
            diffuse->args[4] == MaterialPalette[slot].diffuse[2])
            return slot;
    return -1;
}

const GlCall *firstDiffuse(const Block &b)
{
    for (size_t i = b.begin; i < b.end; i++) {
        const GlCall &c = glRecordCalls()[i];
        if (c.name == "glMaterialfv" && c.args[1] == GL_DIFFUSE)
            return &c;
    }
    return nullptr;
}

// What the frame did with one cell of the board.
struct CellDrawn {
    int slot;       // material selected for it, -1 for none
    double x, y, z; // its own translation within the board
    bool drawn;     // a cube was drawn
};

// The board's block: the one that saves the matrix once for each of the 144 cells.
const Block *boardBlock(const std::vector<Block> &blocks)
{
    // The board is recognised by its 144 child blocks, so drawing it without a save for each cell
    // would make it unfindable here. The pointer leads into the caller's vector, which has to
    // outlive it.
    for (const Block &b : blocks)
        if (b.children.size() == BOARD_SIZE * BOARD_SIZE)
            return &b;
    return nullptr;
}

// Cells come in the order drawn, which the tests take to be row by row: row 6, column 5 is entry 6
// * 12 + 5 = 77.
std::vector<CellDrawn> boardCells()
{
    std::vector<Block> blocks = frameBlocks();
    const Block *board = boardBlock(blocks);
    std::vector<CellDrawn> cells;
    // Without a board the list is empty, so a test should check for 144 entries before it indexes
    // them.
    if (!board)
        return cells;
    for (const Block &cell : board->children) {
        // A cell without a translation gets NAN, which equals nothing, so a comparison with an
        // expected position fails instead of passing by chance.
        const GlCall *move = firstNamed(cell, "glTranslatef");
        cells.push_back({slotOf(firstDiffuse(cell)), move ? move->args[0] : NAN, move ? move->args[1] : NAN,
                         move ? move->args[2] : NAN, firstNamed(cell, "glBegin") != nullptr});
    }
    return cells;
}

class PuzzleDisplay : public PuzzleTest {
  protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        // The frame's order test sees these values again: the distance 15 as glTranslatef(0, 0,
        // -15) and the -40 as a turn of 40 about the x axis.
        cameraInit(CameraOrbit{15.0f, 0.0f, -40.0f, 0.0f});
        // The lists are cleared first, so a model not named below has list 0 and would show up in
        // a test as that number.
        modelLists = ModelLists{};
        modelLists.pudwig = PUDWIG;
        modelLists.line1 = LINE1;
        modelLists.clear = CLEAR;
        modelLists.stage = STAGE;
        modelLists.pushenter = PUSHENTER;
        for (int d = 0; d < 10; d++)
            modelLists.number[d] = DIGIT0 + d;
    }

    // Draws one frame into an empty record and returns its captions. The two depth checks catch a
    // save without its restore, which would otherwise shift whatever is drawn in later frames.
    static std::vector<Caption> frameCaptions()
    {
        glRecordReset();
        puzzleDisplay();
        EXPECT_EQ(glRecordMatrixDepth(), 0) << "the frame left a matrix saved";
        EXPECT_EQ(glRecordAttribDepth(), 0) << "the frame left a caption's colour saved";
        return captionsDrawn();
    }
};

TEST_F(PuzzleDisplay, AFrameClearsLightsCaptionsThenWorldThenFlushes)
{
    puzzleDisplay();
    std::vector<std::string> order;
    for (const GlCall &c : glRecordCalls()) {
        // Only the depth test and lighting are followed here; switching any other capability does
        // not affect the expected order.
        bool state = (c.name == "glEnable" || c.name == "glDisable") &&
                     (c.args[0] == GL_DEPTH_TEST || c.args[0] == GL_LIGHTING);
        if (state || c.name == "glClear" || c.name == "glFlush" || c.name == "glutSwapBuffers")
            order.push_back(c.text());
    }
    // 16640 is GL_COLOR_BUFFER_BIT (16384) plus GL_DEPTH_BUFFER_BIT (256), 2929 is GL_DEPTH_TEST
    // and 2896 is GL_LIGHTING. Both are switched on before the world is drawn and off again, in
    // reverse order, before the flush.
    EXPECT_EQ(order, (std::vector<std::string>{"glClear(16640)", "glEnable(2929)", "glEnable(2896)", "glDisable(2896)",
                                               "glDisable(2929)", "glFlush()", "glutSwapBuffers()"}));

    // What happens inside the outer save, in order.
    std::vector<std::string> inside;
    std::vector<Block> blocks = frameBlocks();
    size_t next = 0;
    const std::vector<GlCall> &calls = glRecordCalls();
    size_t outer = 0;
    while (calls[outer].name != "glPushMatrix")
        outer++;
    // Each inner block is stepped over as a whole by setting i to its end, so the first
    // glPopMatrix the loop condition meets is that of the outer save.
    for (size_t i = outer + 1; i < calls.size() && calls[i].name != "glPopMatrix"; i++) {
        if (next < blocks.size() && i == blocks[next].begin) {
            const Block &b = blocks[next++];
            // A block is named by the first test that fits. The board is told by its address, so b
            // has to stay a reference into blocks and not become a copy.
            inside.push_back(firstNamed(b, "glLightfv")         ? "light"
                             : firstNamed(b, "glPushAttrib")    ? "caption"
                             : &b == boardBlock(blocks)         ? "board"
                             : firstNamed(b, "glutSolidSphere") ? "figure"
                                                                : "?");
            i = b.end;
        } else {
            inside.push_back(calls[i].text());
        }
    }
    EXPECT_EQ(inside, (std::vector<std::string>{"light", "caption", "glTranslatef(0, 0, -15)",
                                                "glRotatef(0, 0, 0, 1)", "glRotatef(40, 1, 0, 0)",
                                                "glRotatef(0, 0, 1, 0)", "board", "figure"}));
    EXPECT_FALSE(glRecordIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glRecordIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(glRecordMatrixDepth(), 0);
}

TEST_F(PuzzleDisplay, CaptionsFollowThePhaseAndTheClock)
{
    const float *red = CaptionColours.red, *green = CaptionColours.green, *blue = CaptionColours.blue;
    const Caption pudwig = {PUDWIG, 0.1, 1.5, -12, blue, true};
    const Caption line1 = {LINE1, -0.5, 0, -12.1, green, true};
    const Caption titlePrompt = {PUSHENTER, -0.1, -1.5, -12.1, red, true};
    const Caption stage = {STAGE, 0, 1.2, -12, blue, true};
    const Caption clear = {CLEAR, 0.1, 1.5, -12, blue, true};
    const Caption clearPrompt = {PUSHENTER, -0.2, -0.5, -12, green, false};
    const Caption fallPrompt = {PUSHENTER, -0.2, -0.5, -12, red, false};
    auto digit = [&](int d, double x) { return Caption{DIGIT0 + d, x, -0.6, -12, blue, true}; };

    // clang-format off
    enum Phase { TITLE, SELECT, WALKING, CLEARED, FALLING };
    // clang-format on
    struct Case {
        const char *what;
        Phase phase;
        int stageIndex;
        // A prompt shows while the whole seconds of now are odd: at 1.5 and 3.0, but not at 2.5.
        // The clear caption waits until 0.5 s after outcomeTime and the prompt after a fall until
        // 1 s. The blinking follows now and not the time passed: a fall at 3.5 shows no prompt at
        // 4.5, because 4 is even.
        float outcomeTime, now;
        // Captions are compared as a list, so the order in which they are drawn counts too. One
        // digit stands at x = 0, and two stand at -0.6 and 0.6.
        std::vector<Caption> expected;
    } cases[] = {
        {"title before the first tick", TITLE, 0, 0, 0.0f, {pudwig, line1}},
        {"title in an odd second", TITLE, 0, 0, 1.5f, {pudwig, line1, titlePrompt}},
        {"title in an even second", TITLE, 0, 0, 2.5f, {pudwig, line1}},
        {"title at the start of an odd second", TITLE, 0, 0, 3.0f, {pudwig, line1, titlePrompt}},
        {"stage 9", SELECT, 8, 0, 1.5f, {stage, digit(9, 0)}},
        {"stage 10", SELECT, 9, 0, 0.0f, {stage, digit(1, -0.6), digit(0, 0.6)}},
        {"stage 12", SELECT, 11, 0, 0.0f, {stage, digit(1, -0.6), digit(2, 0.6)}},
        {"walking", WALKING, 0, 0, 1.5f, {}},
        {"just cleared", CLEARED, 0, 3.0f, 3.49f, {}},
        {"cleared 0.5 s ago, odd second", CLEARED, 0, 3.0f, 3.5f, {clear, clearPrompt}},
        {"cleared 0.5 s ago, even second", CLEARED, 0, 1.5f, 2.0f, {clear}},
        {"cleared long ago, even second", CLEARED, 0, 1.5f, 40.25f, {clear}},
        {"fell 0.99 s ago", FALLING, 0, 2.0f, 2.99f, {}},
        {"fell 1 s ago, odd second", FALLING, 0, 2.0f, 3.0f, {fallPrompt}},
        {"fell 1 s ago, even second", FALLING, 0, 3.5f, 4.5f, {}},
        {"fell long ago, odd second", FALLING, 0, 3.5f, 9.75f, {fallPrompt}},
    };
    for (const Case &c : cases) {
        // SetUp runs again for each row so that the phase and clocks of the row before cannot leak
        // into this one.
        SetUp();
        puzzle.titleDone = c.phase != TITLE;
        // This relies on the order of Phase: WALKING, CLEARED and FALLING come after TITLE and
        // SELECT. A new phase has to be put on the right side of WALKING.
        puzzle.playing = c.phase >= WALKING;
        puzzle.cleared = c.phase == CLEARED;
        puzzle.falling = c.phase == FALLING;
        puzzle.stageIndex = c.stageIndex;
        puzzle.outcomeTime = c.outcomeTime;
        puzzle.now = c.now;
        std::vector<Caption> seen = frameCaptions();
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

TEST_F(PuzzleDisplay, AMissingModelLeavesOnlyItsCaptionOut)
{
    // An odd second, so the prompt is part of the frame and is compared as well.
    puzzle.now = 1.0f;
    puzzleDisplay();
    std::vector<std::string> full = glRecordTexts();
    auto title = std::find(full.begin(), full.end(), "glCallList(201)");
    ASSERT_NE(title, full.end());
    *title = "glCallList(0)"; // draws nothing
    // OpenGL ignores a call of list 0. The frame is therefore expected to make the call all the
    // same, and the two records may differ in nothing but that number.
    modelLists.pudwig = 0;
    glRecordReset();
    puzzleDisplay();
    EXPECT_EQ(glRecordTexts(), full) << "without the title model the rest of the frame should stay as it was";
}

TEST_F(PuzzleDisplay, TheBoardShowsTheStageWithVisitedTilesInTheirOwnColour)
{
    puzzle.titleDone = 1; // stage selection of stage 5
    puzzle.stageIndex = 4;
    puzzleDisplay();
    std::vector<CellDrawn> cells = boardCells();
    ASSERT_EQ(cells.size(), 144u) << "the board should visit every cell";
    for (int row = 0; row < BOARD_SIZE; row++)
        for (int column = 0; column < BOARD_SIZE; column++) {
            const CellDrawn &cell = cells[row * BOARD_SIZE + column];
            int value = stageTable[4][row][column];
            // clang-format off
            int slot = row == 6 && column == 6 ? 3 : value == CELL_FLOOR ? 5 : 0;
            // clang-format on
            EXPECT_EQ(cell.slot, slot) << "row " << row << ", column " << column << " in the wrong colour";
            // The board is laid out around row 6, column 6, so that cell stands at the origin,
            // under the figure, and columns 0 to 11 run from x = -6 to 5.
            EXPECT_EQ(cell.x, column - 6) << "row " << row << ", column " << column;
            // Height follows from the cell value: 0 gives -1.25 and 2 gives -0.75. Empty cells are
            // moved and given a material like the others, but no cube is drawn for them.
            EXPECT_EQ(cell.y, value * 0.25 - 1.25) << "row " << row << ", column " << column;
            EXPECT_EQ(cell.z, row - 6) << "row " << row << ", column " << column;
            EXPECT_EQ(cell.drawn, value > 0) << "row " << row << ", column " << column;
        }
}

TEST_F(PuzzleDisplay, TheBoardSlidesUnderTheFigureAndEndsInSlotZero)
{
    startStage(0);
    arrow(GLUT_KEY_LEFT);
    ticks(3); // 0.6 of the way to row 6, column 5
    glRecordReset();
    puzzleDisplay();
    std::vector<Block> blocks = frameBlocks();
    const Block *board = boardBlock(blocks);
    ASSERT_NE(board, nullptr);
    // The first call after the board's own save is its shift. Each tick covers 0.2 of a tile, so
    // after three the figure's column is 5.4 and the board moves by 6 - 5.4 = 0.6, which leaves
    // the figure at the origin.
    const GlCall &shift = glRecordCalls()[board->begin + 1];
    ASSERT_EQ(shift.name, "glTranslatef");
    EXPECT_NEAR(shift.args[0], 6.0 - puzzle.glideColumn, 1e-6);
    EXPECT_NEAR(shift.args[0], 0.6, 1e-5) << "the board should have slid 0.6 tiles to the right";
    EXPECT_EQ(shift.args[1], 0.0);
    EXPECT_EQ(shift.args[2], 0.0);
    std::vector<CellDrawn> cells = boardCells();
    EXPECT_EQ(cells[6 * 12 + 5].slot, 3) << "the tile just entered should show as visited";
    EXPECT_EQ(cells[6 * 12 + 6].slot, 3);

    std::vector<GlCall> diffuse;
    for (const GlCall &c : glRecordNamed("glMaterialfv"))
        if (c.args[1] == GL_DIFFUSE)
            diffuse.push_back(c);
    // The last diffuse colour of the frame is the one left by the board's last cell, at row 11,
    // column 11. The figure sets none and takes it over, which is why that cell must not be a
    // floor tile.
    EXPECT_EQ(slotOf(&diffuse.back()), 0) << "the figure should be drawn in slot 0";
}

TEST_F(PuzzleDisplay, ATileEnteredTwiceVanishesAndStartsTheFallOnce)
{
    startStage(0);
    walk("L");
    // The start cell counts as entered once from the beginning, so this step brings it to 2.
    arrow(GLUT_KEY_RIGHT); // back onto the start cell
    puzzle.now = 2.75f;
    glRecordReset();
    puzzleDisplay();
    // It is drawing the frame that starts the fall: the board pass finds the count of 2 and takes
    // now as the time of the outcome.
    EXPECT_EQ(puzzle.falling, 1);
    EXPECT_EQ(puzzle.outcomeTime, 2.75f);
    std::vector<CellDrawn> cells = boardCells();
    const CellDrawn &start = cells[6 * 12 + 6];
    EXPECT_FALSE(start.drawn) << "the tile entered twice is still drawn";
    EXPECT_EQ(start.slot, -1) << "no material is chosen for the vanished tile";
    EXPECT_EQ(start.x, 0);
    EXPECT_EQ(cells[6 * 12 + 5].slot, 3);

    // The tile still has its count of 2 in this frame, so a fall already running has to keep the
    // board pass from setting the time anew.
    puzzle.now = 3.5f;
    puzzleDisplay();
    EXPECT_EQ(puzzle.outcomeTime, 2.75f) << "a later frame restarted the fall's clock";
}

// With no frame between moves (a window unmapped while a pad plays) the
// player can go on walking over a tile entered twice; the first frame must
// still hide every such tile and start the fall, or the stage is stuck.
TEST_F(PuzzleDisplay, TilesEnteredAgainWithNoFrameBetweenStillVanishAndStartTheFall)
{
    const struct {
        const char *path; // walked on stage 1 from the start cell (row 6, column 6)
        // The start cell begins at 1 and its neighbour at 0; each R adds one to the first and each
        // L one to the second. "LRLRL" thus gives 1 + 2 = 3 and 3.
        int start, left;  // visit counts then of the start cell and of its left neighbour
    } cases[] = {
        {"LR", 2, 1},
        {"LRL", 2, 2},
        {"LRLR", 3, 2},
        {"LRLRL", 3, 3},
        {"LRLRLR", 4, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        SetUp();
        startStage(0);
        walk(c.path);
        ASSERT_EQ(puzzle.visits[6][6], c.start);
        ASSERT_EQ(puzzle.visits[6][5], c.left);
        ASSERT_EQ(puzzle.falling, 0) << "no frame was drawn, so no fall has begun yet";
        puzzle.now = 4.25f;
        glRecordReset();
        puzzleDisplay();
        EXPECT_EQ(puzzle.falling, 1) << "the figure stands on a board with a tile entered again";
        EXPECT_EQ(puzzle.outcomeTime, 4.25f);
        std::vector<CellDrawn> cells = boardCells();
        ASSERT_EQ(cells.size(), 144u);
        for (int column : {5, 6}) {
            const CellDrawn &cell = cells[6 * 12 + column];
            // Two or more, not exactly two: in "LRLRLR" the counts are 4 and 3, and both tiles
            // must vanish.
            bool again = puzzle.visits[6][column] >= 2;
            EXPECT_EQ(cell.drawn, !again) << "column " << column << " entered " << puzzle.visits[6][column] << " times";
            EXPECT_EQ(cell.slot, again ? -1 : 3) << "column " << column;
        }
        ticks(1);
        EXPECT_GT(puzzle.fallDepth, 0.0f) << "the figure did not drop";
        enter();
        EXPECT_EQ(puzzle.titleDone, 0) << "ENTER after the fall did not return to the title";
    }
}

TEST_F(PuzzleDisplay, TheFigureStandsAtTheOriginTurnedAndSinking)
{
    // An angle beyond a full turn has to reach glRotatef as it is, without being brought back into
    // one turn.
    puzzle.facing = -450.0f;
    puzzle.fallDepth = 1.4f;
    puzzleDisplay();
    std::vector<Block> blocks = frameBlocks();
    const Block &figure = blocks.back();
    ASSERT_NE(firstNamed(figure, "glutSolidSphere"), nullptr) << "the figure should be drawn last";
    const std::vector<GlCall> &calls = glRecordCalls();
    // The figure's height is -0.5 less the depth of the fall: -0.5 - 1.4 = -1.9. The move comes
    // before the turn, and both directly follow the save.
    EXPECT_EQ(calls[figure.begin + 1].text(), "glTranslatef(0, -1.9, 0)");
    EXPECT_EQ(calls[figure.begin + 2].text(), "glRotatef(-450, 0, 1, 0)");
    for (size_t i = figure.begin; i < figure.end; i++)
        EXPECT_NE(calls[i].name, "glMaterialfv") << "the figure selects no material of its own";
}

} // namespace
