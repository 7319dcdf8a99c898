// Builds engine objects from a scene text (see scene_text.h).
#include <cmath>
#include <memory>

#include "engine/anim/controller/ni_geom_morpher_controller.h"
#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/anim/keys/ni_keyframe_data.h"
#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "engine/core/extra/ni_floats_extra_data.h"
#include "engine/core/extra/ni_integer_extra_data.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/math/ni_math_constants.h"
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
#include "tools/scene_text/mesh_generators.h"
#include "tools/scene_text/scene_text.h"

namespace {

// The skin of a mesh, resolved once every object of the text exists.
struct PendingSkin {
    // Bones are held by name because the object may stand later in the text than the skin. The
    // vertex numbers in the weights are not yet checked against the mesh either.
    struct Bone {
        std::string m_kName;
        NiXform m_kSkinToBone;
        std::vector<NiSkinData::BoneVertData> m_kWeights;
    };
    // Holds the mesh by reference count until its skin is attached.
    ObjectRef<NiTriShape> m_spShape;
    // The top object the mesh belongs to: its root and bones are looked for
    // there alone, since a file cannot hold a skin bound across top objects.
    size_t m_uiTop = 0;
    // The line of the skin statement. By the time the skin is resolved the cursor stands at the
    // end of the text, so the line has to be remembered for messages.
    int m_iLine = 0;
    std::string m_kRoot;
    std::vector<Bone> m_kBones;
    // 0 means that no partition was asked for. The partition statement accepts nothing below 1, so
    // the two cases cannot be confused.
    uint32_t m_uiPartitionBones = 0;
    uint32_t m_uiBonesPerVertex = 0;
};

// Texture objects made from a file name must not try to load the file.
class NoPrecache {
public:
    // The setting is static and shared by all source textures, so the old value is kept and put
    // back when the scope ends, by a throw as well.
    NoPrecache() : m_bWas(NiSourceTexture::GetPrecache()) { NiSourceTexture::SetPrecache(false); }
    ~NoPrecache() { NiSourceTexture::SetPrecache(m_bWas); }
    // A copy would put the old setting back a second time, at the end of its own scope.
    NoPrecache(const NoPrecache&) = delete;
    NoPrecache& operator=(const NoPrecache&) = delete;

private:
    bool m_bWas;
};

// Recursive descent over the tokens, with one method for each kind of block. A method consumes its
// block up to the closing brace and returns a finished object, which the caller attaches. Skins
// are the exception: ReadSkin only records names and numbers in m_kSkins, and ResolveSkin binds
// them when all top objects exist. The first fault throws SceneTextError and ends the whole read,
// so no partial result is returned.
class SceneReader {
public:
    // The whole text is split here, so a stray control character or an open quote is reported
    // before any object is made. The file reader is kept by reference and must outlive this
    // object.
    SceneReader(const std::string& kText, const SceneFileReader& kReadFile)
        : m_kCursor(SplitSceneText(kText)), m_kReadFile(kReadFile)
    {
    }

    // Works in two passes: first every block is read, then the skins are bound. A skin may thus
    // name bones that come after its mesh.
    std::vector<ObjectRef<NiObject>> ReadAll()
    {
        std::vector<ObjectRef<NiObject>> kTops;
        while (!m_kCursor.AtEnd()) {
            // The count before the append is the index the coming object will get, which ReadSkin
            // stores with each skin. While the second top object is read it is 1.
            m_uiTopsRead = kTops.size();
            kTops.emplace_back(ReadTop());
        }
        // A text of nothing but spaces and comments ends up here and is an error, not an empty
        // result.
        if (kTops.empty())
            throw SceneTextError(m_kCursor.Line(), "the text holds no object");
        for (PendingSkin& kSkin : m_kSkins)
            ResolveSkin(kSkin, kTops);
        return kTops;
    }

private:
    // Only these two keywords may stand at the top level; everything else belongs inside a block.
    ObjectRef<NiAVObject> ReadTop()
    {
        const std::string kKind = m_kCursor.Word();
        if (kKind != "node" && kKind != "mesh")
            m_kCursor.Fail("expected 'node' or 'mesh', found '" + kKind + "'");
        return ReadObject(kKind == "mesh");
    }

