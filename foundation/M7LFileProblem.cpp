/*
 * Maps a system error number from a failed read or write to the problem the user is told, and the
 * direction of the operation decides between read-only and not readable.
 */
#include "M7LFileProblem.h"

#include <cerrno>

M7LFileProblem FileProblemOfError(int error, bool writing) {
    switch (error) {
        case 0:
            return M7LFileProblem::kOther;
        case ENOENT:
        case ENOTDIR:
            return M7LFileProblem::kMissing;
        case EISDIR:
            return M7LFileProblem::kFolder;
        case EACCES:
        case EPERM:
        case EROFS:
            return writing ? M7LFileProblem::kReadOnly : M7LFileProblem::kNotReadable;
        case ENOSPC:
        case EDQUOT:
            return M7LFileProblem::kDiskFull;
        default:
            return M7LFileProblem::kOther;
    }
}
