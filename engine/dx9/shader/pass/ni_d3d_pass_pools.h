#pragma once

#include "engine/dx9/shader/pass/ni_d3d_render_pass.h"
#include "engine/dx9/shader/pass/ni_d3d_stage_state.h"
#include "engine/dx9/shader/pass/ni_d3d_state_block.h"

// The record pools of the pass module in one owner: passes, their stages and
// render-state groups, and the state arrays and entries those hold. Passes,
// stages and groups out of their pools keep every pool alive: closing the
// pools (at shutdown, or at process exit) frees them at once when all have
// come back, else when the last one does, so that no record outlives the
// memory it lives in and no destructor reaches a pool already gone.
namespace NiD3DPassPools {

// Makes the pools, or keeps pools that were closed but are still in use.
void Open();
void Close();

NiD3DRenderPass* TakePass();
void GivePass(NiD3DRenderPass* pkPass);
NiD3DStageState* TakeStage();
void GiveStage(NiD3DStageState* pkStage);
NiD3DStateBlock* TakeBlock();
void GiveBlock(NiD3DStateBlock* pkBlock);
NiD3DStageState::StateArrays* TakeArrays();
void GiveArrays(NiD3DStageState::StateArrays* pkArrays);
NiD3DStateBlock::Entry* TakeEntry();
void GiveEntry(NiD3DStateBlock::Entry* pkEntry);

}  // namespace NiD3DPassPools