    // One node or mesh block; the keyword has been read.
    ObjectRef<NiAVObject> ReadObject(bool bMesh)
    {
        // Limits the recursion, and with it the use of the stack: 64 levels are accepted and the
        // 65th is refused. The matching decrement stands at the normal exit only, since a throw
        // ends the reader's work.
        if (++m_iDepth > kMaxDepth)
            m_kCursor.Fail("objects nested deeper than " + std::to_string(kMaxDepth));
        ObjectRef<NiAVObject> spObject;
        if (bMesh)
            spObject = new NiTriShape;
        else
            spObject = new NiNode;
        spObject->SetName(m_kCursor.Text().c_str());
        m_kCursor.Open();
        // Starts from the new object's own transform, so a part the text leaves out keeps its
        // default. The result is stored once, after the block.
        NiXform kXform = spObject->GetLocalTransform();
        // Properties and controllers are collected first because they are attached in reverse once
        // the block is complete.
        std::vector<ObjectRef<NiProperty>> kProperties;
        std::vector<ObjectRef<NiTimeController>> kControllers;
        MeshArrays kMesh;
        bool bMeshGiven = false;
        std::unique_ptr<PendingSkin> pkSkin;
        std::vector<NiVec3> kStretches;
        while (!m_kCursor.Close()) {
            // Taken before the word is read; afterwards the cursor reports the line of the next
            // token, which may be another one.
            const int iLine = m_kCursor.Line();
            const std::string kWord = m_kCursor.Word();
            // The branch is empty because the call in the condition does the work. It consumes
            // operands only if it knows the word, so on false the later tests still find them in
            // place.
            if (ReadTransformStatement(kWord, kXform)) {
            } else if (kWord == "flags") {
                spObject->SetFlags(static_cast<uint16_t>(m_kCursor.Integer(0, 0xFFFF)));
            } else if (kWord == "string_extra" || kWord == "integer_extra" || kWord == "floats_extra") {
                ReadExtra(kWord, *spObject, iLine);
            } else if (kWord == "material") {
                kProperties.emplace_back(ReadMaterial());
            } else if (kWord == "alpha") {
                kProperties.emplace_back(ReadAlpha());
            } else if (kWord == "texture") {
                kProperties.emplace_back(ReadTexture());
            } else if (kWord == "keyframe") {
                kControllers.emplace_back(ReadKeyframe());
            } else if (kWord == "collision") {
                ReadCollision(*spObject);
            } else if (!bMesh && (kWord == "node" || kWord == "mesh")) {
                // Reads the child's whole block, with all its descendants, before the next
                // statement of this node. Inside a mesh the two words fall through to the unknown
                // statement below, because a mesh has no children.
                static_cast<NiNode*>(spObject.Get())->AddChild(ReadObject(kWord == "mesh"));
            } else if (bMesh && kWord == "skin") {
                if (pkSkin)
                    throw SceneTextError(iLine, "a mesh has one skin");
                pkSkin = ReadSkin(iLine);
            } else if (bMesh && kWord == "morph") {
                // ReadMorph refuses a morph without a stretch, so an empty list here means that
                // none has been read yet.
                if (!kStretches.empty())
                    throw SceneTextError(iLine, "a mesh has one morph");
                kStretches = ReadMorph(iLine);
            } else if (bMesh && ReadMeshStatement(kWord, kMesh, bMeshGiven, iLine)) {
            } else {
                // Reached when no reader claimed the word, including words that are valid in the
                // other kind of object, such as skin in a node.
                throw SceneTextError(iLine, "unknown statement '" + kWord + "' in a " + (bMesh ? "mesh" : "node"));
            }
        }
        spObject->SetLocalTransform(kXform);
        // The object lists keep the newest first; add in reverse so that the
        // lists follow the text.
        for (auto kIter = kProperties.rbegin(); kIter != kProperties.rend(); ++kIter)
            spObject->AddProperty(*kIter);
        // SetTarget is what enters a controller in the object's list. With controllers A and B in
        // the text, B is entered first and A ends up in front.
        for (auto kIter = kControllers.rbegin(); kIter != kControllers.rend(); ++kIter)
            (*kIter)->SetTarget(spObject);
        if (bMesh) {
            auto* pkShape = static_cast<NiTriShape*>(spObject.Get());
            // The data is built only now because its arrays come from separate statements, and
            // their counts can be compared only when all are known.
            pkShape->SetData(MakeShapeData(kMesh, bMeshGiven));
            // Needs the vertices set just above. The morpher is attached after the keyframe
            // controllers and so stands ahead of them in the list.
            if (!kStretches.empty())
                AttachMorpher(*pkShape, kStretches);
            // The skin now gets its mesh and waits in m_kSkins until ReadAll has read the rest of
            // the text.
            if (pkSkin) {
                pkSkin->m_spShape = pkShape;
                m_kSkins.push_back(std::move(*pkSkin));
            }
        }
        --m_iDepth;
        return spObject;
    }

    // translate, rotate, axis_angle and scale; false when the word is none
    // of them.
    bool ReadTransformStatement(const std::string& kWord, NiXform& kXform)
    {
        // A repeated statement overwrites the earlier one. As rotate and axis_angle set the same
        // matrix, the later of the two counts.
        if (kWord == "translate")
            kXform.m_kTranslate = Vector();
        else if (kWord == "rotate")
            kXform.m_kRotate = Matrix();
        else if (kWord == "axis_angle")
            kXform.m_kRotate = AxisAngle();
        else if (kWord == "scale")
            kXform.m_fScale = Positive("scale");
        else
            return false;
        return true;
    }

    // Reads the parts in separate statements, which fixes their order; as arguments of one
    // constructor call in parentheses they could be read in any order.
    NiVec3 Vector()
    {
        NiVec3 kValue;
        kValue.x = m_kCursor.Float();
        kValue.y = m_kCursor.Float();
        kValue.z = m_kCursor.Float();
        return kValue;
    }

    NiColor Color()
    {
        NiColor kValue;
        kValue.r = m_kCursor.Float();
        kValue.g = m_kCursor.Float();
        kValue.b = m_kCursor.Float();
        return kValue;
    }

    // Refuses 0 as well as negative values. The line is noted first because the check runs after
    // the cursor has moved on.
    float Positive(const char* pcWhat)
    {
        const int iLine = m_kCursor.Line();
        const float fValue = m_kCursor.Float();
        if (!(fValue > 0.0f))
            throw SceneTextError(iLine, std::string(pcWhat) + " must be above 0");
        return fValue;
    }

    // Row by row, with the column running fastest, as the dumper writes it. The numbers are stored
    // as given; nothing here checks that they form a rotation.
    NiMat3x3 Matrix()
    {
        NiMat3x3 kMatrix;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                kMatrix.SetEntry(r, c, m_kCursor.Float());
        return kMatrix;
    }

