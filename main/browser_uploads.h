// Files brought from the disk into the browser's file store by "Carica
// archivio…": a data file exactly as a save writes it, kept as it is, or a
// spreadsheet of the two test sheets (.csv) turned into a data file by the
// data tool's import. Anything else is refused with the reason (naming the
// kind of file when its first bytes tell it) and nothing is stored.
#pragma once

#include "app/data_file_name.h"

#include <string>
#include <string_view>
#include <variant>

struct UploadOutcome {
    std::string storedName;  // the file written in the store; empty when refused
    std::string refusal;     // why nothing was stored (Italian, UTF-8)
};

// The store's name for an uploaded file: "ALT" then the letters the data file
// prompt asks for (the upload's name without a leading "alt" in any case and
// without a ".csv" ending), or why that is no data file name.
std::variant<std::string, DataFileNameFault> storeNameForUpload(std::string_view uploadName);

// Checks the upload and writes it into `folder`, replacing a file of the
// same name only once the new one is complete.
UploadOutcome storeUpload(const std::string& folder, std::string_view uploadName, std::string_view bytes);
