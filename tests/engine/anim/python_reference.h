#pragma once

#include <string>
#include <vector>

// Runs a numpy/scipy script over rows of numbers: the script reads the rows
// from the file named by sys.argv[1] and prints one row per input row. An
// empty result means the interpreter or its modules were unavailable.
std::vector<std::vector<double>> RunAnimPythonReference(const std::string& kScript,
                                                        const std::vector<std::vector<double>>& kRows);