    // Degrees about an axis; the axis must not be zero.
    NiMat3x3 AxisAngle()
    {
        const float fDegrees = m_kCursor.Float();
        // The line of the axis, which may differ from that of the angle.
        const int iLine = m_kCursor.Line();
        const NiVec3 kAxis = Vector();
        const float fLength = kAxis.Length();
        if (!(fLength > 0.0f))
            throw SceneTextError(iLine, "the rotation axis is zero");
        NiMat3x3 kMatrix;
        // The angle is turned into radians and the axis scaled to length 1, so its length in the
        // text does not matter: "axis_angle 90 0 0 2" turns by about 1.5708 about (0, 0, 1).
        kMatrix.SetAxisAngle(fDegrees * NI_PI / 180.0f, kAxis.x / fLength, kAxis.y / fLength, kAxis.z / fLength);
        return kMatrix;
    }

    // A block of numbers up to its closing brace.
    std::vector<float> Floats()
    {
        m_kCursor.Open();
        std::vector<float> kValues;
        // An empty block gives an empty list. A missing brace cannot loop for ever, since Float
        // throws at the end of the text.
        while (!m_kCursor.Close())
            kValues.push_back(m_kCursor.Float());
        return kValues;
    }

    // A block of numbers whose count must be a multiple of the group size.
    std::vector<float> Groups(size_t uiGroup, const char* pcWhat)
    {
        // Taken at the opening brace, as the fault shows only at the end of the block. Five
        // numbers in groups of 2 leave a remainder of 1 and are refused; an empty block passes.
        const int iLine = m_kCursor.Line();
        std::vector<float> kValues = Floats();
        if (kValues.size() % uiGroup != 0)
            throw SceneTextError(iLine, std::string(pcWhat) + " need " + std::to_string(uiGroup) +
                                            " numbers each, the block holds " + std::to_string(kValues.size()));
        return kValues;
    }

    // Called for the three extra words alone, so the last branch stands for floats_extra. The name
    // comes first in all three forms.
    void ReadExtra(const std::string& kKind, NiObjectNET& kObject, int iLine)
    {
        const std::string kName = m_kCursor.Text();
        ObjectRef<NiExtraData> spExtra;
        if (kKind == "string_extra") {
            spExtra = new NiStringExtraData(m_kCursor.Text().c_str());
        } else if (kKind == "integer_extra") {
            // The cursor checks the range of a 32-bit integer, so the cast loses nothing.
            spExtra = new NiIntegerExtraData(static_cast<int32_t>(m_kCursor.Integer(INT32_MIN, INT32_MAX)));
        } else {
            const std::vector<float> kValues = Floats();
            auto* pkFloats = new NiFloatsExtraData;
            // The counted reference takes the object over at once, while the typed pointer stays
            // in use for SetArray, which the base class reference does not offer.
            spExtra = pkFloats;
            pkFloats->SetArray(static_cast<uint32_t>(kValues.size()), kValues.data());
        }
        // The name has to be set before the object is added, as a refusal by AddExtraData is
        // reported as a name used twice.
        spExtra->SetName(kName.c_str());
        if (!kObject.AddExtraData(spExtra))
            throw SceneTextError(iLine, "two extra data named \"" + kName + "\"");
    }

    // Statements may come in any order and each is optional; what is left out keeps the value of a
    // new NiMaterialProperty. Colours and shine may be any finite number, while alpha has to lie
    // within 0 to 1.
    ObjectRef<NiProperty> ReadMaterial()
    {
        ObjectRef<NiMaterialProperty> spMaterial = new NiMaterialProperty;
        m_kCursor.Open();
        while (!m_kCursor.Close()) {
            const int iLine = m_kCursor.Line();
            const std::string kWord = m_kCursor.Word();
            if (kWord == "name")
                spMaterial->SetName(m_kCursor.Text().c_str());
            else if (kWord == "ambient")
                spMaterial->SetAmbientColor(Color());
            else if (kWord == "diffuse")
                spMaterial->SetDiffuseColor(Color());
            else if (kWord == "specular")
                spMaterial->SetSpecularColor(Color());
            else if (kWord == "emissive")
                spMaterial->SetEmittance(Color());
            else if (kWord == "shine")
                spMaterial->SetShineness(m_kCursor.Float());
            else if (kWord == "alpha")
                spMaterial->SetAlpha(UnitFloat("alpha"));
            else
                throw SceneTextError(iLine, "unknown statement '" + kWord + "' in a material");
        }
        return spMaterial;
    }

    // Both ends are allowed, so 0 and 1 themselves pass.
    float UnitFloat(const char* pcWhat)
    {
        const int iLine = m_kCursor.Line();
        const float fValue = m_kCursor.Float();
        if (fValue < 0.0f || fValue > 1.0f)
            throw SceneTextError(iLine, std::string(pcWhat) + " lies outside 0 to 1");
        return fValue;
    }

    // The numbers are bounded before they are cast to the engine's types, so a value out of range
    // becomes an error on its line and not a strange mode in the object.
    ObjectRef<NiProperty> ReadAlpha()
    {
        ObjectRef<NiAlphaProperty> spAlpha = new NiAlphaProperty;
        m_kCursor.Open();
        while (!m_kCursor.Close()) {
            const int iLine = m_kCursor.Line();
            const std::string kWord = m_kCursor.Word();
            if (kWord == "blend")
                spAlpha->SetAlphaBlending(m_kCursor.Bool());
            else if (kWord == "source")
                spAlpha->SetSrcBlendMode(static_cast<NiAlphaProperty::AlphaFunction>(m_kCursor.Integer(0, 10)));
            else if (kWord == "destination")
                spAlpha->SetDestBlendMode(static_cast<NiAlphaProperty::AlphaFunction>(m_kCursor.Integer(0, 10)));
            else if (kWord == "test")
                spAlpha->SetAlphaTesting(m_kCursor.Bool());
            else if (kWord == "test_mode")
                spAlpha->SetTestMode(static_cast<uint32_t>(m_kCursor.Integer(0, 7)));
            else if (kWord == "test_reference")
                spAlpha->SetTestRef(static_cast<uint8_t>(m_kCursor.Integer(0, 255)));
            else if (kWord == "no_sorter")
                spAlpha->SetNoSorter(m_kCursor.Bool());
            else
                throw SceneTextError(iLine, "unknown statement '" + kWord + "' in an alpha block");
        }
        return spAlpha;
    }

