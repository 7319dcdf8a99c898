#pragma once

class NiNode;

// Whether the renderer skins figures on the graphics card (the start-up
// sets it from the renderer's feature test); fig3 figures are assembled only
// then.
void SetHardwareFiguresSupported(bool bSupported);
bool HardwareFiguresSupported();

// Readies a loaded figure model or partial model: drops level-of-detail
// children ("Lod..."), dissolves "__Wld" grouping nodes, removes each node's
// first hidden triangle mesh, strips lights when asked, removes alpha and
// z-buffer properties, lights the model by its materials alone (vertex
// colours ignored) and, for software skinning, drops the skin partitions.
void PrepareFigureModel(bool bHardwareSkinned, bool bStripLights, NiNode* pkModel);
