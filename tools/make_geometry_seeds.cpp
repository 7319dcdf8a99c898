// Writes small NIF files of geometry for the geometry fuzz target: a skinned
// triangle list with its partition, strips, lines, particles, a camera, and
// rooms with portals and the special nodes. With --classes it writes instead
// one file per named class, holding one new object of that class, so that
// the NIF fuzz targets start from every object reader.
// Usage: make_geometry_seeds <out folder>
//        make_geometry_seeds --classes <out folder> <class name>...
#include <cstdio>
#include <string>

#include "engine/core/node/ni_billboard_node.h"
#include "engine/core/node/ni_bsp_node.h"
#include "engine/core/node/ni_lod_node.h"
#include "engine/core/node/ni_range_lod_data.h"
#include "engine/core/node/ni_sort_adjust_node.h"
#include "engine/core/portal/ni_portal.h"
#include "engine/core/portal/ni_room.h"
#include "engine/core/portal/ni_room_group.h"
#include "engine/core/scene/ni_node.h"
#include "engine/start/ni_engine_start.h"
#include "engine/core/stream/ni_class_factory.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_lines.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_strips.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "engine/render/skin/ni_skin_partition.h"

namespace {

// Copies the list into a new[] array, the form in which the geometry and skin classes take their
// data. Whoever ends up holding the array must release it with delete[].
template <class T>
T* Array(std::initializer_list<T> kValues)
{
    T* pkArray = new T[kValues.size()];
    std::copy(kValues.begin(), kValues.end(), pkArray);
    return pkArray;
}

NiVec3* QuadPositions() { return Array<NiVec3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}); }

// Builds two triangles over four vertices, with vertices 0 and 1 bound to the first bone and 2 and
// 3 to the second. The same binding is written twice, in the skin data by bone and in the
// partition by vertex, and the two must agree.
NiObject* SkinnedQuad()
{
    NiNode* pkRoot = new NiNode;
    NiNode* pkBone0 = new NiNode;
    NiNode* pkBone1 = new NiNode;
    pkRoot->AddChild(pkBone0);
    pkRoot->AddChild(pkBone1);
    // The counts must match the arrays: 4 positions, normals and texture points, and 2 triangles
    // with 3 indices each, so 6 indices.
    NiTriShape* pkShape = new NiTriShape(4, QuadPositions(), Array<NiVec3>({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}),
                                         nullptr, Array<NiPoint2>({{0, 0}, {1, 0}, {0, 1}, {1, 1}}), 1, 0, 2,
                                         Array<uint16_t>({0, 1, 2, 2, 1, 3}));
    pkRoot->AddChild(pkShape);
    NiSkinData::BoneData* pkBones = new NiSkinData::BoneData[2];
    pkBones[0].m_usVerts = 2;
    // Each pair is a vertex index and its weight; m_usVerts must equal the number of pairs.
    pkBones[0].m_pkBoneVertData = Array<NiSkinData::BoneVertData>({{0, 1.0f}, {1, 1.0f}});
    pkBones[1].m_usVerts = 2;
    pkBones[1].m_pkBoneVertData = Array<NiSkinData::BoneVertData>({{2, 1.0f}, {3, 1.0f}});
    NiSkinData* pkData = new NiSkinData(2, pkBones, NiXform(), pkShape->GetModelData()->GetVertices());
    NiSkinPartition::Partition* pkParts = new NiSkinPartition::Partition[1];
    pkParts[0].m_usVertices = 4;
    pkParts[0].m_usTriangles = 2;
    pkParts[0].m_usBones = 2;
    pkParts[0].m_usBonesPerVertex = 1;
    pkParts[0].m_pusBones = Array<uint16_t>({0, 1});
    pkParts[0].m_pusVertexMap = Array<uint16_t>({0, 1, 2, 3});
    // One weight for each vertex and bone influence: 4 vertices * 1 bone per vertex = 4 values.
    // The bone palette below has the same size.
    pkParts[0].m_pfWeights = Array<float>({1, 1, 1, 1});
    pkParts[0].m_pusTriList = Array<uint16_t>({0, 1, 2, 2, 1, 3});
    // Palette entries are positions in m_pusBones, not scene bones; here both numberings coincide
    // because that list is 0, 1.
    pkParts[0].m_pucBonePalette = Array<uint8_t>({0, 0, 1, 1});
    NiSkinPartition* pkPartition = new NiSkinPartition;
    pkPartition->SetPartitions(pkParts, 1);
    pkData->SetSkinPartition(pkPartition);
    // The order must follow pkBones, since bone i of the skin data is matched with node i of this
    // array.
    NiAVObject* apkBones[] = {pkBone0, pkBone1};
    pkShape->SetSkinInstance(new NiSkinInstance(pkData, pkRoot, apkBones));
    return pkRoot;
}

