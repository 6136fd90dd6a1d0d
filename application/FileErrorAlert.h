#pragma once

#include "M7LFileProblem.h"

// What the plug-in tried to do with a file of the user's.
enum class FileAction { kLoadProfile = 1, kSaveProfile, kWriteReport };

// Shows the error alert naming the action, the file and what is wrong with
// it.
void ShowFileErrorAlert(FileAction action, const char* path, M7LFileProblem problem);
