#pragma once

#include <array>
#include <cstddef>

// The keys of the global language texts, in the fixed order in which
// LoadLanguageStrings reads them: the "Lang_Pos_0001" texts, the
// "Lang_All_1001" texts, then the "Lang_All_0001" and "Lang_All_0021" families
// each in ascending key order, and "Lang_All_00910001_11" last.
inline constexpr std::size_t LanguageStringKeyCount = 709;
extern const std::array<const char *, LanguageStringKeyCount> LanguageStringKeys;

// The keys of the program-wide common texts: message titles, error texts and
// common words.
inline constexpr std::size_t CommonTextKeyCount = 65;
extern const std::array<const char *, CommonTextKeyCount> CommonTextKeys;
