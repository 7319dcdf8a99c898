// Prints loaded engine objects as scene text (see scene_text.h). Values equal
// to a new object's defaults are left out of transforms; every member of the
// forms the text knows is printed, and anything else is named in a comment
// so that a dump never hides what it skipped.
#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/anim/keys/ni_keyframe_data.h"
#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "engine/core/extra/ni_floats_extra_data.h"
#include "engine/core/extra/ni_integer_extra_data.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "engine/render/skin/ni_skin_partition.h"
#include "engine/render/texture/ni_source_texture.h"
#include "tools/scene_text/scene_text.h"

namespace {

// Walks each object tree depth first and appends its text to m_kOut line by line. Object prints
// one node or mesh and hands its parts to Extra, Property, Controller, Collision and Mesh before
// it calls itself for the children. Line is the one place that writes to the output, and Open and
// Close keep the indent in step with the braces. The statement words and the order of their
// numbers have to match what SceneReader accepts, so a change here needs its twin there.
class SceneDumper {
public:
    // The text gathers in a member that is not cleared here, so a dumper serves one call. A null
    // entry fails the cast just as a foreign type does and is reported as "(none)".
    std::string Dump(const std::vector<ObjectRef<NiObject>>& kTops)
    {
        for (const ObjectRef<NiObject>& spTop : kTops) {
            if (auto* pkObject = NiDynamicCast<NiAVObject>(spTop.Get()))
                Object(*pkObject);
            else
                Line("# not shown: top object %s", spTop ? spTop->GetClassName() : "(none)");
        }
        return m_kOut;
    }

private:
    // Formats twice: the first pass only measures, the second writes straight into the grown
    // output, so a line has no length limit. The format attribute counts the hidden this pointer
    // as argument 1, hence 2 and 3.
    void Line(const char* pcFormat, ...) __attribute__((format(printf, 2, 3)))
    {
        m_kOut.append(static_cast<size_t>(m_iIndent) * 2, ' ');
        va_list kArgs;
        va_start(kArgs, pcFormat);
        // Measuring uses up an argument list, so it runs on a copy and leaves kArgs fresh for the
        // pass that writes.
        va_list kCopy;
        va_copy(kCopy, kArgs);
        const int iLength = std::vsnprintf(nullptr, 0, pcFormat, kCopy);
        va_end(kCopy);
        const size_t uiStart = m_kOut.size();
        // The extra byte is for the terminating zero vsnprintf writes, and that byte then becomes
        // the newline. For "}" the length is 1, the output grows by 2 and ends as "}" and a
        // newline. A negative length, meaning a format error, counts as 0.
        m_kOut.resize(uiStart + static_cast<size_t>(std::max(iLength, 0)) + 1);
        std::vsnprintf(&m_kOut[uiStart], static_cast<size_t>(std::max(iLength, 0)) + 1, pcFormat, kArgs);
        va_end(kArgs);
        m_kOut.back() = '\n';
    }

    // A number that reads back to the same float.
    static std::string Number(float fValue)
    {
        // Nine significant digits are enough to tell any two floats apart: 0.1f prints as
        // 0.100000001, while 1 stays "1". The longest form, with sign, point and exponent, is well
        // under 32 characters.
        char acText[32];
        std::snprintf(acText, sizeof(acText), "%.9g", static_cast<double>(fValue));
        return acText;
    }

    // Joins values with single spaces and none at the ends, so {1, 0.5, 0} gives "1 0.5 0".
    static std::string Numbers(std::initializer_list<float> kValues)
    {
        std::string kText;
        for (float fValue : kValues) {
            if (!kText.empty())
                kText += ' ';
            kText += Number(fValue);
        }
        return kText;
    }

    // Escapes just the two characters the lexer unescapes, so the name a"b is written "a\"b". A
    // null pointer gives a pair of quotes with nothing between them.
    static std::string Quoted(const char* pcText)
    {
        std::string kText = "\"";
        for (const char* pc = pcText ? pcText : ""; *pc; ++pc) {
            if (*pc == '"' || *pc == '\\')
                kText += '\\';
            kText += *pc;
        }
        return kText + "\"";
    }

