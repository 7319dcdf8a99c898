// The geometry's NIF block, copy, comparison and viewer strings.

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"
#include "engine/render/shader/ni_shader.h"
#include "engine/render/skin/ni_skin_instance.h"

namespace {

// Files older than this carry no shader fields, so reading a geometry stops after its two links.
constexpr uint32_t kShaderVersion = NiStreamVersion(5, 0, 0, 21);

// An object without a parent is its own top; the pointer passed in must not be null.
const NiAVObject* TopOf(const NiAVObject* pkObject)
{
    while (pkObject->GetParent()) {
        pkObject = pkObject->GetParent();
    }
    return pkObject;
}

// The skin refers to its root and bones without holding them; they live as
// long as the tree they share with the geometry.
bool SkeletonInTree(const NiSkinInstance& kSkin, const NiAVObject* pkTop)
{
    // A skin without a root parent is rejected, whereas a null bone entry below is merely skipped.
    if (!kSkin.GetRootParent() || TopOf(kSkin.GetRootParent()) != pkTop) {
        return false;
    }
    for (uint32_t b = 0; b < kSkin.GetBoneCount(); ++b) {
        const NiAVObject* pkBone = kSkin.GetBones()[b];
        if (pkBone && TopOf(pkBone) != pkTop) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The two links are the data and the skin; they stay unresolved until ResolveLinks takes them. A
// named shader becomes a plain NiShader holding just name and implementation, a placeholder that
// AfterLinks tries to replace through the registry.
void NiGeometry::ReadBody(NiObjectStream& kStream)
{
    NiAVObject::ReadBody(kStream);
    kStream.ReadLink();
    kStream.ReadLink();
    if (kStream.GetFileVersion() < kShaderVersion) {
        return;
    }
    uint8_t ucHasShader = 0;
    kStream.Read(ucHasShader);
    if (!ucHasShader) {
        return;
    }
    char* pcName = nullptr;
    uint32_t uiImplementation = 0;
    kStream.ReadString(pcName);
    kStream.Read(uiImplementation);
    NiShader* pkShader = new NiShader;
    pkShader->SetName(pcName);
    pkShader->SetImplementation(uiImplementation);
    // ReadString allocated this buffer, and the caller has to free it.
    delete[] pcName;
    m_spShader = pkShader;
}

void NiGeometry::ResolveLinks(NiObjectStream& kStream)
{
    NiAVObject::ResolveLinks(kStream);
    // Links are taken in the order in which they were written: the base class's, then data, then
    // skin. Swapping these two statements would hand each member the other's object.
    m_spModelData = static_cast<NiGeometryData*>(
        kStream.NextLinkedKindOf(DataRecord(), "a geometry's data link names data of another kind"));
    m_spSkinInstance = kStream.NextLinkedAs<NiSkinInstance>(
        "a geometry's skin link names an object of another class");
}

bool NiGeometry::EnlistLinked(NiObjectStream& kStream)
{
    // If the base class declines the object, its data and skin are not enlisted from here either.
    if (!NiAVObject::EnlistLinked(kStream)) {
        return false;
    }
    if (m_spModelData) {
        m_spModelData->EnlistLinked(kStream);
    }
    if (m_spSkinInstance) {
        m_spSkinInstance->EnlistLinked(kStream);
    }
    return true;
}

void NiGeometry::WriteBody(NiObjectStream& kStream) const
{
    NiAVObject::WriteBody(kStream);
    kStream.WriteLink(m_spModelData);
    kStream.WriteLink(m_spSkinInstance);
    // A shader without a name is written as absent, because the name is what a reader needs to
    // find the shader again.
    if (m_spShader && m_spShader->GetName()) {
        kStream.Write(uint8_t(1));
        kStream.WriteString(m_spShader->GetName());
        kStream.Write(m_spShader->GetImplementation());
    } else {
        kStream.Write(uint8_t(0));
    }
}

void NiGeometry::AfterLinks(NiObjectStream& kStream)
{
    NiAVObject::AfterLinks(kStream);
    // This check has to wait until links are resolved, since it climbs parent pointers from the
    // geometry, the skin's root and the bones.
    if (m_spSkinInstance && !SkeletonInTree(*m_spSkinInstance, TopOf(this))) {
        kStream.Fail("a skin's root or bones lie outside its geometry's scene");
        return;
    }
    if (!m_spShader) {
        return;
    }
    // The extra reference keeps the placeholder and its name alive while the registry may replace
    // m_spShader. It also serves the test below: the shader is cleared only if attaching failed
    // and the placeholder is still in place, so a shader set in the meantime survives.
    ObjectRef<NiShader> spPlaceholder = m_spShader;
    if (!NiD3DShaderRegistry::AttachNamedShader(this, spPlaceholder->GetName(),
                                                spPlaceholder->GetImplementation()) &&
        ms_bDropUnresolvedShaders && m_spShader == spPlaceholder) {
        m_spShader = nullptr;
    }
}

bool NiGeometry::Matches(const NiObject* pkOther) const
{
    if (!NiAVObject::Matches(pkOther)) {
        return false;
    }
    const auto* pkGeometry = static_cast<const NiGeometry*>(pkOther);
    // Shaders do not take part, so geometries that differ only in their shader still match.
    return NiObjectsMatch(m_spSkinInstance, pkGeometry->m_spSkinInstance) &&
           NiObjectsMatch(m_spModelData, pkGeometry->m_spModelData);
}

void NiGeometry::Describe(NiTextList& kTexts) const
{
    NiAVObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiGeometry"));
}

void NiGeometry::CopyMembers(NiGeometry* pkCopy, NiCopyContext& kContext) const
{
    // Copying the controllers may give this object new data; the copy takes
    // the data held when the copy began.
    ObjectRef<NiGeometryData> spData = m_spModelData;
    NiAVObject::CopyMembers(pkCopy, kContext);
    // The copy shares the vertex data rather than cloning it.
    pkCopy->SetData(spData);
    pkCopy->m_bDefaultShader = m_bDefaultShader;
    pkCopy->m_uiShaderParameter = m_uiShaderParameter;
}

void NiGeometry::FixCopy(NiCopyContext& kContext) const
{
    NiAVObject::FixCopy(kContext);
    NiGeometry* pkCopy = kContext.CopyOf(this);
    if (!pkCopy) {
        return;
    }
    if (m_spSkinInstance) {
        // A skin already copied in this context is reused, so geometries that shared one skin
        // share one copy of it. Otherwise it is copied here.
        NiSkinInstance* pkSkinCopy = kContext.CopyOf(m_spSkinInstance.Get());
        if (!pkSkinCopy) {
            pkSkinCopy = static_cast<NiSkinInstance*>(m_spSkinInstance->MakeCopy(kContext));
        }
        pkCopy->m_spSkinInstance = pkSkinCopy;
    }
    if (!m_spShader) {
        return;
    }
    // The exact class decides: anything other than a plain NiShader is attached to the copy anew
    // through the registry, while a plain placeholder is duplicated by name and implementation
    // below.
    if (m_spShader->GetClassInfo() != &NiShader::ms_kClassInfo) {
        NiD3DShaderRegistry::AttachNamedShader(pkCopy, m_spShader->GetName(), m_spShader->GetImplementation());
        return;
    }
    NiShader* pkShader = new NiShader;
    pkShader->SetName(m_spShader->GetName());
    pkShader->SetImplementation(m_spShader->GetImplementation());
    pkCopy->m_spShader = pkShader;
}

// ResolveLinks accepts only data of this kind; a derived geometry can override it to demand a
// narrower one.
const NiClassInfo* NiGeometry::DataRecord() const { return &NiGeometryData::ms_kClassInfo; }
