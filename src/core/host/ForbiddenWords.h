#pragma once
// The host's forbidden-word check of typed names (roles, factions), over the word list
// resources/data/unable_words.data (a JSON array of UTF-8 words).

#include <string>

namespace vek {

// "" for an acceptable name, else the first listed word the name contains.
std::string getUnableFirstWord(const std::string& name);

}  // namespace vek
