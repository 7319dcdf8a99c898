#pragma once

class FigExtraData;
class NiAVObject;

// Extra texture layers and sphere-mapped shine on figure parts and items.

// The skin as a further map of the named node's texturing property; 0 when
// the node or its texturing is missing.
int AddLayerTexture(NiAVObject* root, const char* nodeName, int skinNumber, int figure, bool perFigure, int layerFlag);
int FigureAddLayerTexture(int figure, const char* nodeName, int skinNumber, bool perFigure, bool barded);
// A shine texture on the named node: kept in the figure record's slot (the
// first free one for slot -1) or, without a record, hung under the root;
// the root is then drawn without the figure shader (its "Fig_NoShade" mark).
void AddEnvironmentMap(NiAVObject* root, const char* nodeName, int skinNumber, FigExtraData* record, int slot);
void FigureAddEnvironmentMap(int figure, const char* nodeName, int skinNumber);
// Drops the figure's shine maps and its "Fig_NoShade" mark.
void FigureClearEnvironmentMaps(int figure);
