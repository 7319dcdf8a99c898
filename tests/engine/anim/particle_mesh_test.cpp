/*
 * Emits mesh particles through a controller and checks that each active particle gets its own copy
 * of the mesh registered for its generation. The controller creates particles during Update, and
 * the modifier supplies their nodes from its mesh slots. Those nodes end up in the data's
 * container, where the test reads them by particle index.
 */
#include <gtest/gtest.h>

#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/anim/particle/ni_particle_mesh_modifier.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_particle_meshes.h"
#include "engine/render/geometry/ni_particle_meshes_data.h"

namespace {

// A node with the given number of empty child nodes, telling meshes apart.
NiNode* Mesh(int iChildren)
{
    auto* pkMesh = new NiNode;
    for (int i = 0; i < iChildren; ++i)
        pkMesh->AddChild(new NiNode);
    return pkMesh;
}

}  // namespace

TEST(ParticleMeshes, EmittedParticlesGetCopiesOfTheirGenerationsMesh)
{
    const uint16_t usCapacity = 6;
    ObjectRef<NiNode> spRoot = new NiNode;
    // The raw pointer stays usable because the geometry holds the data after SetData.
    auto* pkData = new NiParticleMeshesData(usCapacity, new NiVec3[usCapacity], new NiVec3[usCapacity], nullptr,
                                            new NiQuat[usCapacity]);
    ObjectRef<NiParticleMeshes> spMeshes = new NiParticleMeshes;
    spMeshes->SetData(pkData);
    spRoot->AddChild(spMeshes);

    ObjectRef<NiParticleSystemController> spController = new NiParticleSystemController;
    spController->SetBeginKeyTime(0.0f);
    spController->SetEndKeyTime(10.0f);
    spController->m_bStaticBound = false;
    spController->m_bUseBirthRate = true;
    // A thousand births in the first second far exceed the capacity of 6, so the system fills up
    // in one update.
    spController->m_fBirthRate = 1000.0f;
    spController->m_fLifeSpan = 100.0f;
    spController->m_fEmitStop = 10.0f;
    // With no spawn generations the emitted particles stay in generation 0 and should use mesh
    // slot 0.
    spController->m_usNumSpawnGenerations = 0;
    spController->SetTarget(spMeshes);

    ObjectRef<NiParticleMeshModifier> spModifier = new NiParticleMeshModifier;
    spModifier->SetMeshAt(0, Mesh(1));
    // Slot 1 has two children, so a child count of 1 below shows that slot 0 was copied.
    spModifier->SetMeshAt(1, Mesh(2));
    spModifier->SetOwner(spController);

    spController->Update(1.0f);
    // At least two particles are needed, or the pairwise comparison in the loop would have nothing
    // to compare.
    ASSERT_GT(pkData->GetActiveVertexCount(), 1u);
    for (uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        auto* pkMesh = NiDynamicCast<NiNode>(pkData->GetContainer()->GetChildAt(i));
        ASSERT_NE(pkMesh, nullptr) << "particle " << i;
        EXPECT_NE(pkMesh, spModifier->GetMeshAt(0));
        EXPECT_EQ(pkMesh->GetChildCount(), 1u);
        for (uint16_t j = 0; j < i; ++j)
            EXPECT_NE(pkMesh, pkData->GetContainer()->GetChildAt(j));
    }
    EXPECT_TRUE(pkData->GetRefreshNeeded());
}