    // A base map of an image file: texture "name" [{ clamp filter set apply
    // glow "name" }], the glow map lit over it.
    ObjectRef<NiProperty> ReadTexture()
    {
        const int iLine = m_kCursor.Line();
        const std::string kFile = m_kCursor.Text();
        if (kFile.empty())
            throw SceneTextError(iLine, "the texture names no file");
        ObjectRef<NiTexturingProperty> spTexturing = new NiTexturingProperty;
        // These hold when the block is missing or leaves a word out. They are gathered in locals
        // because a slot is constructed with all of them at once, after the block.
        uint32_t uiClamp = NiTextureSlot::WRAP_S_WRAP_T;
        uint32_t uiFilter = NiTextureSlot::FILTER_BILERP;
        uint32_t uiSet = 0;
        std::string kGlow;
        // The block is optional, so the next token is looked at and not consumed. If it is no
        // brace, it belongs to the enclosing object's next statement.
        if (m_kCursor.Peek().m_eKind == SceneToken::OPEN) {
            m_kCursor.Open();
            while (!m_kCursor.Close()) {
                const int iWordLine = m_kCursor.Line();
                const std::string kWord = m_kCursor.Word();
                if (kWord == "clamp")
                    uiClamp = static_cast<uint32_t>(m_kCursor.Integer(0, 3));
                else if (kWord == "filter")
                    uiFilter = static_cast<uint32_t>(m_kCursor.Integer(0, 5));
                else if (kWord == "set")
                    uiSet = static_cast<uint32_t>(m_kCursor.Integer(0, 7));
                else if (kWord == "apply")
                    spTexturing->SetApplyMode(static_cast<uint32_t>(m_kCursor.Integer(0, 2)));
                else if (kWord == "glow")
                    kGlow = m_kCursor.Text();
                else
                    throw SceneTextError(iWordLine, "unknown statement '" + kWord + "' in a texture");
            }
        }
        // Has to be in place before the first CreateFromFile and stays until the method returns,
        // so that it covers the glow texture too.
        NoPrecache kNoLoad;
        NiTexture* pkTexture = NiSourceTexture::CreateFromFile(kFile.c_str(), NiSourceTexture::GetDefaultPrefs());
        spTexturing->SetBaseMap(new NiTextureSlot(pkTexture, uiSet, uiClamp, uiFilter));
        if (!kGlow.empty()) {
            NiTexture* pkGlow = NiSourceTexture::CreateFromFile(kGlow.c_str(), NiSourceTexture::GetDefaultPrefs());
            // The glow slot shares the set, clamp and filter of the base map; the text has no
            // separate words for them.
            spTexturing->SetMap4(new NiTextureSlot(pkGlow, uiSet, uiClamp, uiFilter));
        }
        return spTexturing;
    }

    ObjectRef<NiTimeController> ReadKeyframe()
    {
        // The controller is created with empty key data, and the key statements below fill that
        // data in through pkData.
        ObjectRef<NiKeyframeController> spController = new NiKeyframeController(new NiKeyframeData);
        NiKeyframeData* pkData = spController->GetData();
        // Remembers whether the text gave a range, which then stands even if the keys reach beyond
        // it.
        bool bRange = false;
        m_kCursor.Open();
        while (!m_kCursor.Close()) {
            const int iLine = m_kCursor.Line();
            const std::string kWord = m_kCursor.Word();
            if (kWord == "cycle") {
                const std::string kCycle = m_kCursor.Word();
                if (kCycle == "loop")
                    spController->SetCycleType(NiTimeController::LOOP);
                else if (kCycle == "reverse")
                    spController->SetCycleType(NiTimeController::REVERSE);
                else if (kCycle == "clamp")
                    spController->SetCycleType(NiTimeController::CLAMP);
                else
                    throw SceneTextError(iLine, "cycle is loop, reverse or clamp, not '" + kCycle + "'");
            } else if (kWord == "active") {
                spController->SetActive(m_kCursor.Bool());
            } else if (kWord == "frequency") {
                spController->SetFrequency(Positive("frequency"));
            } else if (kWord == "phase") {
                spController->SetPhase(m_kCursor.Float());
            } else if (kWord == "range") {
                // Two statements, so that the begin time is surely read before the end time.
                spController->SetBeginKeyTime(m_kCursor.Float());
                spController->SetEndKeyTime(m_kCursor.Float());
                bRange = true;
            } else if (kWord == "position") {
                // A group of 4 is the time and three coordinates. The setter gets a pointer just
                // past the time, so pf[0] is x.
                pkData->SetPosKeys(LinearKeys<NiPosKeys>(4, "position keys", iLine, [](NiPosKey& kKey, const float* pf) {
                    kKey.m_kValue = NiVec3(pf[0], pf[1], pf[2]);
                }));
            } else if (kWord == "rotation") {
                // A group of 5 is the time and the quaternion as w x y z.
                pkData->SetRotKeys(LinearKeys<NiRotKeys>(5, "rotation keys", iLine, [](NiRotKey& kKey, const float* pf) {
                    kKey.m_kValue = NiQuat(pf[0], pf[1], pf[2], pf[3]);
                }));
            } else if (kWord == "scale") {
                pkData->SetScaleKeys(LinearKeys<NiFloatKeys>(2, "scale keys", iLine,
                                                             [](NiFloatKey& kKey, const float* pf) { kKey.m_fValue = pf[0]; }));
            } else {
                throw SceneTextError(iLine, "unknown statement '" + kWord + "' in a keyframe block");
            }
        }
        // Has to wait for the end of the block, because the range is computed from keys that may
        // come in any statement.
        if (!bRange)
            spController->ComputeKeyRange();
        return spController;
    }