    // A block's first line: its keyword and, when given, what it names.
    void Open(const char* pcKeyword, const std::string& kNamed = std::string())
    {
        // Tells a block without a name from one whose name is empty: Quoted returns at least its
        // two quotes, so an unnamed node still prints its quotes, which the reader demands after
        // the keyword.
        if (kNamed.empty())
            Line("%s {", pcKeyword);
        else
            Line("%s %s {", pcKeyword, kNamed.c_str());
        ++m_iIndent;
    }

    // The indent drops before the brace is printed, which puts the brace under the line that
    // opened the block. Each Open needs exactly one Close on the same path.
    void Close()
    {
        --m_iIndent;
        Line("}");
    }

    // Compares each part with a fresh NiXform and leaves out those that match; the reader starts
    // from the same kind of default, so a missing statement reads back as that value. Used for
    // objects and for the bones of a skin.
    void Transform(const NiXform& kXform)
    {
        const NiXform kDefault;
        if (!(kXform.m_kTranslate == kDefault.m_kTranslate)) {
            const NiVec3& t = kXform.m_kTranslate;
            Line("translate %s", Numbers({t.x, t.y, t.z}).c_str());
        }
        if (!kXform.m_kRotate.Equals(kDefault.m_kRotate)) {
            // Nine numbers row by row, the order in which SceneReader::Matrix fills them in.
            const NiMat3x3& m = kXform.m_kRotate;
            Line("rotate %s", Numbers({m.GetEntry(0, 0), m.GetEntry(0, 1), m.GetEntry(0, 2), m.GetEntry(1, 0),
                                      m.GetEntry(1, 1), m.GetEntry(1, 2), m.GetEntry(2, 0), m.GetEntry(2, 1),
                                      m.GetEntry(2, 2)})
                                 .c_str());
        }
        if (kXform.m_fScale != kDefault.m_fScale)
            Line("scale %s", Number(kXform.m_fScale).c_str());
    }

    // Prints one object and everything below it. The transform and flags come first and children
    // last, each child as a nested block, so the braces mirror the tree.
    void Object(const NiAVObject& kObject)
    {
        const auto* pkShape = NiDynamicCast<NiTriShape>(&kObject);
        const auto* pkNode = NiDynamicCast<NiNode>(&kObject);
        // A class derived from NiNode or NiTriShape passes the cast but may carry members the text
        // has no words for. It is therefore named in a comment instead of being printed as its
        // base, and its children are left out with it.
        if ((!pkShape && !pkNode) || (pkNode && !NiIsExactKind(&NiNode::ms_kClassInfo, pkNode)) ||
            (pkShape && !NiIsExactKind(&NiTriShape::ms_kClassInfo, pkShape))) {
            Line("# not shown: %s %s", kObject.GetClassName(), Quoted(kObject.GetName()).c_str());
            return;
        }
        Open(pkShape ? "mesh" : "node", Quoted(kObject.GetName()));
        Transform(kObject.GetLocalTransform());
        // Flags are compared with those of a new object of the same kind, since that is what the
        // reader creates before it applies any statement.
        const uint16_t usDefaultFlags = pkShape ? NiTriShape().GetFlags() : NiNode().GetFlags();
        if (kObject.GetFlags() != usDefaultFlags)
            Line("flags %u", kObject.GetFlags());
        for (uint32_t i = 0; i < kObject.GetExtraDataCount(); ++i)
            Extra(*kObject.GetExtraDataAt(i));
        for (uint32_t i = 0; i < kObject.GetPropertyCount(); ++i) {
            if (const NiProperty* pkProperty = kObject.GetPropertyAt(i))
                Property(*pkProperty);
        }
        // Controllers form a linked list, followed from its head. The reader rebuilds the list in
        // the order of the text, so the order printed here is the order read back.
        for (const NiTimeController* pkController = kObject.GetControllers(); pkController;
             pkController = pkController->GetNext())
            Controller(*pkController);
        if (kObject.GetCollisionObject())
            Collision(*kObject.GetCollisionObject());
        if (pkShape)
            Mesh(*pkShape);
        // The test of pkNode keeps the loop from running for a mesh. Null child slots are skipped,
        // so children after a gap read back at lower indices.
        for (uint32_t i = 0; pkNode && i < pkNode->GetArrayCount(); ++i) {
            if (const NiAVObject* pkChild = pkNode->GetChildAt(i))
                Object(*pkChild);
        }
        Close();
    }

