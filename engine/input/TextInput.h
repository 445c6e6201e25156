// Where typed text goes: the focused receiver (an edit box) gets characters, deletions and the return key.
#pragma once

#include <string>

namespace eng {

class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    virtual void submit() = 0;  // the return key
};

}  // namespace eng
