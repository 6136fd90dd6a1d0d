#pragma once

// Why a file of the user's could not be read or written, as the user is
// told it.
enum class M7LFileProblem {
    kNone,
    kMissing,       // the file, or a folder on its path, is not there
    kFolder,        // the path names a folder
    kReadOnly,      // the file, its folder or its disk may not be written
    kNotReadable,   // the file may not be read
    kDiskFull,      // no room is left on the disk
    kWrongKind,     // the file is not of the kind asked for
    kDamaged,       // the file is of the kind, but cut short or corrupted
    kNewerVersion,  // a newer version of the program wrote the file
    kOther,         // any other failure of the system
};

// The problem the system's error number of a failed read or write names.
M7LFileProblem FileProblemOfError(int error, bool writing);