    // Tries the three kinds in turn and takes a kind only on an exact match, so a derived class
    // falls through to the comment with its own class name.
    void Extra(const NiExtraData& kExtra)
    {
        const std::string kName = Quoted(kExtra.GetName());
        if (const auto* pkText = NiDynamicCast<NiStringExtraData>(&kExtra); pkText &&
            NiIsExactKind(&NiStringExtraData::ms_kClassInfo, pkText)) {
            Line("string_extra %s %s", kName.c_str(), Quoted(pkText->GetValue()).c_str());
        } else if (const auto* pkInteger = NiDynamicCast<NiIntegerExtraData>(&kExtra); pkInteger &&
                   NiIsExactKind(&NiIntegerExtraData::ms_kClassInfo, pkInteger)) {
            Line("integer_extra %s %" PRId32, kName.c_str(), pkInteger->GetValue());
        } else if (const auto* pkFloats = NiDynamicCast<NiFloatsExtraData>(&kExtra); pkFloats &&
                   NiIsExactKind(&NiFloatsExtraData::ms_kClassInfo, pkFloats)) {
            std::string kValues;
            // Each value brings its own leading space, so two values give "{ 1 2 }" and an empty
            // array gives "{ }", which the reader takes as no values.
            for (uint32_t i = 0; i < pkFloats->GetSize(); ++i) {
                kValues += ' ';
                kValues += Number(pkFloats->GetArray()[i]);
            }
            Line("floats_extra %s {%s }", kName.c_str(), kValues.c_str());
        } else {
            Line("# not shown: %s %s", kExtra.GetClassName(), kName.c_str());
        }
    }

    static std::string ColorText(const NiColor& kColor) { return Numbers({kColor.r, kColor.g, kColor.b}); }

    void Property(const NiProperty& kProperty)
    {
        // A material has a name of its own, printed inside the block and only when there is one.
        // All its other values are written even if they equal the defaults.
        if (const auto* pkMaterial = NiDynamicCast<NiMaterialProperty>(&kProperty)) {
            Open("material");
            if (pkMaterial->GetName() != nullptr && pkMaterial->GetName()[0] != '\0')
                Line("name %s", Quoted(pkMaterial->GetName()).c_str());
            Line("ambient %s", ColorText(pkMaterial->GetAmbientColor()).c_str());
            Line("diffuse %s", ColorText(pkMaterial->GetDiffuseColor()).c_str());
            Line("specular %s", ColorText(pkMaterial->GetSpecularColor()).c_str());
            Line("emissive %s", ColorText(pkMaterial->GetEmittance()).c_str());
            Line("shine %s", Number(pkMaterial->GetShineness()).c_str());
            Line("alpha %s", Number(pkMaterial->GetAlpha()).c_str());
            Close();
        } else if (const auto* pkAlpha = NiDynamicCast<NiAlphaProperty>(&kProperty)) {
            // The two blend modes and the test mode go out as plain numbers, because the reader
            // takes them as bounded integers and casts them back.
            Open("alpha");
            Line("blend %d", pkAlpha->GetAlphaBlending() ? 1 : 0);
            Line("source %u", static_cast<unsigned>(pkAlpha->GetSrcBlendMode()));
            Line("destination %u", static_cast<unsigned>(pkAlpha->GetDestBlendMode()));
            Line("test %d", pkAlpha->GetAlphaTesting() ? 1 : 0);
            Line("test_mode %u", pkAlpha->GetTestMode());
            Line("test_reference %u", pkAlpha->GetTestRef());
            Line("no_sorter %d", pkAlpha->GetNoSorter() ? 1 : 0);
            Close();
        } else if (const auto* pkTexturing = NiDynamicCast<NiTexturingProperty>(&kProperty)) {
            Texturing(*pkTexturing);
        } else {
            Line("# not shown: %s", kProperty.GetClassName());
        }
    }

