/*
 * Looks for listed words inside a name; the list is read at the first check and kept in the
 * runtime.
 */
#include "core/host/ForbiddenWords.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "host/base/Runtime.h"
#include "host/base/Value.h"

namespace vek {

namespace {

struct WordList {
    bool loaded = false;
    std::vector<std::string> words;
};

const std::vector<std::string>& words() {
    WordList& list = rt().get<WordList>();
    if (!list.loaded) {
        // Set before the read, so a file that does not parse leaves the list empty and is not read
        // again.
        list.loaded = true;
        std::ifstream in(VEK_RESOURCE_DIR "/data/unable_words.data", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Value parsed;
        if (Value::parse(text.str(), parsed)) {
            for (size_t i = 0; i < parsed.size(); ++i) {
                const std::string word = parsed[i].asString();
                // An empty word would match every name, since find("") succeeds at 0.
                if (!word.empty()) list.words.push_back(word);
            }
        }
    }
    return list.words;
}

}  // namespace

std::string getUnableFirstWord(const std::string& name) {
    for (const std::string& word : words()) {
        if (name.find(word) != std::string::npos) return word;
    }
    return "";
}

}  // namespace vek
