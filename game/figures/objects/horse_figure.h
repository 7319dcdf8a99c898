#pragma once

// Builds the figure of the rider's horse.
void BuildHorseFigure(int rider);