    // Prints the base map and, if it comes from a file, the glow map. What else the property holds
    // is counted or listed in comments after the block.
    void Texturing(const NiTexturingProperty& kTexturing)
    {
        const NiTextureSlot* pkBase = kTexturing.GetBaseMap();
        const auto* pkSource = pkBase ? NiDynamicCast<NiSourceTexture>(pkBase->GetTexture()) : nullptr;
        // The file name is the block's heading and the reader needs it, so a property whose base
        // map is absent, is no NiSourceTexture or has no file name cannot be written as a block.
        if (!pkSource || !pkSource->GetFileName() || !*pkSource->GetFileName()) {
            Line("# not shown: NiTexturingProperty without a base map of an image file");
            return;
        }
        Open("texture", Quoted(pkSource->GetFileName()));
        // Clamp, filter and set come from the base slot alone; the reader gives the glow slot the
        // same three values.
        Line("clamp %u", pkBase->m_eClamp);
        Line("filter %u", pkBase->m_eFilter);
        Line("set %u", pkBase->m_uiTexCoord);
        Line("apply %u", kTexturing.GetApplyMode());
        const NiTextureSlot* pkGlow = kTexturing.GetMap(NiTexturingProperty::GLOW_INDEX);
        const auto* pkGlowSource = pkGlow ? NiDynamicCast<NiSourceTexture>(pkGlow->GetTexture()) : nullptr;
        // Kept in a variable because it is needed twice: to print the glow line, and to keep that
        // map out of the list of maps not shown below.
        const bool bGlowShown = pkGlowSource && pkGlowSource->GetFileName() && *pkGlowSource->GetFileName();
        if (bGlowShown)
            Line("glow %s", Quoted(pkGlowSource->GetFileName()).c_str());
        Close();
        // Starts at 1 because the base map has been dealt with above. A glow map without a file
        // name is listed here like any other map.
        for (uint32_t i = 1; i < kTexturing.GetMapCount(); ++i) {
            if (kTexturing.GetMap(i) && !(bGlowShown && i == NiTexturingProperty::GLOW_INDEX))
                Line("# not shown: texture map %u", i);
        }
        if (kTexturing.GetShaderMapCount() > 0)
            Line("# not shown: %u shader maps", kTexturing.GetShaderMapCount());
    }

    // Only a keyframe controller that has its data is written as a block; any other is named by
    // its class.
    void Controller(const NiTimeController& kController)
    {
        const auto* pkKeyframe = NiDynamicCast<NiKeyframeController>(&kController);
        if (!pkKeyframe || !pkKeyframe->GetData()) {
            Line("# not shown: %s", kController.GetClassName());
            return;
        }
        // Indexed by the cycle type, so the order of the names must follow the numbers of the
        // engine's LOOP, REVERSE and CLAMP. The bounds test below guards the lookup.
        static const char* const apcCycles[] = {"loop", "reverse", "clamp"};
        Open("keyframe");
        const unsigned uiCycle = kController.GetCycleType();
        if (uiCycle < 3)
            Line("cycle %s", apcCycles[uiCycle]);
        Line("active %d", kController.GetActive() ? 1 : 0);
        Line("frequency %s", Number(kController.GetFrequency()).c_str());
        Line("phase %s", Number(kController.GetPhase()).c_str());
        // Written every time, so on reading the stored range is used and not one computed from the
        // keys.
        Line("range %s", Numbers({kController.GetBeginKeyTime(), kController.GetEndKeyTime()}).c_str());
        const NiKeyframeData& kData = *pkKeyframe->GetData();
        Keys("position", kData.GetPosKeys(), [](const NiPosKey& k) {
            return Numbers({k.m_fTime, k.m_kValue.x, k.m_kValue.y, k.m_kValue.z});
        });
        // The quaternion goes out as w x y z after the time, the order in which ReadKeyframe
        // passes it to NiQuat.
        Keys("rotation", kData.GetRotKeys(), [](const NiRotKey& k) {
            return Numbers({k.m_fTime, k.m_kValue.w, k.m_kValue.x, k.m_kValue.y, k.m_kValue.z});
        });
        Keys("scale", kData.GetScaleKeys(), [](const NiFloatKey& k) { return Numbers({k.m_fTime, k.m_fValue}); });
        Close();
    }

