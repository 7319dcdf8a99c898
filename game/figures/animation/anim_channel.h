#pragma once

#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/core/math/ni_quat.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"

// One animated bone. A private keyframe controller (whose target is a private
// node) holds the current animation's keys; each update samples them for the
// bone and writes the result onto the bone. A change of animation cross-fades from the bone's
// pose at the moment of the change to the new animation over the transition
// time, so that animations never jump.
//
// Channels start on a cache line, so that what an update reads of one (the
// controller, template node, bone and blend state) lies in a single line: a
// crowd's frame poses hundreds of thousands of bones.
class alignas(64) AnimChannel : public NiObject {
public:
    AnimChannel();
    ~AnimChannel() override = default;

    NiNode* GetBoneNode() const { return m_pkBone; }
    // The bone stays owned by its scene graph; the channel's owner keeps the
    // graph alive for the channel's life.
    void SetBoneNode(NiNode* pkBone) { m_pkBone = pkBone; }
    NiKeyframeController* GetController() const { return m_spController; }
    NiNode* GetTemplateNode() const { return m_spTemplateNode; }

    bool GetBlendEnabled() const { return m_bBlendEnabled; }
    void SetBlendEnabled(bool bEnabled) { m_bBlendEnabled = bEnabled; }
    bool GetAnimateTranslation() const { return m_bAnimateTranslation; }
    void SetAnimateTranslation(bool bAnimate) { m_bAnimateTranslation = bAnimate; }
    float GetBlendTime() const { return m_fBlendTime; }

    // SetSequence, then StartTransition.
    void Bind(const NiKeyframeController* pkSequence, NiNode* pkTemplateNode, float fTransitionTime);
    // Takes the keys, key range and cycle type of the sequence's controller
    // (none: no keys, range 0..0) and the template node (the bone's rest
    // pose in the animation); phase 0, frequency 1, application-time timing.
    void SetSequence(const NiKeyframeController* pkSequence, NiNode* pkTemplateNode);
    // Records the bone's current pose as the start of a transition of the
    // given length (0 when blending is off or there is no bone).
    void StartTransition(float fTransitionTime);
    // Poses the bone: the animation sampled at fAnimTime, blended from the
    // transition's start pose while fElapsed is below the transition time
    // (a transition of length 0 shows the animation at once).
    void Update(float fElapsed, float fAnimTime);

private:
    struct Pose {
        NiVec3 kTranslate;
        NiQuat kRotate;
        float fScale = 1.0f;
    };
    Pose Sample(float fAnimTime);

    ObjectRef<NiKeyframeController> m_spController;
    ObjectRef<NiNode> m_spPrivateNode;
    ObjectRef<NiNode> m_spTemplateNode;
    NiNode* m_pkBone = nullptr;
    float m_fBlendTime = 0.0f;
    bool m_bBlendEnabled = true;
    bool m_bAnimateTranslation = false;
    Pose m_kStart;
};
