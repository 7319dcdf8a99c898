#pragma once

class NiParticlesData;

// New particle data holding copies of the source's per-particle arrays, with
// the same active count; mesh particle data also get a copy of each mesh.
NiParticlesData* NiCopyParticleData(const NiParticlesData& kSource);
