#pragma once

// Stops the player's motion and tells the service.
void StopPlayerMotion();
