/*
 * Sorts tagged geometry out of the normal alpha pass and draws it at fixed points around it.
 * Collect files each item by its tag's order, and EndPass draws the pre-drawn groups and early
 * lists, lets the base class finish its own pass, then draws the late list and the single slots.
 * BeginPass and a completed EndPass both empty the lists and slots, but the pre-drawn groups lie
 * outside Reset and are emptied as they are drawn.
 */
#include "game/render/sorting/brenmor_accumulator.h"

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_geometry.h"
#include "game/render/sorting/accumulator_extra_data.h"

NI_IMPLEMENT_CLASS(BrenmorAccumulator, NiAlphaAccumulator)

BrenmorAccumulator::BrenmorAccumulator() = default;
BrenmorAccumulator::~BrenmorAccumulator() = default;

bool BrenmorAccumulator::BeginPass(NiCamera* camera) {
    const bool begun = NiAlphaAccumulator::BeginPass(camera);
    Reset();
    return begun;
}

bool BrenmorAccumulator::Collect(NiGeometry* geometry) {
    const AccumulatorExtraData* tag = FindAccumulatorExtraData(geometry);
    // Untagged geometry counts as order 0 and, like an unlisted order, goes to the base class.
    switch (tag != nullptr ? tag->GetOrder() : 0) {
        case AccumulatorExtraData::kEarlyList2: earlyList2_.push_back(geometry); return true;
        case AccumulatorExtraData::kLateList: lateList_.push_back(geometry); return true;
        case AccumulatorExtraData::kEarlyList1: earlyList1_.push_back(geometry); return true;
        // A single slot holds one item: a second geometry with the same order replaces the first.
        case AccumulatorExtraData::kSingleSlotA: slots_[kSlotA] = geometry; return true;
        case AccumulatorExtraData::kSingleSlotB: slots_[kSlotB] = geometry; return true;
        case AccumulatorExtraData::kSingleSlotC: slots_[kSlotC] = geometry; return true;
        case AccumulatorExtraData::kSingleSlotD: slots_[kSlotD] = geometry; return true;
        default: return NiAlphaAccumulator::Collect(geometry);
    }
}

void BrenmorAccumulator::EndPass() {
    // Fetched before the base class ends the pass, because the late draws below still need it.
    NiRenderer* renderer = m_pkCamera != nullptr ? m_pkCamera->GetRenderer() : nullptr;
    if (m_pkCamera != nullptr) {
        if (NiDynamicCast<NiDX9Renderer>(renderer) == nullptr) {
            // Only the Direct3D 9 renderer draws the slots; the pass ends
            // without drawing, and the camera is let go for the next pass.
            NiAccumulator::EndPass();
            return;
        }
        DrawPreDrawnGroups(renderer);
        DrawList(earlyList1_, renderer);
        DrawList(earlyList2_, renderer);
    }
    NiAlphaAccumulator::EndPass();
    if (renderer != nullptr) {
        DrawList(lateList_, renderer);
        DrawSingleSlots(renderer);
    }
    Reset();
}

void BrenmorAccumulator::Reset() {
    earlyList1_.clear();
    earlyList2_.clear();
    lateList_.clear();
    for (ObjectRef<NiGeometry>& slot : slots_) slot = nullptr;
}

BrenmorAccumulator::PreDrawnGroup& BrenmorAccumulator::AddPreDrawnGroup() {
    preDrawnGroups_.push_back(std::make_unique<PreDrawnGroup>());
    return *preDrawnGroups_.back();
}

void BrenmorAccumulator::DrawList(const std::vector<NiGeometry*>& list, NiRenderer* renderer) const {
    // Lists draw backwards, last collected first, unlike the pre-drawn groups, which draw in
    // stored order.
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->DrawNow(renderer);
}

void BrenmorAccumulator::DrawPreDrawnGroups(NiRenderer* renderer) {
    for (const std::unique_ptr<PreDrawnGroup>& group : preDrawnGroups_) {
        for (NiGeometry* geometry : group->geometry) geometry->DrawNow(renderer);
        // The group itself stays registered; only its contents go, so it has to be refilled for
        // the next pass.
        group->geometry.clear();
    }
}

void BrenmorAccumulator::DrawSingleSlots(NiRenderer* renderer) {
    bool filled = false;
    for (const ObjectRef<NiGeometry>& slot : slots_) filled = filled || slot;
    if (!filled) return;
    if (slots_[kSlotC]) {
        // Slot C at height 100 sets the clip height to 130. While slot C is empty, the last height
        // stays in force.
        const float height = slots_[kSlotC]->m_worldTranslate.z + 30.0f;
        if (height != clipHeight_) clipHeight_ = height;
    }
    auto* dx9 = static_cast<NiDX9Renderer*>(renderer);
    IDirect3DDevice9* device = dx9->GetD3DDevice();
    if (clipHeight_ != 0.0f && device != nullptr) {
        // The plane keeps points where clipHeight_ - z is not negative, that is, those at or below
        // the height.
        const float plane[4] = {0.0f, 0.0f, -1.0f, clipHeight_};
        device->SetClipPlane(0, plane);
        device->SetRenderState(D3DRS_CLIPPLANEENABLE, 1);
    }
    for (SingleSlot slot : {kSlotB, kSlotA, kSlotD, kSlotC}) {
        if (slots_[slot]) slots_[slot]->DrawNow(renderer);
    }
    // Switched off again so that later draws are not cut by the plane.
    if (device != nullptr) device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
}
