// ffgl_sphere.cpp -- freeglut's solid sphere: its mesh, kept by radius, slices and stacks, and stored on the device
#include "ffgl/ffgl.h"

#include "ffgl/ffgl_layer.h"

#include <vector>

// glutSolidSphere's mesh, taken apart into triangles, and the copy of it
// stored on the device that every later sphere alike is drawn from.
struct FfglSphereMesh {
    float radius;
    int slices, stacks; // 0: free
    unsigned lastUse;
    std::vector<FfglModelVertex> vertices;
    std::vector<uint16_t> indices;
    int geometry; // 0: not stored (the device had no room), drawn as the batch's own
};

static FfglSphereMesh spheres[SPHERE_SLOTS];
static unsigned useClock;

// glutSolidSphere's mesh taken apart into triangles (all of its strips',
// each strip as GL takes a triangle strip apart), with 32-bit indices.
static void sphereMesh(float radius, int slices, int stacks, std::vector<FfglModelVertex> &vertices,
                       std::vector<uint32_t> &triangles)
{
    const int count = ffglSphereVertexCount(slices, stacks);
    const int stripLength = (slices + 1) * 2;
    std::vector<float> positions((size_t)count * 3);
    std::vector<float> normals((size_t)count * 3);
    std::vector<uint32_t> strips((size_t)stripLength * stacks);
    ffglSphereMeshWide(radius, slices, stacks, positions.data(), normals.data(), strips.data());
    vertices.resize(count);
    for (size_t i = 0; i < (size_t)count; i++)
        vertices[i] = {{positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2], 0.0f},
                       {normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2], 1.0f}};
    std::vector<uint32_t> strip(ffglPrimitiveIndexCount(FFGL_TRIANGLE_STRIP, stripLength));
    ffglPrimitiveIndicesWide(FFGL_TRIANGLE_STRIP, stripLength, strip.data());
    triangles.resize(strip.size() * stacks);
    for (int s = 0; s < stacks; s++)
        for (size_t i = 0; i < strip.size(); i++)
            triangles[s * strip.size() + i] = strips[(size_t)s * stripLength + strip[i]];
}

// The kept mesh of a sphere of this radius, slices and stacks, made if need be.
static FfglSphereMesh *sphereKept(float radius, int slices, int stacks)
{
    FfglSphereMesh *mesh = &spheres[0];
    for (FfglSphereMesh &m : spheres) {
        if (m.slices == slices && m.stacks == stacks && m.radius == radius) {
            m.lastUse = ++useClock;
            return &m;
        }
        if (m.lastUse < mesh->lastUse)
            mesh = &m;
    }
    std::vector<uint32_t> indices;
    sphereMesh(radius, slices, stacks, mesh->vertices, indices);
    mesh->indices.assign(indices.begin(), indices.end());
    if (mesh->geometry != 0)
        ffglStoredRelease(mesh->geometry);
    mesh->geometry = ffglDeviceStore(mesh->vertices.data(), (int)mesh->vertices.size(), mesh->indices.data(),
                                     (int)mesh->indices.size());
    mesh->radius = radius;
    mesh->slices = slices;
    mesh->stacks = stacks;
    mesh->lastUse = ++useClock;
    return mesh;
}

// The sphere's vertices are lit by their own normals, which do not become
// current, as with freeglut's vertex arrays under Mesa. A sphere is drawn
// from its stored mesh, at the placement of the modelview and lighting now:
// its vertices are neither copied into the batch nor sent again.
void ffglutSolidSphere(double radius, int slices, int stacks)
{
    if (slices < 0 || stacks < 0) {
        ffglRecordError(FFGL_INVALID_VALUE);
        return;
    }
    if (slices == 0 || stacks < 2)
        return;
    const long long count = (long long)slices * (stacks - 1) + 2;
    if (count > VERTEX_LIMIT) {
        ffglRecordError(FFGL_OUT_OF_MEMORY);
        return;
    }
    if (count > WINDOW) {
        std::vector<FfglModelVertex> vertices;
        std::vector<uint32_t> indices;
        sphereMesh((float)radius, slices, stacks, vertices, indices);
        const FfglPiece whole = {false, 0, indices.size()};
        ffglCutIntoParts(vertices.data(), (int)count, indices.data(), &whole, 1, ffglDrawPart);
        return;
    }
    const FfglSphereMesh *mesh = sphereKept((float)radius, slices, stacks);
    ffglRunClose();
    if (mesh->geometry != 0) {
        ffglBatchDraw({mesh->geometry, false, 0, (int)mesh->indices.size(), ffglPlacementSlot(false)});
        return;
    }
    ffglRoomFor((int)count);
    const int slot = ffglPlacementSlot(false);
    ffglBatchAppend(false, mesh->vertices.data(), (int)count, mesh->indices.data(), (int)mesh->indices.size(), slot);
}

void ffglSphereReset(void)
{
    for (FfglSphereMesh &m : spheres) {
        if (m.geometry != 0)
            ffglDeviceRelease(m.geometry);
        m.geometry = 0;
        m.slices = m.stacks = 0;
        m.lastUse = 0;
    }
}
