/*
 * Holds the scene text reader and dumper to the engine's own stream format. Text is read into
 * objects, the objects are saved to bytes, and the bytes are loaded and dumped as text again, so
 * the tests can compare at either the text or the byte stage. Other tests check generated
 * geometry, morph targets and the line and message of each reported fault. OBJ files named by a
 * text come from a map in memory, through ReadTestFile.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/anim/controller/ni_geom_morpher_controller.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "tests/support/object_stream_bytes.h"
#include "tools/scene_text/scene_text.h"

namespace {

// OBJ files the texts of these tests may name.
const std::map<std::string, std::string> kObjFiles = {
    {"quad.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 1\nvn 0 0 1\nf 1/1/1 2/2/1 3/2/1 4/1/1\n"},
    {"bad_index.obj", "v 0 0 0\nf 1 2 9\n"},
};

// Answers the reader's requests for OBJ files. An unlisted name gives false and leaves kContent
// alone; the missing.obj case depends on that to get its "cannot read" error.
bool ReadTestFile(const std::string& kName, std::string& kContent)
{
    const auto kFound = kObjFiles.find(kName);
    if (kFound == kObjFiles.end())
        return false;
    kContent = kFound->second;
    return true;
}

// Faulty text makes this throw SceneTextError. Only the test of faults catches it; in the others
// the exception ends the test as a failure.
std::vector<ObjectRef<NiObject>> Read(const std::string& kText) { return ReadSceneText(kText, ReadTestFile); }

// Every form the text can describe, each written as the dump prints it: the
// text is read, saved, loaded back by the engine and dumped, and must come
// back unchanged; reading the dump again saves the same bytes.
const char* const kCanonicalTexts[] = {
    // Transforms, flags, the three kinds of extra data (kept sorted by
    // name), a child, and names that need escapes.
    "node \"root\" {\n"
    "  translate 1 -2 3.5\n"
    "  rotate 0 1 0 -1 0 0 0 0 1\n"
    "  scale 2\n"
    "  flags 1\n"
    "  integer_extra \"a count\" -7\n"
    "  string_extra \"b tag\" \"say \\\"hi\\\" \\\\ there\"\n"
    "  floats_extra \"c values\" { 1 2.5 -3 }\n"
    "  node \"child\" {\n"
    "    translate 0 0 1\n"
    "  }\n"
    "}\n",
    // Properties in their order.
    "node \"props\" {\n"
    "  material {\n"
    "    ambient 0.25 0.5 0.75\n"
    "    diffuse 1 0.5 0\n"
    "    specular 0.125 0.125 0.125\n"
    "    emissive 0 0.5 0\n"
    "    shine 12\n"
    "    alpha 0.5\n"
    "  }\n"
    "  alpha {\n"
    "    blend 1\n"
    "    source 6\n"
    "    destination 7\n"
    "    test 1\n"
    "    test_mode 4\n"
    "    test_reference 128\n"
    "    no_sorter 1\n"
    "  }\n"
    "  texture \"textures\\\\wall.tga\" {\n"
    "    clamp 0\n"
    "    filter 5\n"
    "    set 1\n"
    "    apply 0\n"
    "  }\n"
    "}\n",
    // A pane whose glow map is lit over its base map.
    "node \"pane\" {\n"
    "  texture \"glass.dds\" {\n"
    "    clamp 3\n"
    "    filter 2\n"
    "    set 0\n"
    "    apply 2\n"
    "    glow \"glow.dds\"\n"
    "  }\n"
    "}\n",
    // Two keyframe controllers in their order, with every channel.
    "node \"moving\" {\n"
    "  keyframe {\n"
    "    cycle clamp\n"
    "    active 0\n"
    "    frequency 2\n"
    "    phase 0.5\n"
    "    range 0 4\n"
    "    position {\n"
    "      0 0 0 0\n"
    "      4 1 2 3\n"
    "    }\n"
    "    rotation {\n"
    "      0 1 0 0 0\n"
    "      2 0.707106769 0 0 0.707106769\n"
    "    }\n"
    "    scale {\n"
    "      0 1\n"
    "      1 3\n"
    "    }\n"
    "  }\n"
    "  keyframe {\n"
    "    cycle reverse\n"
    "    active 1\n"
    "    frequency 1\n"
    "    phase 0\n"
    "    range 1 2\n"
    "    scale {\n"
    "      1 1\n"
    "      2 0.5\n"
    "    }\n"
    "  }\n"
    "}\n",
    // Collision volumes: a sphere and a turned box.
    "node \"solid\" {\n"
    "  collision sphere {\n"
    "    centre 0 0 1\n"
    "    mode 1\n"
    "    radius 3\n"
    "  }\n"
    "  node \"crate\" {\n"
    "    collision box {\n"
    "      centre 1 2 3\n"
    "      mode 2\n"
    "      axes 0 1 0 -1 0 0 0 0 1\n"
    "      extents 0.5 1 2\n"
    "    }\n"
    "  }\n"
    "}\n",
    // A mesh with every vertex array, and a second top object.
    "mesh \"quad\" {\n"
    "  vertices {\n"
    "    0 0 0\n"
    "    1 0 0\n"
    "    1 1 0\n"
    "  }\n"
    "  normals {\n"
    "    0 0 1\n"
    "    0 0 1\n"
    "    0 0 1\n"
    "  }\n"
    "  colors {\n"
    "    1 0 0 1\n"
    "    0 1 0 0.5\n"
    "    0 0 1 0\n"
    "  }\n"
    "  uvs {\n"
    "    0 0\n"
    "    1 0\n"
    "    1 1\n"
    "  }\n"
    "  triangles {\n"
    "    0 1 2\n"
    "  }\n"
    "}\n"
    "node \"second top\" {\n"
    "}\n",
    // A skin whose bones come after the mesh, with its partitions.
    "node \"figure\" {\n"
    "  mesh \"body\" {\n"
    "    vertices {\n"
    "      0 0 0\n"
    "      1 0 0\n"
    "      0 0 1\n"
    "      1 0 1\n"
    "    }\n"
    "    triangles {\n"
    "      0 1 3\n"
    "      0 3 2\n"
    "    }\n"
    "    skin \"figure\" {\n"
    "      bone \"hip\" {\n"
    "        weights {\n"
    "          0 1\n"
    "          1 0.75\n"
    "          3 0.25\n"
    "        }\n"
    "      }\n"
    "      bone \"knee\" {\n"
    "        translate 0 0 -1\n"
    "        rotate 1 0 0 0 0 1 0 -1 0\n"
    "        scale 0.5\n"
    "        weights {\n"
    "          1 0.25\n"
    "          2 1\n"
    "          3 0.75\n"
    "        }\n"
    "      }\n"
    "      partition 2 2\n"
    "    }\n"
    "  }\n"
    "  node \"hip\" {\n"
    "    node \"knee\" {\n"
    "      translate 0 0 1\n"
    "    }\n"
    "  }\n"
    "}\n",
};

// The text check shows that nothing written in a case is lost or printed differently. Once the
// texts agree, the byte check reads the same text a second time, so it asks that reading and
// saving be repeatable: nothing that varies between two reads, such as an address, may reach the
// stream.
TEST(SceneText, EveryFormRoundTripsThroughTheEngine)
{
    for (const char* pcText : kCanonicalTexts) {
        // Saving comes before dumping so that the dump sees objects built by the engine's loader
        // and not those the reader made. Anything the stream drops then shows up as a difference
        // in the text.
        const std::string kBytes = SaveToBytes(Read(pcText));
        EXPECT_EQ(DumpSceneText(LoadAllFromBytes(kBytes)), pcText);
        // The case's text is added to the message because the compared bytes alone would hardly
        // tell which case failed.
        EXPECT_EQ(SaveToBytes(Read(DumpSceneText(LoadAllFromBytes(kBytes)))), kBytes) << pcText;
    }
}

// A scene made with the engine's own classes dumps as its description.
TEST(SceneText, AHandBuiltSceneDumpsAsItsDescription)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    spRoot->SetName("hand built");
    spRoot->SetTranslation(0.0f, 0.0f, 1.5f);
    auto* pkTag = new NiStringExtraData("value");
    pkTag->SetName("tag");
    spRoot->AddExtraData(pkTag);
    // The three null arrays leave the mesh without normals, colours and texture coordinates, so
    // the description below has no blocks for them. The shape has one triangle, over corners 0, 1
    // and 2.
    auto* pkShape = new NiTriShape(3, new NiVec3[3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, nullptr, nullptr, nullptr, 0, 0, 1,
                                   new uint16_t[3]{0, 1, 2});
    pkShape->SetName("tri");
    auto* pkMaterial = new NiMaterialProperty;
    // Only alpha is set. The other material numbers in the description are the engine's defaults,
    // so changing a default breaks this test.
    pkMaterial->SetAlpha(0.25f);
    pkShape->AddProperty(pkMaterial);
    spRoot->AddChild(pkShape);
    // The root prints its translation but no rotation or scale, since those were left at their
    // initial values, whereas the material prints all its numbers, defaults included. Properties
    // come before the vertex and triangle blocks, although the geometry was given first.
    const std::string kDescription =
        "node \"hand built\" {\n"
        "  translate 0 0 1.5\n"
        "  string_extra \"tag\" \"value\"\n"
        "  mesh \"tri\" {\n"
        "    material {\n"
        "      ambient 0.5 0.5 0.5\n"
        "      diffuse 0.5 0.5 0.5\n"
        "      specular 0 0 0\n"
        "      emissive 0 0 0\n"
        "      shine 4\n"
        "      alpha 0.25\n"
        "    }\n"
        "    vertices {\n"
        "      0 0 0\n"
        "      1 0 0\n"
        "      0 1 0\n"
        "    }\n"
        "    triangles {\n"
        "      0 1 2\n"
        "    }\n"
        "  }\n"
        "}\n";
    // Here the live objects are dumped directly, without a trip through the stream.
    EXPECT_EQ(DumpSceneText({ObjectRef<NiObject>(spRoot)}), kDescription);
    // Equal bytes mean that the reader builds the same scene as the engine calls above, including
    // any saved field that the text does not show.
    EXPECT_EQ(SaveToBytes(Read(kDescription)), SaveToBytes(spRoot));
}

// The data of the first child mesh of the first top node.
const NiTriShapeData& ShapeData(const std::vector<ObjectRef<NiObject>>& kTops)
{
    // The scene must start with a node whose first child is a mesh, as the generator test's texts
    // do. The returned reference points into that scene, so kTops has to outlive it.
    const auto* pkNode = NiDynamicCast<NiNode>(kTops.at(0).Get());
    const auto* pkShape = NiDynamicCast<NiTriShape>(pkNode->GetChildAt(0));
    return *NiDynamicCast<NiTriShapeData>(pkShape->GetModelData());
}

// The generators: sizes, and every triangle wound so that it faces where its
// corners' normals point; the text they dump reads back to the same bytes.
TEST(SceneText, GeneratorsMakeOutwardFacingMeshesThatRoundTrip)
{
    struct Case {
        const char* pcStatement;
        // The box has 4 vertices on each of 6 faces, 24, because faces with different normals
        // cannot share corners. The plane is divided 3 by 2, which takes (3 + 1) * (2 + 1) = 12.
        // The height patch has one vertex for each of its 3 * 2 heights, and the OBJ quad keeps
        // its 4 corners.
        uint16_t usVertices;
        // Each quad gives two triangles: 6 * 2 = 12 for the box, 3 * 2 * 2 = 12 for the plane and
        // 2 for the OBJ face. The patch's 3 and 2 count heights, not cells, so it has (3 - 1) * (2
        // - 1) * 2 = 4. The cylinder's 20 is four for each of its 5 sides.
        uint16_t usTriangles;
    } const akCases[] = {
        {"box 1 2 3", 24, 12},
        {"plane 2 2 3 2", 12, 12},
        {"cylinder 1 2 5", 24, 20},
        {"heightpatch 3 2 1 { 0 0.5 1 0.5 1 0.5 }", 6, 4},
        {"obj \"quad.obj\"", 4, 2},
    };
    for (const Case& kCase : akCases) {
        // The mesh is wrapped in a node because ShapeData looks for it as a first child.
        const std::string kText = std::string("node \"n\" {\n  mesh \"m\" {\n    ") + kCase.pcStatement + "\n  }\n}\n";
        // kData, pkV and pkN below all point into these objects, so they have to stay alive for
        // the whole pass.
        const std::vector<ObjectRef<NiObject>> kTops = Read(kText);
        const NiTriShapeData& kData = ShapeData(kTops);
        EXPECT_EQ(kData.GetVertexCount(), kCase.usVertices) << kCase.pcStatement;
        // A wrong triangle count ends the whole test, later cases included, whereas a wrong vertex
        // count is only recorded.
        ASSERT_EQ(kData.GetTriangleCount(), kCase.usTriangles) << kCase.pcStatement;
        const NiVec3* pkV = kData.GetVertices();
        const NiVec3* pkN = kData.GetNormals();
        // The loop reads a normal for every corner, so a mesh without normals must stop the test
        // here.
        ASSERT_NE(pkN, nullptr);
        for (uint16_t t = 0; t < kData.GetTriangleCount(); ++t) {
            // The list holds three indices per triangle, so triangle 2 uses entries 6, 7 and 8.
            const uint16_t* pusCorner = kData.GetTriList() + 3 * t;
            // The cross product of the two edges leaving the first corner points to the side from
            // which the corners run counter-clockwise. For (0, 0, 0), (1, 0, 0) and (1, 1, 0) it
            // is (1, 0, 0) x (1, 1, 0) = (0, 0, 1), the normal given in quad.obj.
            const NiVec3 kFacing = (pkV[pusCorner[1]] - pkV[pusCorner[0]]).Cross(pkV[pusCorner[2]] - pkV[pusCorner[0]]);
            // The normals need not be parallel to the facing, only on its side, which leaves room
            // for smoothed ones. Requiring more than 0 also rejects a triangle without area, whose
            // cross product is zero.
            for (int c = 0; c < 3; ++c)
                EXPECT_GT(kFacing.Dot(pkN[pusCorner[c]]), 0.0f) << kCase.pcStatement << " triangle " << t;
        }
        const std::string kBytes = SaveToBytes(kTops);
        // Bytes are compared and not text, because the dump lists the mesh's arrays where kText
        // has the generator statement.
        EXPECT_EQ(SaveToBytes(Read(DumpSceneText(LoadAllFromBytes(kBytes)))), kBytes) << kCase.pcStatement;
    }
}

// A morph's targets stretch the mesh about its centre; target 0 is the mesh.
TEST(SceneText, AMorphStretchesTheMeshAboutItsCentre)
{
    // Each stretch gives one factor per axis, and a vertex's offset is its distance from the
    // centre times that factor. With 0.5 on x, vertex 0 moves by 0.5 * (1 - 7/3) = -2/3, away from
    // the centre. The line breaks in the text do not matter to the number blocks, so nine numbers
    // in a row make three vertices.
    const std::vector<ObjectRef<NiObject>> kRead = Read("mesh \"m\" {\n vertices { 1 0 0 3 0 0 3 2 0 }\n triangles { 0 1 2 }\n"
                                        " morph { stretch 0.5 0 0 stretch 0 1 0 }\n}");
    ASSERT_EQ(kRead.size(), 1u);
    // The cast to NiAVObject relies on the one top object being the mesh. The morpher is expected
    // at the head of its controller list.
    auto* pkMorpher =
        NiDynamicCast<NiGeomMorpherController>(static_cast<NiAVObject*>(kRead[0].Get())->GetControllers());
    ASSERT_NE(pkMorpher, nullptr);
    const NiMorphData& kData = *pkMorpher->GetMorphData();
    // The base shape and one target for each of the two stretches.
    ASSERT_EQ(kData.GetNumTargets(), 3u);
    // Relative targets hold offsets to add to the base, which is why targets 1 and 2 are compared
    // with differences and target 0 with a position.
    EXPECT_TRUE(kData.GetRelativeTargets());
    EXPECT_EQ(kData.GetTarget(0).m_kVertices[1], NiVec3(3, 0, 0));
    // The centre is (7/3, 2/3, 0).
    EXPECT_NEAR(kData.GetTarget(1).m_kVertices[0].x, 0.5f * (1.0f - 7.0f / 3.0f), 1e-6f);
    // A factor of 0 must leave y exactly alone, although vertex 0 lies 2/3 below the centre.
    EXPECT_EQ(kData.GetTarget(1).m_kVertices[0].y, 0.0f);
    // A factor of 1 adds the full distance, 2 - 2/3 = 4/3, so at full weight the vertex is twice
    // as far from the centre.
    EXPECT_NEAR(kData.GetTarget(2).m_kVertices[2].y, 2.0f - 2.0f / 3.0f, 1e-6f);
}

TEST(SceneText, FaultsNameTheirLineAndReason)
{
    std::string kDeep;
    for (int i = 0; i < 70; ++i)
        kDeep += "node \"n\" {\n";
    struct Case {
        std::string kText;
        int iLine;
        // A part of the message, searched for with find, so the wording around it may change
        // without breaking the case.
        const char* pcReason;
    } const akCases[] = {
        {"", 1, "the text holds no object"},
        {"light \"l\" { }", 1, "expected 'node' or 'mesh', found 'light'"},
        {"node \"a\" {\n", 2, "expected a word, found the end of the text"},
        {"node \"a\" {\n  bogus 1\n}", 2, "unknown statement 'bogus' in a node"},
        {"node \"a\" {\n  translate 1 2\n}", 3, "expected a number, found '}'"},
        {"node \"a\n\" { }", 1, "quoted text not closed on its line"},
        {"node \"a\" {\x01}", 1, "control character"},
        {"node \"a\" { translate 1e99 0 0 }", 1, "'1e99' is not a finite number"},
        {"node \"a\" { scale 0 }", 1, "scale must be above 0"},
        {"node \"a\" { flags 70000 }", 1, "70000 lies outside 0 to 65535"},
        {"node \"a\" { axis_angle 90 0 0 0 }", 1, "the rotation axis is zero"},
        {"node \"a\" {\n string_extra \"x\" \"1\"\n string_extra \"x\" \"2\" }", 3, "two extra data named \"x\""},
        {"node \"a\" { keyframe { position { 1 0 0 0 1 0 0 0 } } }", 1, "key times must rise"},
        {"node \"a\" { keyframe { scale { 1 2 3 } } }", 1, "scale keys need 2 numbers each, the block holds 3"},
        {"node \"a\" { collision cone { } }", 1, "a sphere or a box, not 'cone'"},
        {"mesh \"m\" { box 1 1 1 mesh \"n\" { } }", 1, "unknown statement 'mesh' in a mesh"},
        {"mesh \"m\" {\n triangles { 0 1 2 }\n}", 3, "the mesh has no vertices"},
        {"mesh \"m\" { vertices { 0 0 0 1 0 0 } triangles { 0 1 2 } }", 1, "triangle index 2 lies beyond"},
        {"mesh \"m\" { vertices { 0 0 0 } triangles { 0 0 } }", 1, "not a whole number of triangles"},
        {"mesh \"m\" { vertices { 0 0 0 } normals { 0 0 1 0 0 1 } triangles { 0 0 0 } }", 1,
         "1 vertices but 2 normals"},
        {"mesh \"m\" {\n box 1 1 1\n plane 1 1 1 1 }", 3, "the mesh's vertices are already given"},
        {"mesh \"m\" { heightpatch 2 2 1 { 0 1 2 } }", 1, "the patch needs 4 heights, has 3"},
        {"mesh \"m\" { cylinder 1 1 2 }", 1, "2 lies outside 3 to 1000"},
        {"mesh \"m\" { obj \"missing.obj\" }", 1, "cannot read the OBJ file \"missing.obj\""},
        {"mesh \"m\" { obj \"bad_index.obj\" }", 1, "bad_index.obj line 2: OBJ: corner '2' names no listed vertex"},
        {"mesh \"m\" {\n plane 1 1 1 1\n skin \"nobody\" { bone \"m\" { } }\n}", 3,
         "the skin's root \"nobody\" is no object of the mesh's scene"},
        {"mesh \"m\" {\n plane 1 1 1 1\n skin \"m\" { bone \"m\" { weights { 9 1 } } }\n}", 3,
         "weighs vertex 9, beyond the mesh"},
        {"mesh \"m\" { plane 1 1 1 1 skin \"m\" { } }", 1, "a skin needs at least one bone"},
        {"mesh \"m\" { box 1 1 1 morph { } }", 1, "a morph has at least one stretch"},
        {"mesh \"m\" { box 1 1 1 morph { shrink 1 1 1 } }", 1, "unknown statement 'shrink' in a morph"},
        {"mesh \"m\" {\n box 1 1 1\n morph { stretch 1 0 0 }\n morph { stretch 0 1 0 } }", 4,
         "a mesh has one morph"},
        {kDeep, 65, "objects nested deeper than 64"},
    };
    for (const Case& kCase : akCases) {
        try {
            Read(kCase.kText);
            // Reached only when Read accepts the text. The failure is recorded and the loop goes
            // on, so one run shows every case that goes wrong.
            ADD_FAILURE() << "accepted: " << kCase.kText;
        } catch (const SceneTextError& kError) {
            // Line and reason are checked separately, each with the full message attached, so that
            // a fault reported for the right reason on the wrong line can be told from an
            // unrelated one.
            EXPECT_EQ(kError.Line(), kCase.iLine) << kCase.kText << ": " << kError.what();
            EXPECT_NE(std::string(kError.what()).find(kCase.pcReason), std::string::npos)
                << kCase.kText << ": " << kError.what();
        }
    }
}

}  // namespace
