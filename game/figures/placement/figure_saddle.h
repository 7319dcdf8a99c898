#pragma once

// Seats a rider's model on the "saddle" node of a mount's figure: the model
// takes the saddle's place and turn, relative to the rider's root. 1, or 0
// when a figure, the rider's model or the mount's saddle is missing.
int SeatFigureOnSaddle(int iRider, int iMount);
