// The piece's description (the tagged notation an interactive file
// carries) read into a Piece, as the authoring program reads it into its
// document.
#pragma once

#include "Piece.h"

#include <string>
#include <string_view>

namespace qlisten
{

// Fills `piece` (replaced whole) from the description text. The text ends
// at its first zero byte, if any, as the program's does. What the program
// refuses is refused here, with an English sentence in `error` naming
// what is wrong; `piece` is then left empty.
//
// Where the program's result hangs on the order of its hash tables, the
// core takes the order of the description: tracks without audio
// ("::ignore_audio::") are removed in element order; a default mix that is
// replaced by a later mix of its name without "DEFAULT YES" hands the
// default to the earliest mix left.
bool readDescription(std::string_view text, Piece& piece, std::string& error);

} // namespace qlisten
