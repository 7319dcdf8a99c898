#pragma once

#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace updater::test {

// A fresh folder under the system's temporary folder, removed with all its
// contents when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes a file (creating its folders); with when != 0 also sets its times.
void WriteTestFile(const std::string& path, const std::string& content, time_t when = 0);
std::string ReadTestFile(const std::string& path);
bool TestFileExists(const std::string& path);
time_t ModifiedTime(const std::string& path);
void SetModifiedTime(const std::string& path, time_t when);
// A shell script that appends its arguments (after its own name), one a line, then "--", to
// recordPath.
void WriteRecordingScript(const std::string& path, const std::string& recordPath, const std::string& extra = "");
// The lines of a file.
std::vector<std::string> ReadLines(const std::string& path);
// The record a recording script writes, once it holds the given number of
// finished runs (each ends with "--"), waiting for at most 30 seconds: the
// updater starts such programs and ends without waiting for them.
std::vector<std::string> ReadRecordOfRuns(const std::string& path, int runs);

// Runs a program with extra environment variables and waits at most
// timeoutSeconds; returns its exit status (-1000 when it did not end).
int RunTestProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& environment, const std::string& folder,
                   int timeoutSeconds = 120);

}  // namespace updater::test
