/*
 * Declares a switch node whose index is rewritten during culling, so an index set by hand lasts
 * only while selection is off or there is no level data.
 */
#pragma once

#include "engine/core/node/ni_lod_data.h"
#include "engine/core/node/ni_switch_node.h"

// A switch node that picks its active child each time it is drawn, from its
// level-of-detail data.
class NiLODNode : public NiSwitchNode {
    NI_DECLARE_CLASS(NiLODNode);
    NI_DECLARE_CREATE;

public:
    NiLODNode();
    ~NiLODNode() override = default;

    NiLODData* GetLODData() const { return m_spLODData; }
    void SetLODData(NiLODData* pkData) { m_spLODData = pkData; }
    bool GetLODActive() const { return m_bLODActive; }
    void SetLODActive(bool bActive) { m_bLODActive = bActive; }

    void AppendVisible(NiCamera& kCamera) override;
    void ComputeWorldTransform() override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

private:
    // May be null. Its cached world values come from the last node that updated it, so nodes
    // sharing one object would overwrite each other's values.
    ObjectRef<NiLODData> m_spLODData;
    // Not streamed: a loaded node starts with selection on, though MakeCopy carries the flag over.
    bool m_bLODActive = true;
};
