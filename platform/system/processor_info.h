#pragma once

// The processors of the machine.

// Processors online; at least 1.
int GetProcessorCount();

// The processor type number of system reports: 586 for the x86 family,
// 8664 for x86-64, 0 for any other.
int GetProcessorType();
