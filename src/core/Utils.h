#pragma once
// Small helpers shared across the game logic.

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vek {

// Writes "[GAME TRACE] : " + text to the engine's log.
void g_trace(const std::string& text);

// The text before the first "." of a player name (the whole name when it has none); traces
// the name first.
std::string getShortName(const std::string& name);

// The text from the first "." (included) to the end; the whole name when it has none.
std::string getNameSuffix(const std::string& name);

// The values of a map keyed by distinct positive numbers, in ascending key order. Entries
// with keys of 0 or below are left out.
template <class T>
std::vector<T> mySort(const std::map<int, T>& entries) {
    std::vector<T> out;
    for (const auto& [key, value] : entries) {
        if (key > 0) out.push_back(value);
    }
    return out;
}

template <class T>
std::vector<T> mySort(std::vector<std::pair<int, T>> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    for (auto& [key, value] : entries) {
        if (key > 0) out.push_back(std::move(value));
    }
    return out;
}

}  // namespace vek
