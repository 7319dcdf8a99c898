#pragma once

#include "engine/core/object/object_ref.h"
#include "ui/pregame/figures/figure_idle.h"

class NiAmbientLight;
class NiCamera;
class NiDirectionalLight;
class NiNode;
class NiVec3;

// The realm's character scene of the selection screen: its scenery under
// the screen's scene root, two lights, the camera looking at the figure
// position, and the selected character's figure.
class CharacterScene {
public:
    // Loads "pregame/charscreen{alb,mid,hib}.nif" for realm 1-3 (no scenery
    // for other realms or a file without a "visible" node).
    CharacterScene(NiNode* root, NiCamera* camera, int realm);
    ~CharacterScene();
    CharacterScene(const CharacterScene&) = delete;
    CharacterScene& operator=(const CharacterScene&) = delete;

    bool SceneryLoaded() const { return m_scenery; }
    // Shows the figure of a model row at its size choice (1-3) in place of
    // the previous one, idling; model 0 shows none.
    void ShowFigure(int model, int sizeChoice, bool classicOnly);
    void RemoveFigure();
    int Figure() const { return m_figure; }
    // The point between the figure's "Bip01 Head" and "Bip01 Helmet" nodes
    // relative to the figure root; false (and nothing set) without a figure
    // or without either node.
    bool HeadFocus(NiVec3& focus) const;
    // The figure's idle motion and the scene at the screens' clock.
    void Update(float clock);

private:
    void PlaceCamera();
    // Starts an action of the figure's animation set from its beginning; its
    // length in seconds.
    float StartAction(int action);

    NiNode* m_root;
    NiCamera* m_camera;
    ObjectRef<NiNode> m_scenery;
    ObjectRef<NiNode> m_cameraNode;
    ObjectRef<NiAmbientLight> m_ambient;
    ObjectRef<NiDirectionalLight> m_light;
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
