#pragma once

#include "engine/core/object/object_ref.h"
#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/instances/fig_extra_data.h"

class NiNode;

// The animation state of a living figure: poses the figure's bones through
// its channels.
class FigureAnimController : public FigureAnimState {
public:
    FigureAnimController(NiNode* pkRoot, int iFigureIndex);

    // Every channel at the state's elapsed time (transition clock) and time
    // (sample time); the root is updated when marked dirty.
    void ApplyPose() override;
    void MarkDirty() override;
    // The local translation of every bone whose name contains the text.
    void SetNodeOffsets(const char* pcText, float fX, float fY, float fZ) override;
    void SetCloakOffset(float fX, float fY, float fZ) override;
    void ApplyAnimation(int iId, float fBlendTime) override;

private:
    ObjectRef<NiNode> m_spRoot;
    bool m_bDirty = false;
};

// Binds every channel of a template to its controller and pose with the
// transition time; with translation set, the channels' translation flags
// follow the template's keep-root flag (slots 0, 1, 48 and 54 only without
// it).
struct AnimationTemplate;
void ApplyTemplateToChannels(const AnimationTemplate& kTemplate, AnimChannelArray& kChannels, float fBlendTime,
                             bool bSetTranslation);
// Poses every bone through its channel: the transition clock at elapsed,
// the keys sampled at time.
void UpdateChannels(const AnimChannelArray& kChannels, float fElapsed, float fTime);
