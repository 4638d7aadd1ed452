// Position-dependent byte scrambling of interactive files.
//
// Every byte of an interactive file is stored shifted by its position: the
// byte b at file offset p is stored as (b + (p mod M) + A) mod 256 and
// restored as (stored - (p mod M) - A) mod 256, with M = 743219 and A = 173
// (the authoring program's constants; a file scrambled with others is not
// an interactive file).
#pragma once

#include <cstddef>
#include <cstdint>

namespace qlisten
{

constexpr uint32_t SCRAMBLE_MODULUS = 743219; // M
constexpr uint32_t SCRAMBLE_ADDEND = 173;     // A

// Restores `size` stored bytes that start at file offset `offset`, in place.
void restoreBytes(uint8_t* data, size_t size, uint64_t offset);
// Scrambles `size` plain bytes that will start at file offset `offset`, in
// place (the writer's side; the tests and the fuzz target build files with it).
void scrambleBytes(uint8_t* data, size_t size, uint64_t offset);

} // namespace qlisten