    // A block of linear keys, each a time and uiGroup - 1 values that the
    // setter stores; the times must rise.
    template <class Keys, class Setter>
    Keys LinearKeys(size_t uiGroup, const char* pcWhat, int iLine, Setter kSet)
    {
        Keys kKeys;
        kKeys.m_eType = KI_LINEAR;
        const std::vector<float> kValues = Groups(uiGroup, pcWhat);
        for (size_t i = 0; i < kValues.size(); i += uiGroup) {
            typename decltype(kKeys.m_kKeys)::value_type kKey;
            kKey.m_fTime = kValues[i];
            // For rotation keys the second key starts at i = 5: its time is entry 5 and its values
            // are entries 6 to 9. The group size must be at least 2, or the address would point
            // past the group.
            kSet(kKey, &kValues[i + 1]);
            // Equal times are refused too: 0, 1, 1 fails at the third key. The first key may have
            // any time, even a negative one.
            if (!kKeys.m_kKeys.empty() && !(kKey.m_fTime > kKeys.m_kKeys.back().m_fTime))
                throw SceneTextError(iLine, "key times must rise from key to key");
            kKeys.m_kKeys.push_back(kKey);
        }
        return kKeys;
    }

    // Reads the shape word and its block, then attaches the volume to the object. The words centre
    // and mode serve both shapes, the others belong to one of them.
    void ReadCollision(NiAVObject& kObject)
    {
        const int iLine = m_kCursor.Line();
        // The volume is attached at the end of this method, so a second collision block in the
        // same object is caught here.
        if (kObject.GetCollisionObject())
            throw SceneTextError(iLine, "an object has one collision volume");
        const std::string kShape = m_kCursor.Word();
        if (kShape != "sphere" && kShape != "box")
            throw SceneTextError(iLine, "a collision volume is a sphere or a box, not '" + kShape + "'");
        ObjectRef<NiCollisionData> spData = new NiCollisionData(&kObject);
        NiVec3 kCentre;
        // A sphere without a radius statement gets 1; a box starts from what a new NiBoxShape
        // holds.
        float fRadius = 1.0f;
        NiBoxShape kBox;
        m_kCursor.Open();
        while (!m_kCursor.Close()) {
            const int iWordLine = m_kCursor.Line();
            const std::string kWord = m_kCursor.Word();
            if (kWord == "centre") {
                kCentre = Vector();
            } else if (kWord == "mode") {
                spData->SetPropagationMode(static_cast<NiCollisionData::CollisionMode>(m_kCursor.Integer(0, 4)));
            } else if (kShape == "sphere" && kWord == "radius") {
                fRadius = Positive("radius");
            } else if (kShape == "box" && kWord == "axes") {
                for (NiVec3& kAxis : kBox.m_akAxis)
                    kAxis = Vector();
            } else if (kShape == "box" && kWord == "extents") {
                // One positive number for each axis, in the order of the axes.
                for (float& fExtent : kBox.m_afExtent)
                    fExtent = Positive("an extent");
            } else {
                throw SceneTextError(iWordLine, "unknown statement '" + kWord + "' in a collision " + kShape);
            }
        }
        // The volume is made after the block because its statements may come in any order and both
        // shapes need the centre.
        if (kShape == "sphere") {
            spData->SetModelABV(new NiSphereBV(fRadius, kCentre));
        } else {
            kBox.m_kCenter = kCentre;
            auto* pkBox = new NiBoxBV;
            pkBox->SetBox(kBox);
            spData->SetModelABV(pkBox);
        }
        kObject.SetCollisionObject(spData);
    }

    // morph { stretch x y z ... }: target 0 is the mesh itself, target k
    // moves each vertex away from the mesh's centre by its distance times
    // stretch k, axis by axis.
    std::vector<NiVec3> ReadMorph(int iLine)
    {
        std::vector<NiVec3> kStretches;
        m_kCursor.Open();
        while (!m_kCursor.Close()) {
            const int iWordLine = m_kCursor.Line();
            const std::string kWord = m_kCursor.Word();
            if (kWord != "stretch")
                throw SceneTextError(iWordLine, "unknown statement '" + kWord + "' in a morph");
            // Each statement adds one morph target, so their order in the text is the order of the
            // targets.
            kStretches.push_back(Vector());
        }
        if (kStretches.empty())
            throw SceneTextError(iLine, "a morph has at least one stretch");
        return kStretches;
    }

