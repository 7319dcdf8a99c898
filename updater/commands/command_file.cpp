/*
 * Splits a command file into records of up to three fields, without checking the command names or
 * running anything.
 */
#include "updater/commands/command_file.h"

#include "updater/config/text_lines.h"

namespace updater {

std::optional<std::vector<FileCommand>> ParseCommandFile(std::string_view text) {
  TextLines lines(text, 1023);
  std::string line;
  if (!lines.Next(line) || line != "Vantor Patch") {
    // Differs from an empty list, which means a valid file without commands.
    return std::nullopt;
  }
  std::vector<FileCommand> commands;
  while (lines.Next(line)) {
    if (line.empty() || line[0] == ';') {
      continue;
    }
    const std::vector<std::string> fields = SplitFields(line);
    FileCommand command;
    command.command = fields[0];
    command.file = fields.size() > 1 ? fields[1] : "";
    // A line with two fields gets an empty destination, and fields after the third are dropped.
    command.destination = fields.size() > 2 ? fields[2] : "";
    commands.push_back(command);
  }
  return commands;
}

}  // namespace updater