    // Shared by the three kinds of keys; kFormat turns one key into its numbers. An empty list
    // prints nothing at all.
    template <class KeyArray, class Format>
    void Keys(const char* pcName, const KeyArray& kKeys, Format kFormat)
    {
        if (kKeys.IsEmpty())
            return;
        // The text holds a time and a value for each key and the reader makes KI_LINEAR keys
        // alone, so keys of another interpolation are only counted in a comment.
        if (kKeys.m_eType != KI_LINEAR) {
            Line("# not shown: %u %s keys of interpolation %u", kKeys.GetCount(), pcName,
                 static_cast<unsigned>(kKeys.m_eType));
            return;
        }
        Open(pcName);
        for (const auto& kKey : kKeys.m_kKeys)
            Line("%s", kFormat(kKey).c_str());
        Close();
    }

    // Handles a sphere or a box held by a NiCollisionData. A missing volume leaves both casts null
    // and ends in the same comment as an unknown shape.
    void Collision(const NiCollisionObject& kCollision)
    {
        const auto* pkData = NiDynamicCast<NiCollisionData>(&kCollision);
        const NiBoundingVolume* pkVolume = pkData ? pkData->GetModelABV() : nullptr;
        const auto* pkSphere = dynamic_cast<const NiSphereBV*>(pkVolume);
        const auto* pkBox = dynamic_cast<const NiBoxBV*>(pkVolume);
        if (!pkSphere && !pkBox) {
            Line("# not shown: %s", kCollision.GetClassName());
            return;
        }
        Open(pkSphere ? "collision sphere" : "collision box");
        // Past the test above one of the two pointers is set, and pkData is too, since the volume
        // was taken from it.
        const NiVec3& kCentre = pkSphere ? pkSphere->GetCenter() : pkBox->GetBox().m_kCenter;
        Line("centre %s", Numbers({kCentre.x, kCentre.y, kCentre.z}).c_str());
        Line("mode %u", static_cast<unsigned>(pkData->GetPropagationMode()));
        if (pkSphere) {
            Line("radius %s", Number(pkSphere->GetRadius()).c_str());
        } else {
            const NiBoxShape& kBox = pkBox->GetBox();
            std::string kAxes;
            // All three axes go on one line as nine numbers, axis after axis, which the reader
            // takes back as three vectors.
            for (const NiVec3& kAxis : kBox.m_akAxis) {
                if (!kAxes.empty())
                    kAxes += ' ';
                kAxes += Numbers({kAxis.x, kAxis.y, kAxis.z});
            }
            Line("axes %s", kAxes.c_str());
            Line("extents %s", Numbers({kBox.m_afExtent[0], kBox.m_afExtent[1], kBox.m_afExtent[2]}).c_str());
        }
        Close();
    }

    // A null pointer means the mesh lacks that array, and then no block is printed; the reader in
    // turn treats a missing block as an absent array. Each element gets a line of its own.
    template <class T, class Format>
    void Array(const char* pcName, const T* pkValues, uint32_t uiCount, Format kFormat)
    {
        if (!pkValues || uiCount == 0)
            return;
        Open(pcName);
        for (uint32_t i = 0; i < uiCount; ++i)
            Line("%s", kFormat(pkValues[i]).c_str());
        Close();
    }