    // Turns the stretches into morph targets for a mesh whose data is already set. MakeShapeData
    // has refused a mesh without vertices, so the division by the count below is never by zero.
    static void AttachMorpher(NiTriShape& kShape, const std::vector<NiVec3>& kStretches)
    {
        const NiGeometryData& kData = *kShape.GetModelData();
        const NiVec3* pkBase = kData.GetVertices();
        const uint32_t uiCount = kData.GetVertexCount();
        NiVec3 kCentre;
        // The centre is the mean of all vertices, not the middle of the bounds, so a crowded side
        // of the mesh pulls it over.
        for (uint32_t v = 0; v < uiCount; ++v)
            kCentre += pkBase[v] * (1.0f / static_cast<float>(uiCount));
        // One more than the stretches, as target 0 holds the vertices themselves; stretch k
        // therefore goes to target k + 1.
        std::vector<NiMorphTarget> kTargets(kStretches.size() + 1);
        kTargets[0].m_kVertices.assign(pkBase, pkBase + uiCount);
        for (size_t k = 0; k < kStretches.size(); ++k) {
            for (uint32_t v = 0; v < uiCount; ++v) {
                // Stores an offset, not a position. With the centre at x = 1, a vertex at x = 3
                // and a stretch of 0.5, the offset is (3 - 1) * 0.5 = 1, so the full target puts
                // the vertex at x = 4.
                const NiVec3 kVertex = pkBase[v] - kCentre;
                kTargets[k + 1].m_kVertices.push_back(NiVec3{kVertex.x * kStretches[k].x, kVertex.y * kStretches[k].y,
                                                             kVertex.z * kStretches[k].z});
            }
        }
        ObjectRef<NiMorphData> spData = new NiMorphData;
        // Tells the data that the targets after the first are offsets to be added to the base;
        // read as positions they would collapse the mesh towards the origin.
        spData->SetRelativeTargets(true);
        spData->SetTargets(std::move(kTargets), uiCount);
        ObjectRef<NiGeomMorpherController> spMorpher = new NiGeomMorpherController(spData);
        spMorpher->SetTarget(&kShape);
    }

    // skin "root" { bone "name" { transform... weights { v w ... } } partition b v }
    std::unique_ptr<PendingSkin> ReadSkin(int iLine)
    {
        auto pkSkin = std::make_unique<PendingSkin>();
        // The index of the top object being read, which ReadAll has set; nested meshes share it
        // with their outermost node.
        pkSkin->m_uiTop = m_uiTopsRead;
        pkSkin->m_iLine = iLine;
        pkSkin->m_kRoot = m_kCursor.Text();
        m_kCursor.Open();
        while (!m_kCursor.Close()) {
            const int iWordLine = m_kCursor.Line();
            const std::string kWord = m_kCursor.Word();
            if (kWord == "bone") {
                PendingSkin::Bone kBone;
                kBone.m_kName = m_kCursor.Text();
                m_kCursor.Open();
                while (!m_kCursor.Close()) {
                    const int iBoneLine = m_kCursor.Line();
                    const std::string kBoneWord = m_kCursor.Word();
                    // The bone's transform starts as a default NiXform, the value the dumper
                    // leaves out.
                    if (ReadTransformStatement(kBoneWord, kBone.m_kSkinToBone)) {
                    } else if (kBoneWord == "weights") {
                        const std::vector<float> kValues = Groups(2, "weights");
                        for (size_t i = 0; i < kValues.size(); i += 2) {
                            // The vertex numbers arrive as floats along with the weights. Whole
                            // numbers up to 65535 are exact in a float, so comparing with the
                            // floor finds a value like 12.5, and the range test has to precede the
                            // cast to 16 bits.
                            if (kValues[i] < 0.0f || kValues[i] > 65535.0f || kValues[i] != std::floor(kValues[i]))
                                throw SceneTextError(iBoneLine, "a weight's vertex is a whole number 0 to 65535");
                            kBone.m_kWeights.push_back({static_cast<uint16_t>(kValues[i]), kValues[i + 1]});
                        }
                    } else {
                        throw SceneTextError(iBoneLine, "unknown statement '" + kBoneWord + "' in a bone");
                    }
                }
                pkSkin->m_kBones.push_back(std::move(kBone));
            } else if (kWord == "partition") {
                // The upper limits let both values fit the 8-bit arguments that ResolveSkin passes
                // to Build.
                pkSkin->m_uiPartitionBones = static_cast<uint32_t>(m_kCursor.Integer(1, 255));
                pkSkin->m_uiBonesPerVertex = static_cast<uint32_t>(m_kCursor.Integer(1, 4));
            } else {
                throw SceneTextError(iWordLine, "unknown statement '" + kWord + "' in a skin");
            }
        }
        // A partition statement alone does not make a skin.
        if (pkSkin->m_kBones.empty())
            throw SceneTextError(iLine, "a skin needs at least one bone");
        return pkSkin;
    }

    // Searches from one top object down, and returns null if the top is no scene object or the
    // name is not found. The callers turn null into an error that names what they looked for.
    static NiAVObject* FindObject(const ObjectRef<NiObject>& spTop, const std::string& kName)
    {
        auto* pkTop = NiDynamicCast<NiAVObject>(spTop.Get());
        return pkTop ? pkTop->FindByName(kName.c_str()) : nullptr;
    }

