#pragma once

#include <memory>

#include "engine/core/math/ni_color.h"
#include "engine/core/object/object_ref.h"
#include "ui/pregame/figures/figure_idle.h"

class NiAmbientLight;
class NiCamera;
class NiDirectionalLight;
class NiNode;
class NiVec3;
struct PreviewLook;
struct ShadowProjector;

// The realm's character scene of the selection and creation screens: its
// scenery under the screen's scene root, two lights, the sky, the camera
// looking at the figure position, and the character's figure dressed as the
// local player's object (object 0) with the figure's projected shadow on the
// scenery.
class CharacterScene {
public:
    // Loads "pregame/charscreen{alb,mid,hib}.nif" for realm 1-3 (no scenery
    // for other realms or a file without a "visible" node) and the default
    // sky. The shadow needs the camera's renderer and a shadow-detail
    // exponent other than 0 (no projected shadow).
    CharacterScene(NiNode* root, NiCamera* camera, int realm, int shadowExponent);
    ~CharacterScene();
    CharacterScene(const CharacterScene&) = delete;
    CharacterScene& operator=(const CharacterScene&) = delete;

    bool SceneryLoaded() const { return m_scenery; }
    // Shows the look's figure in place of the previous one, idling; model 0
    // shows none.
    void ShowFigure(const PreviewLook& look);
    void RemoveFigure();
    int Figure() const { return m_figure; }
    NiNode* SkyHolder() const { return m_sky; }
    ShadowProjector* Shadow() const { return m_shadow.get(); }
    // The point between the figure's "Bip01 Head" and "Bip01 Helmet" nodes
    // relative to the figure root; false (and nothing set) without a figure
    // or without either node.
    bool HeadFocus(NiVec3& focus) const;
    // The figure's idle motion, the scene, the sky and the figure's shadow
    // at the screens' clock.
    void Update(float clock);

private:
    struct ShadowDeleter {
        void operator()(ShadowProjector* projector) const;
    };
    void PlaceCamera();
    void UpdateSky(float clock);
    void UpdateShadow();
    // Starts an action of the figure's animation set from its beginning; its
    // length in seconds.
    float StartAction(int action);

    NiNode* m_root;
    NiCamera* m_camera;
    ObjectRef<NiNode> m_scenery;
    ObjectRef<NiNode> m_cameraNode;
    ObjectRef<NiAmbientLight> m_ambient;
    ObjectRef<NiDirectionalLight> m_light;
    ObjectRef<NiNode> m_sky;
    std::unique_ptr<ShadowProjector, ShadowDeleter> m_shadow;
    float m_timeOfDayHours = 12.0f;
    int m_figure = 0;
    int m_figureTemplate = 0;
    float m_figureTime = 0.0f;
    FigureIdle m_idle;
};

// The figure position and turn of the character screens.
inline constexpr float kFigureX = -40.0f;
inline constexpr float kFigureY = 40.0f;
inline constexpr float kFigureZ = 0.0f;
inline constexpr float kFigureTurnPi = 1.1944444f;
// The screens' background behind the scenery.
inline constexpr NiColor kCharacterSceneBackground{0.0784f, 0.0745f, 0.1373f};
