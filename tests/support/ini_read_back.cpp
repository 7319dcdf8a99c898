/*
 * Runs a short configparser script through the Python runner and returns the line it prints,
 * without the newline.
 */
#include "tests/support/ini_read_back.h"

#include <gtest/gtest.h>

#include "tests/support/python_runner.h"

std::string ReadIniBack(const std::string& file, const std::string& keys) {
    // Each key splits at its dot into the two arguments of get, so it needs exactly one dot.
    // Interpolation is off so that percent signs come back as written, and latin-1 accepts any
    // byte.
    const std::string script =
        "import configparser, sys\n"
        "p = configparser.ConfigParser(interpolation=None)\n"
        "p.read(sys.argv[1], encoding='latin-1')\n"
        "print(' '.join(k + '=' + p.get(*k.split('.'), fallback='-') for k in sys.argv[2].split(',')))\n";
    // The quotes keep blanks in the path or the keys from splitting the argument, so neither may
    // contain a single quote.
    const CommandOutput output = RunPythonScript(script, "'" + file + "' '" + keys + "'");
    EXPECT_TRUE(output.Succeeded());
    std::string text = output.m_kText;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}
