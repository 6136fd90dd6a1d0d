/*
 * Connects host file paths, layers, preferences and dialog number items to the plug-in's file
 * specifications and selection. Each function makes its host calls and turns a failure into an
 * empty specification, false, or the host's error code.
 */
#include "M7LBridges.h"

#include <cstring>

#include "M7LSuiteTable.h"
#include "M7LUtilities.h"

namespace {

// A host file path object for the span of one call.
class HostFilePath {
public:
    // The path is disposed of only when NewFilePath succeeded; callers must check Error before
    // using Get.
    HostFilePath() { error_ = sAiFilePath->NewFilePath(&path_); }
    ~HostFilePath() {
        if (error_ == host::kNoError) {
            sAiFilePath->DisposeFilePath(path_);
        }
    }
    HostFilePath(const HostFilePath&) = delete;
    HostFilePath& operator=(const HostFilePath&) = delete;

    host::Error Error() const { return error_; }
    host::FilePath Get() const { return path_; }

private:
    host::FilePath path_;
    host::Error error_;
};

}  // namespace

host::Error DeselectAllArt() {
    // The lambda hands each layer's result back to ForEachLayer, so the first layer that fails to
    // deselect stops the walk.
    return ForEachLayer([](host::Layer layer) { return sAiLayer->DeselectArtOnLayer(layer); });
}

host::Error DeselectAllArtUnlessShift(const host::ToolMessage* event) {
    if ((event->modifiers & host::kModifierShift) != 0) {
        return host::kNoError;
    }
    return DeselectAllArt();
}

M7L_FileSpecificationNative MakeFileSpecification(const char* ansiPath) {
    return M7L_FileSpecificationNative(ansiPath);
}

M7L_FileSpecificationNative FileSpecificationFromFilePath(host::FilePath path) {
    char text[M7L_FileSpecificationNative::kAnsiPathCapacityBytes];
    // An unreadable path yields a default-constructed, empty specification rather than partial
    // text.
    if (sAiFilePath->GetPlatformPath(path, text, sizeof(text)) != host::kNoError) {
        return M7L_FileSpecificationNative();
    }
    return MakeFileSpecification(text);
}

bool FileSpecificationToPlatform(const M7L_FileSpecificationNative& specification,
                                 host::PlatformFileSpecification* record) {
    // Zeroed first so that the copied path is NUL-terminated and a failure leaves an all-zero
    // record.
    std::memset(record, 0, sizeof(*record));
    const char* path = specification.GetAnsiPath();
    if (path == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(path);
    // An equal length is rejected too, since the NUL needs one more byte: a 10-character path
    // needs an 11-byte field.
    if (length >= sizeof(record->path)) {
        return false;
    }
    std::memcpy(record->path, path, length);
    return true;
}

M7L_FileSpecificationNative GetDocumentFileSpecification() {
    const HostFilePath path;
    // A path that could not be created, could not be fetched or is empty yields the empty
    // specification.
    if (path.Error() != host::kNoError ||
        sAiDocument->GetDocumentFilePath(path.Get()) != host::kNoError ||
        sAiFilePath->IsEmpty(path.Get())) {
        return M7L_FileSpecificationNative();
    }
    return FileSpecificationFromFilePath(path.Get());
}

bool PutFileSpecificationPreference(const char* section, const char* key,
                                    const M7L_FileSpecificationNative& specification) {
    host::PlatformFileSpecification record;
    return FileSpecificationToPlatform(specification, &record) &&
           sAiPreference->PutFileSpecificationPreference(section, key, &record) == host::kNoError;
}

void SetItemNumber(host::Item item, double value) {
    // The double is narrowed to float before rounding for the item's precision, and the rounded
    // result is narrowed again for the float item.
    const auto number = static_cast<float>(value);
    sAdmItem->SetFloatValue(item,
                            static_cast<float>(ShownValue(number, sAdmItem->GetPrecision(item))));
}
