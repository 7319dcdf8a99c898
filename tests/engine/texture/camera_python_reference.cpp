// The Python reference runner of the math tests, built into this program too.
#include "tests/engine/core/math_python_reference.cpp"
