#pragma once

#include <string>
#include <vector>

// Runs a Python script with numpy/scipy over rows of numbers and returns the
// rows it prints. The script reads whitespace-separated rows from the file
// named by sys.argv[1] and prints one row of numbers per input row. An empty
// result means the interpreter or its modules were unavailable.
std::vector<std::vector<double>> RunPythonReference(const std::string& kScript,
                                                    const std::vector<std::vector<double>>& kRows);
