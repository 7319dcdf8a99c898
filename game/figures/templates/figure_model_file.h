#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"

// Data folder 4, "Figures".
inline constexpr int kFiguresFolder = 4;

// A figure model read from a loose NIF file: a new node named after the file
// holding the file's first top-level object, which must be a node. None when
// the file cannot be read or starts with anything else.
ObjectRef<NiNode> ReadFigureModelFile(const char* pcPath);
// The same from an entry of an archive; a missing archive, an archive that
// does not open and a missing entry are each written to the critical log
// with the label ("fig3", "sfig3").
ObjectRef<NiNode> ReadFigureModelEntry(const char* pcArchive, const char* pcEntry, const char* pcLabel);
// The first top-level object of a loaded stream when it is a node.
NiNode* FirstTopNode(const class NiObjectStream& kStream);
// The bare first node of a loose file or archive entry, not wrapped.
ObjectRef<NiNode> ReadFirstNodeFile(const char* pcPath);
ObjectRef<NiNode> ReadFirstNodeEntry(const char* pcArchive, const char* pcEntry, const char* pcLabel);