NiObject* Mixed()
{
    NiNode* pkRoot = new NiNode;
    // Two strips of 4 and 3 indices make (4 - 2) + (3 - 2) = 3 triangles and need 4 + 3 = 7
    // indices. Changing a strip length means changing all three.
    pkRoot->AddChild(new NiTriStrips(4, QuadPositions(), nullptr, nullptr, nullptr, 0, 0, 3, 2,
                                     Array<uint16_t>({4, 3}), Array<uint16_t>({0, 1, 2, 3, 3, 2, 1})));
    pkRoot->AddChild(new NiLines(4, QuadPositions(), nullptr, nullptr, 0, 0, nullptr));
    pkRoot->AddChild(new NiParticles(4, QuadPositions(), nullptr, nullptr, nullptr));
    NiCamera* pkCamera = new NiCamera;
    // Child 0 is the strips object added first, so the camera refers to an object that is also
    // reached through the root. Adding another child before it would change the target.
    pkCamera->SetScene(pkRoot->GetChildAt(0));
    pkRoot->AddChild(pkCamera);
    return pkRoot;
}

// Builds two rooms joined by one door, with a level-of-detail node as fixture of the first and a
// BSP node as fixture of the second, so that one file covers links between objects as well as
// plain children.
NiObject* RoomsAndNodes()
{
    NiRoomGroup* pkGroup = new NiRoomGroup;
    NiRoom* pkA = new NiRoom;
    NiRoom* pkB = new NiRoom;
    pkA->AddWall(NiPlaneEq(NiVec3(1, 0, 0), 0.0f));
    pkB->AddWall(NiPlaneEq(NiVec3(-1, 0, 0), -10.0f));
    // Three corners, matching the count passed to NiPortal; all lie in the plane x = 10.
    const NiVec3 akDoor[] = {{10, -1, -1}, {10, 1, -1}, {10, 1, 1}};
    NiPortal* pkDoor = new NiPortal(3, akDoor, pkB, true);
    // One portal object serves both rooms: the exit of pkA is the entry of pkB, the room it was
    // constructed with.
    pkA->AddExitPortal(pkDoor);
    pkB->AddEntryPortal(pkDoor);
    NiLODNode* pkLod = new NiLODNode;
    NiRangeLODData* pkRanges = new NiRangeLODData;
    // The ranges meet at 10, one for each of the two children added below, in the same order.
    pkRanges->SetRange(0, 0, 10);
    pkRanges->SetRange(1, 10, 100);
    pkLod->SetLODData(pkRanges);
    pkLod->AddChild(new NiTriShape(4, QuadPositions(), nullptr, nullptr, nullptr, 0, 0, 2,
                                   Array<uint16_t>({0, 1, 2, 2, 1, 3})));
    pkLod->AddChild(new NiBillboardNode);
    pkA->AddFixture(pkLod);
    NiBSPNode* pkBsp = new NiBSPNode;
    pkBsp->SetModelPlane(NiPlaneEq(NiVec3(0, 1, 0), 2.0f));
    pkBsp->AddChild(new NiSortAdjustNode);
    pkB->AddFixture(pkBsp);
    pkGroup->AddChild(pkA);
    pkGroup->AddChild(pkB);
    // The rooms are registered a second time, as rooms, in addition to being children of the
    // group.
    pkGroup->AddRoom(pkA);
    pkGroup->AddRoom(pkB);
    return pkGroup;
}

bool Write(const std::string& kPath, NiObject* pkTop)
{
    // The reference keeps the object graph alive until the stream has saved it; callers pass a
    // fresh raw pointer.
    ObjectRef<NiObject> spTop = pkTop;
    NiObjectStream kStream;
    kStream.InsertTopObject(spTop);
    return kStream.SaveFile(kPath.c_str());
}

// "class_<name>.nif" for each class name; false when a name is unknown or a
// file cannot be written.
bool WriteEveryClass(const std::string& kFolder, char** ppcNames, int iCount)
{
    bool bAll = true;
    for (int i = 0; i < iCount; ++i) {
        NiObject* pkObject = NiClassFactory::Create(ppcNames[i]);
        // The null test comes first, so Write is not called for an unknown name. A failure is
        // reported and the loop goes on, so one bad name does not cost the remaining files.
        if (!pkObject || !Write(kFolder + "/class_" + ppcNames[i] + ".nif", pkObject)) {
            std::fprintf(stderr, "make_geometry_seeds: no file for class %s\n", ppcNames[i]);
            bAll = false;
        }
    }
    return bAll;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool bClasses = argc > 1 && std::string(argv[1]) == "--classes";
    // With --classes the minimum of 3 covers program, switch and folder; an empty name list is
    // accepted, writes nothing and counts as success.
    if (argc < (bClasses ? 3 : 2)) {
        std::fprintf(stderr, "usage: make_geometry_seeds <out folder>\n"
                             "       make_geometry_seeds --classes <out folder> <class name>...\n");
        return 2;
    }
    // The engine must be running before any object is created, and it is stopped after the last
    // file has been saved.
    NiStartEngine();
    const std::string kFolder = argv[bClasses ? 2 : 1];
    // Class names start at argv[3], so argc - 3 of them remain. In the other mode && stops at the
    // first file that fails, and the later scenes are not built.
    const bool bWritten =
        bClasses ? WriteEveryClass(kFolder, argv + 3, argc - 3)
                 : Write(kFolder + "/skinned_quad.nif", SkinnedQuad()) && Write(kFolder + "/mixed.nif", Mixed()) &&
                       Write(kFolder + "/rooms_and_nodes.nif", RoomsAndNodes());
    NiStopEngine();
    if (!bWritten) {
        std::fprintf(stderr, "make_geometry_seeds: cannot write every file into %s\n", kFolder.c_str());
        return 1;
    }
    return 0;
}
