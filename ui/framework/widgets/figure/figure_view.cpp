/*
 * Renders a figure's model into a preview texture and optionally draws that texture as an image.
 * SetFigure checks the number, renders at once unless deferred, and stores the values; Refresh
 * renders the stored values in deferred mode. Render poses the shared template model under two
 * guards, so other users of the template find its transforms and flags as they were.
 */
#include "ui/framework/widgets/figure/figure_view.h"

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_xform.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "game/figures/templates/figure_template.h"
#include "game/render/preview/model_preview.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_texture.h"

namespace {

constexpr int kWholeFigureMode = 1;
constexpr float kWholeFigureAngle = 3.1415927f;
constexpr float kCloseAngle = 1.5707964f;
constexpr int kLastFigure = 999;
constexpr uint16_t kFlagBit = 0x0001;

// The template's model, or none when the number has no loaded template.
NiNode* LoadedModel(int iFigureNumber)
{
    // The range test comes first, so the template lookups are not called with a number outside 0
    // to 999.
    if (iFigureNumber < 0 || iFigureNumber > kLastFigure || !IsFigureTemplateLoaded(iFigureNumber))
        return nullptr;
    FigureTemplate* pkTemplate = GetFigureTemplate(iFigureNumber);
    return pkTemplate ? pkTemplate->GetModel() : nullptr;
}

// Saves a node's transform and flag bit 0 and restores them on leaving.
class PoseGuard {
public:
    explicit PoseGuard(NiAVObject* pkObject)
        : m_pkObject(pkObject), m_kXform(pkObject->GetLocalTransform()), m_usFlags(pkObject->GetFlags())
    {
        // Clears bit 0 alone, but the whole flag word was saved, so any other flag changed during
        // the guard's life is put back too.
        pkObject->SetFlags(static_cast<uint16_t>(m_usFlags & ~kFlagBit));
    }
    ~PoseGuard()
    {
        m_pkObject->SetLocalTransform(m_kXform);
        m_pkObject->SetFlags(m_usFlags);
    }
    // A copy would restore the same node a second time, possibly over later changes.
    PoseGuard(const PoseGuard&) = delete;
    PoseGuard& operator=(const PoseGuard&) = delete;

private:
    NiAVObject* m_pkObject;
    NiXform m_kXform;
    uint16_t m_usFlags;
};

}  // namespace

FigureView::FigureView(bool bImage, int iMode)
    : m_spPreview(std::make_unique<ModelPreview>(iMode)),
      m_fAngle(iMode == kWholeFigureMode ? kWholeFigureAngle : kCloseAngle)
{
    m_spTexture = new UITexture(m_spPreview->GetTexture());
    if (bImage)
        m_spImage = new ScreenImage(UIScreenRect{0, 0, kImageHeight, kImageWidth}, UIFloatRect{0.0f, 0.0f, 1.0f, 1.0f},
                                    m_spTexture.Get());
}

FigureView::~FigureView() = default;

bool FigureView::Render(int iFigureNumber, int iPoseValue)
{
    NiNode* pkRoot = LoadedModel(iFigureNumber);
    // The model to turn is the root's first child; without one nothing is touched or counted.
    if (!pkRoot || pkRoot->GetChildCount() == 0 || !pkRoot->GetChildAt(0))
        return false;
    ObjectRef<NiAVObject> spModel = pkRoot->GetChildAt(0);
    {
        // The guards must be made before the transforms change and end with this block, before the
        // update that follows it.
        const PoseGuard kRootPose(pkRoot);
        const PoseGuard kModelPose(spModel);
        NiXform kRoot = pkRoot->GetLocalTransform();
        // Only rotation and translation are replaced, so whatever else the root's transform holds
        // still applies.
        kRoot.m_kRotate = NiMat3x3::IDENTITY;
        kRoot.m_kTranslate = NiVec3(0.0f, 0.0f, 0.0f);
        pkRoot->SetLocalTransform(kRoot);
        NiXform kModel = spModel->GetLocalTransform();
        kModel.m_kRotate.SetAxisAngle(m_fAngle, m_kAxis.x, m_kAxis.y, m_kAxis.z);
        kModel.m_kTranslate = NiVec3(0.0f, 0.0f, 0.0f);
        spModel->SetLocalTransform(kModel);
        // Has to come after both transforms are set and before the preview renders, so that the
        // picture shows the new pose.
        pkRoot->RunUpdate(0.0f, false);
        pkRoot->RefreshEffectState();
        m_spPreview->Render(pkRoot, static_cast<float>(iPoseValue));
    }
    // Runs again now that the guards have restored the local transforms, so that what was computed
    // from the temporary pose does not linger in the shared model.
    pkRoot->RunUpdate(0.0f, false);
    ++m_iRenders;
    return true;
}

bool FigureView::SetFigure(int iPoseValue, int iFigureNumber, int iAnimation)
{
    if (!LoadedModel(iFigureNumber))
        return false;
    // An unknown figure leaves the old values in place, but a failed render does not stop the new
    // ones being stored. While deferred the result is false even though the values were accepted.
    const bool bRendered = !m_bDeferred && Render(iFigureNumber, iPoseValue);
    m_iPoseValue = iPoseValue;
    m_iFigureNumber = iFigureNumber;
    m_iAnimation = iAnimation;
    return bRendered;
}

bool FigureView::Refresh() { return m_bDeferred && Render(m_iFigureNumber, m_iPoseValue); }

void FigureView::SetPosition(int iX, int iY)
{
    // At y 20 the image covers 30 to 200: the drop of 10, then the height of 170.
    if (m_spImage)
        m_spImage->GetQuad()->SetQuadRect(
            0, UIScreenRect{iY + kImageDrop, iX, iY + kImageDrop + kImageHeight, iX + kImageWidth});
}

void FigureView::SetAlphaPercent(int iPercent)
{
    if (m_spImage)
        m_spImage->SetAlphaPercent(iPercent);
}

void FigureView::Draw(UIOverlay* pkOverlay)
{
    if (m_spImage)
        m_spImage->Draw(pkOverlay);
}
