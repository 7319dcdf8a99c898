#pragma once

// The particle library: its start registers the particle controller,
// modifier and collider classes; its stop unregisters them.
void NiParticleLibraryStart();
void NiParticleLibraryStop();
