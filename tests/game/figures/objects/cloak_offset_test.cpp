#include "game/figures/objects/cloak_offset.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/scene/ni_node.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/state/records/game_records.h"
#include "game/state/table/game_object_table.h"
#include "tests/game/figures/objects/animated_objects.h"

namespace {

class CloakOffset : public AnimatedObjects {
protected:
    void TearDown() override
    {
        ClearGameRecords();
        AnimatedObjects::TearDown();
    }
};

// The model row's raised offset (an item on the back) and lowered offset
// move the cloak bone; a raised offset of zeros lifts it by (0, 2, 1).
TEST_F(CloakOffset, AStowedItemRaisesTheCloakByTheModelsOffset)
{
    const std::int32_t id = BuiltCreature(50.0f);
    auto* pkCloak = dynamic_cast<NiNode*>(FindObjectNoCase(GetFigureRoot(GetGameObject(id).figureId), "Cloak01"));
    ASSERT_NE(pkCloak, nullptr);
    auto& kOffsets = MonNifRecordTable()[kDemoFigure].offsets;
    // The demo bone list has no cloak bone: the figure's last channel slot
    // drives the cloak hook instead.
    FigExtraData* pkRecord = GetFigExtraData(GetFigureRoot(GetGameObject(id).figureId));
    ASSERT_NE(pkRecord, nullptr);
    ObjectRef<AnimChannel>& spLast = (*pkRecord->spChannels)[kAnimNodeSlots - 1];
    ASSERT_EQ(spLast, nullptr);
    spLast = new AnimChannel;
    spLast->SetBoneNode(pkCloak);
    struct Case {
        std::array<float, 6> afOffsets;
        bool bStowed;
        float fX, fY, fZ;
    };
    for (const Case& kCase : {Case{{1, 3, 5, 7, 9, 11}, true, 1, 3, 5}, Case{{1, 3, 5, 7, 9, 11}, false, 7, 9, 11},
                              Case{{0, 0, 0, 0, 0, 0}, true, 0, 2, 1}, Case{{0, 0, 0, 0, 0, 0}, false, 0, 0, 0}}) {
        kOffsets = kCase.afOffsets;
        GameObjectSetCloakOffset(id, kCase.bStowed);
        EXPECT_FLOAT_EQ(pkCloak->m_localTranslate.x, kCase.fX) << kCase.bStowed;
        EXPECT_FLOAT_EQ(pkCloak->m_localTranslate.y, kCase.fY) << kCase.bStowed;
        EXPECT_FLOAT_EQ(pkCloak->m_localTranslate.z, kCase.fZ) << kCase.bStowed;
    }
    GameObjectSetCloakOffset(CreateGameObject(kCreatureKind), true);  // no figure: nothing
}

}  // namespace
