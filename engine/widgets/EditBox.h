// A one-field text editor: a box of a given size with a nine-slice background, the text (or its
// placeholder, in their own fonts and colours), a limit in characters, input mode and flag, return type, and a
// delegate told of the return key. A tap inside the box gives it the text focus; typed text, deletions and the
// return key then reach it through the director.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/TextInput.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/Widget.h"

namespace eng {

class EditBox;
class Label;

// Told when the return key is pressed in a box (the box has lost the focus by then).
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

class EditBox : public Widget, public TextInputReceiver {
public:
    // The keyboard asked for. Single line and e-mail take no line breaks.
    enum class InputMode { Any, EmailAddress, SingleLine };
    // Password: shown as one '*' per character. Capitalised sentences: a hint to the phone's keyboard (the
    // desktop types text as it comes).
    enum class InputFlag { None, Password, InitialCapsSentence };
    enum class ReturnType { Default, Done, Send, Search, Go };

    static EditBox* create(const Size& size, const std::string& backgroundImage);
    bool init(const Size& size, const std::string& backgroundImage);
    std::string typeName() const override { return "EditBox"; }
    std::string describe() const override;

    // Cut to the maximum length.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setFont(const std::string& fontFile, float fontSize);
    void setFontColor(const Color3B& color);
    void setFontColor(const Color4B& color);
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFont(const std::string& fontFile, float fontSize);
    void setPlaceholderFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color4B& color);
    // In characters (code points); 0 or less: no limit.
    void setMaxLength(int maxLength);
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }
    // Held weakly when the delegate is a Ref (a screen): a destroyed delegate is not called.
    void setDelegate(EditBoxDelegate* delegate);
    EditBoxDelegate* getDelegate() const;

    // What the box shows: the text, its mask, or the placeholder when empty.
    std::string displayedText() const;
    Label* textLabel() const { return textLabel_; }
    Label* placeholderLabel() const { return placeholderLabel_; }
    bool hasFocus() const;
    void focus();
    void unfocus();

    // Typing (from the director while focused). A box that is not shown takes nothing and loses the focus.
    void insertText(const std::string& typed) override;
    void deleteBackward() override;
    void submit() override;

    bool onPress(Touch* touch) override;
    void onRelease(Touch* touch) override;
    void onExit() override;

    EditBox() = default;

private:
    void refresh();
    bool acceptsInput();

    std::string text_;
    std::string placeholder_;
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::SingleLine;
    InputFlag inputFlag_ = InputFlag::None;
    ReturnType returnType_ = ReturnType::Default;
    EditBoxDelegate* delegate_ = nullptr;
    WeakRef<Ref> delegateRef_;
    bool delegateIsRef_ = false;
    RefPtr<Scale9Sprite> background_;
    Label* textLabel_ = nullptr;  // children
    Label* placeholderLabel_ = nullptr;
};

}  // namespace eng
