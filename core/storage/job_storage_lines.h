// The line format of stored jobs, shared by both job storages: validation of one serialized job,
// the split at its last comma, and the cutting of a file's text into complete lines.
//
// A valid line is at least 3 characters long (UTF-16 units, as the files were always counted),
// has no control character other than white space among its first 32 characters, contains a
// comma and does not end with one. Pure functions; any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrik::core {

// The reason a serialized job is invalid, or nullopt when it is valid.
std::optional<std::string> ValidateJobLine(std::string_view line);

struct JobLineParts {
  std::string data;
  std::string additional;
};

// The text before and after the last comma; the line must hold a comma.
JobLineParts SplitJobLine(std::string_view line);

struct JobFileLines {
  // The newest complete lines, at most the limit asked for.
  std::vector<std::string> lines;
  // Complete lines left out by the limit, oldest first.
  std::size_t dropped = 0;
  // Complete lines read, before the limit.
  std::size_t read = 0;
  // The file ended inside a line: a write that a kill cut short. That text is never a job.
  bool tornTail = false;
};

// Cuts `text` into lines ended by a line feed, keeping the newest `maxLines`.
JobFileLines SplitJobFile(std::string_view text, std::size_t maxLines);

}  // namespace kavrik::core