    // Writes the arrays, then the triangles, then the skin. The vertices have to come first,
    // because the reader's vertices statement replaces every array it has gathered so far.
    void Mesh(const NiTriShape& kShape)
    {
        const auto* pkData = NiDynamicCast<NiTriShapeData>(kShape.GetModelData());
        if (!pkData) {
            Line("# not shown: mesh data");
            return;
        }
        const uint32_t uiVertices = pkData->GetVertexCount();
        Array("vertices", pkData->GetVertices(), uiVertices, [](const NiVec3& v) { return Numbers({v.x, v.y, v.z}); });
        Array("normals", pkData->GetNormals(), uiVertices, [](const NiVec3& v) { return Numbers({v.x, v.y, v.z}); });
        Array("colors", pkData->GetColors(), uiVertices,
              [](const NiRGBA& c) { return Numbers({c.r, c.g, c.b, c.a}); });
        // Passes one vertex count's worth of entries, so just the first texture set is printed;
        // the others are counted in the comment below.
        Array("uvs", pkData->GetTextures(), uiVertices, [](const NiPoint2& p) { return Numbers({p.u, p.v}); });
        if (pkData->GetTextureSets() > 1)
            Line("# not shown: %u further texture sets", pkData->GetTextureSets() - 1u);
        Open("triangles");
        const uint16_t* pusTriangles = pkData->GetTriList();
        // The list is flat with three indices to a triangle, so triangle 2 takes entries 6, 7 and
        // 8. Without a list the loop does not run.
        for (uint32_t t = 0; pusTriangles && t < pkData->GetTriangleCount(); ++t)
            Line("%u %u %u", pusTriangles[3 * t], pusTriangles[3 * t + 1], pusTriangles[3 * t + 2]);
        Close();
        if (const NiSkinInstance* pkSkin = kShape.GetSkinInstance())
            Skin(*pkSkin);
    }

    void Skin(const NiSkinInstance& kSkin)
    {
        const NiSkinData* pkData = kSkin.GetSkinData();
        // The skin's bone pointers and the data's bone entries are read below with one index, so
        // their counts must agree. The root's name is needed for the block's heading.
        if (!pkData || !kSkin.GetRootParent() || pkData->GetBoneCount() != kSkin.GetBoneCount()) {
            Line("# not shown: a skin without its data, root or bones");
            return;
        }
        Open("skin", Quoted(kSkin.GetRootParent()->GetName()));
        if (pkData->GetRootParentToSkin().Differs(NiXform()))
            Line("# not shown: the root's transform to the skin (read as none)");
        for (uint32_t b = 0; b < pkData->GetBoneCount(); ++b) {
            // Entry b of the instance's bones names the object that entry b of the skin data
            // describes. A null bone is written with an empty name.
            const NiAVObject* pkBone = kSkin.GetBones()[b];
            const NiSkinData::BoneData& kBone = pkData->GetBoneData()[b];
            Open("bone", Quoted(pkBone ? pkBone->GetName() : nullptr));
            Transform(kBone.m_kSkinToBone);
            // One line for each weight, the vertex index and then its share, such as "12 0.5".
            Array("weights", kBone.m_pkBoneVertData, kBone.m_usVerts, [](const NiSkinData::BoneVertData& w) {
                return std::to_string(w.m_usVert) + " " + Number(w.m_fWeight);
            });
            Close();
        }
        // The partitions themselves are not printed, only the two limits from which the reader
        // builds them anew. They are the largest values found: partitions of 18 and 20 bones with
        // 4 and 3 bones per vertex give "partition 20 4".
        if (const NiSkinPartition* pkPartition = pkData->GetSkinPartition()) {
            uint32_t uiBones = 0;
            uint32_t uiPerVertex = 0;
            for (uint32_t p = 0; p < pkPartition->GetPartitionCount(); ++p) {
                uiBones = std::max<uint32_t>(uiBones, pkPartition->GetPartitions()[p].m_usBones);
                uiPerVertex = std::max<uint32_t>(uiPerVertex, pkPartition->GetPartitions()[p].m_usBonesPerVertex);
            }
            Line("partition %u %u", uiBones, uiPerVertex);
        }
        Close();
    }

    // Holds finished lines, each with its newline, apart from the one Line is writing.
    std::string m_kOut;
    // Depth of open blocks, at two spaces each; back at 0 after every top object.
    int m_iIndent = 0;
};

}  // namespace

// A new dumper for each call, so no text or indent carries over.
std::string DumpSceneText(const std::vector<ObjectRef<NiObject>>& kTops) { return SceneDumper().Dump(kTops); }
