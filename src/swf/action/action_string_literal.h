// QuoteActionScriptString: any text as an ActionScript string literal that keeps it.
#pragma once

#include <string>
#include <string_view>

namespace lumiframe::swf {

// Returns a complete single-quoted literal for text, for putting outside text (a link URL or
// target) into a script. Backslashes, both quotation marks, line breaks and the other control
// characters are escaped, so the literal compiles and stands for text byte for byte. NUL
// characters are left out: an SWF string ends at the first NUL and cannot carry one.
std::string QuoteActionScriptString(std::string_view text);

}  // namespace lumiframe::swf
