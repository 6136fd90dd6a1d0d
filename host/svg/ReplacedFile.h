#pragma once

#include <string>

namespace standin {

// The file a save of path replaces: path itself, or the file at the end of
// its chain of symbolic links, so that the links stay. Empty when the chain
// cannot be followed (a loop, or a link that cannot be read).
std::string ReplacedPath(const std::string& path);

// Writes the text whole over the file a save of path replaces, or leaves it
// as it was. The text goes to a new temporary file beside that file, made
// exclusively (no existing file or link is written through) and named
// ".NAME.PID-XXXXXX.saving" (NAME cut to fit the file system's limit); it is
// renamed over the file once on the disk, with the file's mode and, where
// the process may set it, its group. A file that is read-only (by its mode
// bits, whoever runs) or a folder is not replaced. Before writing, such
// temporary files of the same target left by processes that no longer run
// are removed. Empty, or why the file was not written.
std::string ReplaceFile(const std::string& path, const std::string& text);

}  // namespace standin