    // Binds one recorded skin: finds root and bones by name, fills the engine's bone array,
    // optionally builds partitions and sets the skin on the mesh. It may run only after all top
    // objects are read, since it indexes kTops and looks for bones anywhere under that top.
    void ResolveSkin(PendingSkin& kSkin, const std::vector<ObjectRef<NiObject>>& kTops)
    {
        const ObjectRef<NiObject>& spTop = kTops[kSkin.m_uiTop];
        NiAVObject* pkRoot = FindObject(spTop, kSkin.m_kRoot);
        if (!pkRoot)
            throw SceneTextError(kSkin.m_iLine, "the skin's root \"" + kSkin.m_kRoot + "\" is no object of the mesh's scene");
        NiGeometryData* pkGeometry = kSkin.m_spShape->GetModelData();
        std::vector<NiAVObject*> kBones;
        auto* pkBoneData = new NiSkinData::BoneData[kSkin.m_kBones.size()];
        // Owns the array while names and vertices are still being checked, so that a throw in the
        // loop frees it.
        std::unique_ptr<NiSkinData::BoneData[]> pkHold(pkBoneData);
        for (size_t b = 0; b < kSkin.m_kBones.size(); ++b) {
            const PendingSkin::Bone& kBone = kSkin.m_kBones[b];
            NiAVObject* pkBone = FindObject(spTop, kBone.m_kName);
            if (!pkBone)
                throw SceneTextError(kSkin.m_iLine, "the bone \"" + kBone.m_kName + "\" is no object of the mesh's scene");
            // Bones and pkBoneData are filled with the same index, because the instance and its
            // data are matched by position.
            kBones.push_back(pkBone);
            for (const NiSkinData::BoneVertData& kWeight : kBone.m_kWeights) {
                // Vertices count from 0, so in a mesh of 24 the last valid number is 23 and 24 is
                // refused.
                if (kWeight.m_usVert >= pkGeometry->GetVertexCount())
                    throw SceneTextError(kSkin.m_iLine, "the bone \"" + kBone.m_kName + "\" weighs vertex " +
                                                            std::to_string(kWeight.m_usVert) + ", beyond the mesh");
            }
            pkBoneData[b].m_kSkinToBone = kBone.m_kSkinToBone;
            pkBoneData[b].m_usVerts = static_cast<uint16_t>(kBone.m_kWeights.size());
            pkBoneData[b].m_pkBoneVertData = new NiSkinData::BoneVertData[kBone.m_kWeights.size()];
            std::copy(kBone.m_kWeights.begin(), kBone.m_kWeights.end(), pkBoneData[b].m_pkBoneVertData);
        }
        // From release() on the array belongs to the skin data, which is why all the checks of
        // names and weights come before this call.
        ObjectRef<NiSkinData> spData = new NiSkinData(static_cast<uint32_t>(kSkin.m_kBones.size()), pkHold.release(),
                                                      pkRoot->GetWorldTransform(), pkGeometry->GetVertices());
        if (kSkin.m_uiPartitionBones > 0) {
            ObjectRef<NiSkinPartition> spPartition = new NiSkinPartition;
            // The cast holds because MakeShapeData gives every mesh of this reader a
            // NiTriShapeData. Partitions are built from the finished skin data and then stored in
            // it, so this step stands between creating the data and attaching it.
            if (!spPartition->Build(*static_cast<NiTriShapeData*>(pkGeometry), *spData,
                                    static_cast<uint8_t>(kSkin.m_uiPartitionBones),
                                    static_cast<uint8_t>(kSkin.m_uiBonesPerVertex), true))
                throw SceneTextError(kSkin.m_iLine, "the skin cannot be split into partitions of " +
                                                        std::to_string(kSkin.m_uiPartitionBones) + " bones");
            spData->SetSkinPartition(spPartition);
        }
        kSkin.m_spShape->SetSkinInstance(new NiSkinInstance(spData, pkRoot, kBones.data()));
    }

    // Mesh statements: given arrays, generators and OBJ files. False when the
    // word is none of them.
    bool ReadMeshStatement(const std::string& kWord, MeshArrays& kMesh, bool& bGiven, int iLine)
    {
        // Every statement that supplies vertices goes through here, so a mesh can have one such
        // source. The move replaces all the arrays, not just the positions, so normals, colors,
        // uvs or triangles have to follow the vertices in the text to take effect.
        const auto generated = [&](MeshArrays kMade) {
            if (bGiven)
                throw SceneTextError(iLine, "the mesh's vertices are already given");
            kMesh = std::move(kMade);
            bGiven = true;
        };
        if (kWord == "vertices") {
            const std::vector<float> kValues = Groups(3, "vertices");
            MeshArrays kMade;
            for (size_t i = 0; i < kValues.size(); i += 3)
                kMade.m_kPositions.emplace_back(kValues[i], kValues[i + 1], kValues[i + 2]);
            generated(std::move(kMade));
        } else if (kWord == "normals") {
            const std::vector<float> kValues = Groups(3, "normals");
            // Cleared first, so a repeated block replaces the earlier one. After a generator or an
            // OBJ file this swaps in the given normals and keeps the rest of the mesh.
            kMesh.m_kNormals.clear();
            for (size_t i = 0; i < kValues.size(); i += 3)
                kMesh.m_kNormals.emplace_back(kValues[i], kValues[i + 1], kValues[i + 2]);
        } else if (kWord == "colors") {
            const std::vector<float> kValues = Groups(4, "colors");
            kMesh.m_kColors.clear();
            for (size_t i = 0; i < kValues.size(); i += 4)
                kMesh.m_kColors.push_back({kValues[i], kValues[i + 1], kValues[i + 2], kValues[i + 3]});
        } else if (kWord == "uvs") {
            const std::vector<float> kValues = Groups(2, "uvs");
            kMesh.m_kUVs.clear();
            for (size_t i = 0; i < kValues.size(); i += 2)
                kMesh.m_kUVs.push_back({kValues[i], kValues[i + 1]});
        } else if (kWord == "triangles") {
            m_kCursor.Open();
            kMesh.m_kTriangles.clear();
            while (!m_kCursor.Close())
                kMesh.m_kTriangles.push_back(static_cast<uint16_t>(m_kCursor.Integer(0, 65534)));
        } else if (kWord == "box") {
            // All sizes but the last are read into locals first. C++ does not fix the order in
            // which arguments are evaluated, so several reads in one call could swap them.
            const float fX = Positive("a size");
            const float fY = Positive("a size");
            generated(MakeBox(fX, fY, Positive("a size")));
        } else if (kWord == "plane") {
            const float fX = Positive("a size");
            const float fY = Positive("a size");
            const auto uiColumns = static_cast<uint32_t>(m_kCursor.Integer(1, 255));
            generated(MakePlane(fX, fY, uiColumns, static_cast<uint32_t>(m_kCursor.Integer(1, 255))));
        } else if (kWord == "cylinder") {
            const float fRadius = Positive("the radius");
            const float fHeight = Positive("the height");
            generated(MakeCylinder(fRadius, fHeight, static_cast<uint32_t>(m_kCursor.Integer(3, 1000))));
        } else if (kWord == "heightpatch") {
            // The limits keep the largest patch, 255 by 255 or 65025 heights, below the vertex
            // limit.
            const auto uiColumns = static_cast<uint32_t>(m_kCursor.Integer(2, 255));
            const auto uiRows = static_cast<uint32_t>(m_kCursor.Integer(2, 255));
            const float fSpacing = Positive("the spacing");
            const std::vector<float> kHeights = Floats();
            // One height for each grid point: 3 columns and 2 rows need exactly 6.
            if (kHeights.size() != static_cast<size_t>(uiColumns) * uiRows)
                throw SceneTextError(iLine, "the patch needs " + std::to_string(uiColumns * uiRows) + " heights, has " +
                                                std::to_string(kHeights.size()));
            generated(MakeHeightPatch(uiColumns, uiRows, fSpacing, kHeights));
        } else if (kWord == "obj") {
            const std::string kName = m_kCursor.Text();
            std::string kContent;
            // A caller may pass no file reader; an obj statement then fails like one whose file
            // cannot be read.
            if (!m_kReadFile || !m_kReadFile(kName, kContent))
                throw SceneTextError(iLine, "cannot read the OBJ file \"" + kName + "\"");
            try {
                generated(ReadObjMesh(kContent));
            } catch (const SceneTextError& kError) {
                // The line in an error from ReadObjMesh counts within the OBJ file. It moves into
                // the message, and the error itself carries the line of the obj statement in the
                // scene text.
                throw SceneTextError(iLine, kName + " line " + std::to_string(kError.Line()) + ": " + kError.what());
            }
        } else {
            // Nothing has been consumed at this point, so the caller can still report the word as
            // unknown.
            return false;
        }
        return true;
    }

