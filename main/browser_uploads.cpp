#include "main/browser_uploads.h"

#include "data/data_file.h"
#include "datatool/exchange/csv_import.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <variant>

namespace {

// `lowerCase` is written in lower-case ASCII letters.
bool equalIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return text.size() == lowerCase.size() &&
           std::equal(text.begin(), text.end(), lowerCase.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool endsWithIgnoringCase(std::string_view text, std::string_view lowerCaseEnding) {
    return text.size() >= lowerCaseEnding.size() &&
           equalIgnoringCase(text.substr(text.size() - lowerCaseEnding.size()), lowerCaseEnding);
}

bool isSpreadsheet(std::string_view uploadName) { return endsWithIgnoringCase(uploadName, ".csv"); }

}  // namespace

std::variant<std::string, DataFileNameFault> storeNameForUpload(std::string_view uploadName) {
    std::string_view letters = uploadName;
    if (isSpreadsheet(letters)) letters.remove_suffix(4);
    if (equalIgnoringCase(letters.substr(0, dataFilePrefix.size()), "alt")) letters.remove_prefix(dataFilePrefix.size());
    return dataFileNameFor(letters);
}

UploadOutcome storeUpload(const std::string& folder, std::string_view uploadName, std::string_view bytes) {
    const auto named = storeNameForUpload(uploadName);
    if (const auto* fault = std::get_if<DataFileNameFault>(&named)) {
        return {{}, "il nome «" + std::string(uploadName) + "» non può diventare quello di un archivio: " +
                        std::string(dataFileNameFaultText(*fault))};
    }
    const std::string& name = std::get<std::string>(named);

    if (isSpreadsheet(uploadName)) {
        const auto imported = importCsv(bytes, uploadName);
        if (const auto* error = std::get_if<CsvImportError>(&imported)) return {{}, error->message};
        if (writeDataFile(folder, name, std::get<ImportedSheets>(imported).image) != WriteOutcome::Written) {
            return {{}, "non è stato possibile scrivere l'archivio " + name};
        }
        return {name, {}};
    }

    if (bytes.size() < recordSize) {
        return {{}, "non è un archivio di dati: ha " + std::to_string(bytes.size()) +
                        " byte, un archivio ne ha almeno " + std::to_string(recordSize) +
                        " (un record); un foglio di calcolo va caricato come .csv"};
    }
    const std::span<const std::uint8_t> contents(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (replaceFile(std::filesystem::path(folder) / name, contents) != WriteOutcome::Written) {
        return {{}, "non è stato possibile scrivere l'archivio " + name};
    }
    return {name, {}};
}
