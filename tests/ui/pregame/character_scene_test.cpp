// The character screens' scene over the demo's pre-game set, without a
// renderer: the realm's scenery and the sky under the scene root.

#include <gtest/gtest.h>

#include "engine/core/scene/ni_node.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/start/ni_engine_start.h"
#include "game/world/scene/node_names.h"
#include "tests/ui/pregame/pregame_install.h"
#include "ui/pregame/screens/character_scene.h"

namespace {

class CharacterSceneTest : public PregameInstallTest {
protected:
    static void SetUpTestSuite() {
        NiStartEngine();
        PregameInstallTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        PregameInstallTest::TearDownTestSuite();
        NiStopEngine();
    }
};

// Realms 1-3 stand in their scenery's "visible" node; realm 0 has none and
// the scene runs without it. Every realm has the sky, and leaving takes both
// off the scene root.
TEST_F(CharacterSceneTest, TheRealmsSceneryAndTheSkyHangUnderTheRoot) {
    ObjectRef<NiNode> root = new NiNode;
    ObjectRef<NiCamera> camera = new NiCamera;
    for (const int realm : {0, 1, 2, 3}) {
        {
            CharacterScene scene(root, camera, realm, 0);
            EXPECT_EQ(scene.SceneryLoaded(), realm != 0) << realm;
            EXPECT_EQ(FindObjectByName(root, "visible") != nullptr, realm != 0) << realm;
            ASSERT_NE(scene.SkyHolder(), nullptr);
            EXPECT_GT(scene.SkyHolder()->GetChildCount(), 0u) << realm;
            scene.Update(1.0f);
        }
        EXPECT_EQ(FindObjectByName(root, "visible"), nullptr) << realm;
        EXPECT_EQ(root->GetChildCount(), 1u) << "only the camera stays, realm " << realm;
    }
}

}  // namespace
