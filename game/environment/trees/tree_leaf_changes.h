#pragma once

#include <vector>

class NiGeometryData;

// The leaf geometry data whose vertices were rewritten during a frame, each
// marked as changed once at the end however many trees touched it.
class TreeLeafChanges {
public:
    void Add(NiGeometryData* pkData);
    // Marks every datum changed and empties the set (keeping its room).
    void MarkAll();
    bool Contains(const NiGeometryData* pkData) const;

private:
    std::vector<NiGeometryData*> m_kData;
};

// Marks the vertex positions of the data as changed.
void MarkVerticesChanged(NiGeometryData* pkData);
