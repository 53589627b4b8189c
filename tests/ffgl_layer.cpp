// ffgl_layer.cpp -- the fixed-function layer's state without a device: lists, stacks, attributes, batches
#include "platform/ffgl.h"
#include "tests/ffgl_record.h"

#include <gtest/gtest.h>

namespace {

// A list of vertices without normals takes the caller's current normal at each call.
TEST(FfglLists, verticesWithoutNormalTakeTheCallersNormal)
{
    ffglRecordReset();
    const float white[4] = {1, 1, 1, 1};
    const float position[4] = {0, 0, 10, 1};
    ffglLightfv(0x4000, 0x1203, position);
    ffglEnable(0x4000);
    ffglEnable(0x0B50);
    ffglMaterialfv(0x0408, 0x1201, white);
    unsigned int list = ffglGenLists(1);
    ffglNewList(list, 0x1300);
    ffglBegin(0x0004);
    ffglVertex2f(0, 0);
    ffglVertex2f(1, 0);
    ffglVertex2f(0, 1);
    ffglEnd();
    ffglEndList();
    EXPECT_TRUE(ffglRecordPrimitives().empty()) << "compiling a list drew it";
    ffglNormal3f(0, 0, 1);
    ffglCallList(list);
    ffglNormal3f(0, 0, -1);
    ffglCallList(list);
    const auto &drawn = ffglRecordPrimitives();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_GT(drawn[0].corner[0].colour[0], 0.9f) << "facing the light, the list is lit";
    EXPECT_LT(drawn[1].corner[0].colour[0], 0.3f) << "facing away, only ambient remains";
}

} // namespace
