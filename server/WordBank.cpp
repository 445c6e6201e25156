// Reading and checking the word bank.
#include "server/WordBank.h"

#include <set>
#include <sstream>
#include <stdexcept>

namespace srv {

namespace {

// Cuts spaces, tabs and carriage returns from both ends, so a file with CRLF line ends reads like
// one with LF. Text made only of these characters comes back empty, which is how parse recognises
// a blank line.
std::string trim(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos) return {};
    const size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

// Trims each part. Empty parts between separators stay, so "a,,b" gives three, but nothing follows
// a final separator: "A|ALA|" gives two parts, and empty text gives none.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) parts.push_back(trim(part));
    return parts;
}

// An empty word fails, so callers need no separate check for it.
bool onlyIn(const std::string& word, char low, char high) {
    if (word.empty()) return false;
    for (char c : word)
        if (c < low || c > high) return false;
    return true;
}

const std::string& file(const std::map<std::string, std::string>& files, const char* name) {
    auto it = files.find(name);
    if (it == files.end()) throw std::runtime_error(std::string("word bank: no file ") + name);
    return it->second;
}

}  // namespace

// Parsed on the first call and shared from then on; the language makes that first call
// thread-safe. If parse throws, nothing is kept and the next call parses again.
const WordBank& WordBank::shared() {
    static const WordBank bank = parse(sources());
    return bank;
}

WordBank WordBank::parse(const std::map<std::string, std::string>& files) {
    WordBank bank;
    std::stringstream roscos(file(files, "roscos"));
    std::string line;
    std::vector<Question> current;
    // Ends the rosco being collected. The emptiness test lets several blank lines in a row count
    // as one break, and clear() puts the moved-from vector back into a known state before reuse.
    auto close = [&] {
        if (!current.empty()) bank.roscos.push_back(std::move(current));
        current.clear();
    };
    while (std::getline(roscos, line)) {
        line = trim(line);
        if (line.empty()) {
            close();
            continue;
        }
        // A comment line does not end the rosco, unlike a blank one. Reading line[0] relies on the
        // empty case having been handled above.
        if (line[0] == '#') continue;
        const auto parts = split(line, '|');
        if (parts.size() != 3) throw std::runtime_error("word bank: bad rosco line: " + line);
        // rfind with position 0 matches only at the start: "A|ALA|..." sets starts to true,
        // "Z|TAZA|..." to false.
        Question question{parts[0], parts[1], parts[2], parts[1].rfind(parts[0], 0) == 0};
        current.push_back(std::move(question));
    }
    // The last rosco has no blank line after it when the file ends directly, so it is closed here.
    close();

    std::stringstream topics(file(files, "temas"));
    while (std::getline(topics, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) throw std::runtime_error("word bank: bad topic line: " + line);
        // Only the first colon separates the name from the words.
        bank.topics.push_back({trim(line.substr(0, colon)), split(line.substr(colon + 1), ',')});
    }

    std::stringstream synonyms(file(files, "sinonimos"));
    while (std::getline(synonyms, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos) throw std::runtime_error("word bank: bad synonym line: " + line);
        bank.synonyms.push_back({trim(line.substr(0, equals)), trim(line.substr(equals + 1))});
    }
    return bank;
}

// Collects every finding instead of stopping at the first. parse checks only the shape of the
// lines; sizes, alphabets and lengths are checked here.
std::vector<std::string> WordBank::problems() const {
    std::vector<std::string> found;
    if (roscos.size() < 10) found.push_back("fewer than ten roscos");
    for (size_t r = 0; r < roscos.size(); ++r) {
        const auto& rosco = roscos[r];
        const std::string where = "rosco " + std::to_string(r + 1);
        if (rosco.size() != kRoscoLetters) found.push_back(where + " has " + std::to_string(rosco.size()) + " letters");
        std::set<std::string> letters;
        for (const auto& q : rosco) {
            if (q.letter.size() != 1 || !onlyIn(q.letter, 'A', 'Z')) found.push_back(where + ": bad letter " + q.letter);
            // insert reports false in its second member when the letter was already in this
            // rosco's set.
            if (!letters.insert(q.letter).second) found.push_back(where + ": letter " + q.letter + " twice");
            if (!onlyIn(q.word, 'A', 'Z') || q.word.size() > 10) found.push_back(where + ": bad word " + q.word);
            if (q.word.find(q.letter) == std::string::npos)
                found.push_back(where + ": " + q.word + " lacks " + q.letter);
            if (q.definition.empty()) found.push_back(where + ": " + q.word + " has no definition");
        }
    }
    if (topics.size() < 3) found.push_back("fewer than three topics");
    for (const auto& topic : topics) {
        if (topic.words.size() < 10) found.push_back("topic " + topic.name + " has fewer than ten words");
        for (const auto& word : topic.words)
            if (!onlyIn(word, 'a', 'z') || word.size() < 3 || word.size() > 10)
                found.push_back("topic " + topic.name + ": bad word " + word);
    }
    if (synonyms.size() < 24) found.push_back("fewer than 24 synonym pairs");
    for (const auto& pair : synonyms)
        if (pair.word.empty() || pair.synonym.empty()) found.push_back("an empty synonym pair");
    return found;
}

}  // namespace srv
