// One pass of the CSV-import fuzzing over a text: the import must end with
// sheets that are sound and survive an export, or with one clean message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What is wrong with the import of `text`; empty when nothing is. A finding
// is a message that is not one clean line naming its source, a sheet value
// that no 6-byte real holds or that is negative, a connection the editor
// could not hold, an image that is not the one the program saves for those
// sheets, or sheets that an export in either dialect does not give back.
std::vector<std::string> checkCsvImport(std::string_view text);
