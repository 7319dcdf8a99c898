#pragma once

// Builds the figure of the rider's horse at once (horses skip the deferred
// build): a creature figure from the horse's model, its horse kind and
// appearance values. Returns the horse's figure, 0 when the rider has no
// horse or the figure cannot be made.
int BuildHorseFigure(int rider);
