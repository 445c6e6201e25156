// The server's Spanish word bank (its own words and definitions, compiled in from words/*.txt): the roscos, the
// topics of the hangman and of the join-the-halves round, and the synonym pairs. The reorder and discover
// rounds take their words and definitions from the roscos.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace srv {

struct Question {
    std::string letter;  // one capital
    std::string word;    // capitals A to Z
    std::string definition;
    bool starts = true;  // the word begins with the letter; otherwise it holds it
};

struct Topic {
    std::string name;
    std::vector<std::string> words;  // lower case a to z
};

struct SynonymPair {
    std::string word;
    std::string synonym;
};

class WordBank {
public:
    static constexpr int kRoscoLetters = 24;

    // The compiled-in bank; throws std::runtime_error when a file is malformed.
    static const WordBank& shared();
    // The text of each file of words/, by its name without extension ("roscos", "temas", "sinonimos").
    static const std::map<std::string, std::string>& sources();
    static WordBank parse(const std::map<std::string, std::string>& files);

    // What is wrong with the bank for the rounds that read it; empty when nothing is.
    std::vector<std::string> problems() const;

    std::vector<std::vector<Question>> roscos;
    std::vector<Topic> topics;
    std::vector<SynonymPair> synonyms;
};

}  // namespace srv