    // Checks the gathered arrays against each other and copies them into engine arrays. All checks
    // come before the first allocation, so a refused mesh leaves no arrays behind.
    NiTriShapeData* MakeShapeData(const MeshArrays& kMesh, bool bGiven)
    {
        const int iLine = m_kCursor.Line();
        const size_t uiVertices = kMesh.m_kPositions.size();
        // Covers a mesh without any source of vertices as well as one whose vertices block is
        // empty.
        if (!bGiven || uiVertices == 0)
            throw SceneTextError(iLine, "the mesh has no vertices");
        if (uiVertices > kMaxMeshVertices)
            throw SceneTextError(iLine, "the mesh has more than 65535 vertices");
        const auto per_vertex = [&](size_t uiCount, const char* pcWhat) {
            // A count of 0 means that the array was not given, which is allowed; otherwise there
            // must be exactly one entry for each vertex.
            if (uiCount != 0 && uiCount != uiVertices)
                throw SceneTextError(iLine, std::string("the mesh has ") + std::to_string(uiVertices) + " vertices but " +
                                                std::to_string(uiCount) + " " + pcWhat);
        };
        per_vertex(kMesh.m_kNormals.size(), "normals");
        per_vertex(kMesh.m_kColors.size(), "colors");
        per_vertex(kMesh.m_kUVs.size(), "uvs");
        if (kMesh.m_kTriangles.empty() || kMesh.m_kTriangles.size() % 3 != 0)
            throw SceneTextError(iLine, "the mesh's triangle indices are not a whole number of triangles");
        // The triangle count is handed over as 16 bits below, and a larger one would wrap round.
        if (kMesh.m_kTriangles.size() / 3 > 65535)
            throw SceneTextError(iLine, "the mesh has more than 65535 triangles");
        // Checked here and not while reading, so that indices from generators and OBJ files pass
        // the same test as those written in the text.
        for (uint16_t usIndex : kMesh.m_kTriangles) {
            if (usIndex >= uiVertices)
                throw SceneTextError(iLine, "triangle index " + std::to_string(usIndex) + " lies beyond the vertices");
        }
        const auto copy = [](const auto& kValues) {
            using T = typename std::decay_t<decltype(kValues)>::value_type;
            // An absent array has to be a null pointer, which is how the dumper and the mesh data
            // tell "none" from "given".
            if (kValues.empty())
                return static_cast<T*>(nullptr);
            T* pkArray = new T[kValues.size()];
            std::copy(kValues.begin(), kValues.end(), pkArray);
            return pkArray;
        };
        // The arrays made by copy are handed over here and not freed by this method. The mesh has
        // one texture set if uvs were given and none otherwise.
        return new NiTriShapeData(static_cast<uint16_t>(uiVertices), copy(kMesh.m_kPositions), copy(kMesh.m_kNormals),
                                  copy(kMesh.m_kColors), copy(kMesh.m_kUVs), kMesh.m_kUVs.empty() ? 0 : 1, 0,
                                  static_cast<uint16_t>(kMesh.m_kTriangles.size() / 3), copy(kMesh.m_kTriangles));
    }

    // Counts the top object itself as level 1.
    static constexpr int kMaxDepth = 64;

    SceneCursor m_kCursor;
    // Only a reference, which holds because ReadSceneText creates and finishes the reader within
    // one call.
    const SceneFileReader& m_kReadFile;
    // Filled as the mesh blocks end and used once, at the end of ReadAll.
    std::vector<PendingSkin> m_kSkins;
    size_t m_uiTopsRead = 0;
    // The number of object blocks now open, raised and lowered by ReadObject.
    int m_iDepth = 0;
};

}  // namespace

std::vector<ObjectRef<NiObject>> ReadSceneText(const std::string& kText, const SceneFileReader& kReadFile)
{
    // A new reader for each text, so cursor, depth and waiting skins start fresh. Faults reach the
    // caller as SceneTextError.
    return SceneReader(kText, kReadFile).ReadAll();
}
