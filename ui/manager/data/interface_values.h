#pragma once

class InterfaceDataStore;

// Registers every named value the in-game windows bind to: numbers with
// their maximum and start value, timers, texts, colours, the two chat buffers
// and the lists with their shape and column widths.
void RegisterInterfaceValues(InterfaceDataStore& kStore);
