#pragma once

// The interface manager's flat call for the pet window.

// Shows the pet's health percent.
void IFM_SetPetHealth(int percent);
