// Text for HTML pages: escaping and base64 data addresses.
#pragma once

#include <string>
#include <string_view>

// <, >, &, " and ' as character references, a NUL as U+FFFD.
std::string escapeHtml(std::string_view utf8);

// "data:MIME;base64,...".
std::string dataUri(std::string_view mime, std::string_view bytes);
