#pragma once

// Starts an object's fade-out: a creature with a figure becomes a fading
// object (kind 7); any other object is removed at once.
void BeginObjectRemoval(int object);
