// Edit boxes: text and placeholder display, limits, masking, focus and the return key.
#include "engine/widgets/EditBox.h"

#include <fmt/format.h>

#include "engine/base/Utf8.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Label.h"

namespace eng {

namespace {
// Keeps the typed text in text_ and shows it, or the placeholder, through two labels of which one
// is visible at a time. Changes to the text, fonts, placeholder or input flag end in refresh,
// which works out afresh what fits in the box. A release inside takes the director's text focus;
// typing, deleting and submitting first check that the box is still on screen. Submitting gives up
// the focus and then tells the delegate.
constexpr float kPadding = 8;
constexpr float kDefaultFontSize = 20;

std::string withoutLineBreaks(const std::string& text) {
    std::string out;
    // Dropping single bytes cannot damage UTF-8, where bytes of longer characters are all above
    // 127. "a\r\nb" becomes "ab", with no space put in.
    for (char c : text)
        if (c != '\n' && c != '\r') out += c;
    return out;
}
}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& backgroundImage) {
    return makeAutoreleased<EditBox>(size, backgroundImage);
}

bool EditBox::init(const Size& size, const std::string& backgroundImage) {
    if (!Widget::init()) return false;
    setContentSize(size);
    background_ = addBackground(backgroundImage, size);
    for (Label** label : {&textLabel_, &placeholderLabel_}) {
        *label = Label::createWithTTF("", "", kDefaultFontSize);
        (*label)->setAnchorPoint({0, 0.5f});
        (*label)->setPosition(kPadding, size.height / 2);
        addChild(*label, 1);
    }
    placeholderLabel_->setColor({128, 128, 128});
    refresh();
    return true;
}

std::string EditBox::describe() const {
    // Built from displayedText, so a password appears as asterisks here too.
    return fmt::format("{} \"{}\"{}", Node::describe(), utf8::sanitize(displayedText()),
                       hasFocus() ? " focused" : "");
}

void EditBox::setText(const std::string& text) {
    const std::string clean = utf8::sanitize(inputMode_ == InputMode::Any ? text : withoutLineBreaks(text));
    // The limit counts code points, not bytes, and 0 or less means none. With a limit of 3,
    // "héllo" is cut to "hél".
    text_ = maxLength_ > 0 ? std::string(utf8::firstCodePoints(clean, static_cast<size_t>(maxLength_))) : clean;
    refresh();
}

void EditBox::setFont(const std::string& fontFile, float fontSize) {
    textLabel_->setFont(fontFile, fontSize);
    // Another font changes the text's width and so how much of it fits.
    refresh();
}

void EditBox::setFontColor(const Color3B& color) {
    textLabel_->setColor(color);
}
void EditBox::setFontColor(const Color4B& color) {
    textLabel_->setTextColor(color);
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void EditBox::setPlaceholderFont(const std::string& fontFile, float fontSize) {
    placeholderLabel_->setFont(fontFile, fontSize);
    refresh();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    placeholderLabel_->setColor(color);
}
void EditBox::setPlaceholderFontColor(const Color4B& color) {
    placeholderLabel_->setTextColor(color);
}

void EditBox::setMaxLength(int maxLength) {
    maxLength_ = maxLength;
    // Running the present text through setText cuts it to the new limit at once.
    setText(text_);
}

void EditBox::setInputFlag(InputFlag flag) {
    inputFlag_ = flag;
    refresh();
}

void EditBox::setDelegate(EditBoxDelegate* delegate) {
    delegate_ = delegate;
    // The cast looks at the actual object, so it finds a Ref behind the delegate interface; a null
    // delegate gives null.
    Ref* ref = dynamic_cast<Ref*>(delegate);
    delegateIsRef_ = ref != nullptr;
    delegateRef_ = ref;
}

EditBoxDelegate* EditBox::getDelegate() const {
    // Once delegateRef_ is empty, the bare pointer must not be used. A delegate that is no Ref has
    // no such check, so its owner must clear it here before destroying it.
    if (delegateIsRef_ && !delegateRef_) return nullptr;
    return delegate_;
}

std::string EditBox::displayedText() const {
    if (text_.empty()) return placeholder_;
    // One asterisk per code point: "añb" shows three, though it takes four bytes.
    if (inputFlag_ == InputFlag::Password) return std::string(utf8::countCodePoints(text_), '*');
    return text_;
}

void EditBox::refresh() {
    // Setters may run before init has made the labels.
    if (!textLabel_) return;
    const bool empty = text_.empty();
    textLabel_->setVisible(!empty);
    placeholderLabel_->setVisible(empty);
    Label* shown = empty ? placeholderLabel_ : textLabel_;
    (empty ? textLabel_ : placeholderLabel_)->setString("");
    // A text wider than the box shows its end, as a field does while typing.
    const float room = getContentSize().width - 2 * kPadding;
    // The placeholder is stored as given, so it is sanitized here, before it is measured and cut.
    // A box 200 wide leaves 184 for text, and characters go from the front until the rest fits.
    std::string text = utf8::sanitize(displayedText());
    while (!text.empty() && shown->measureWidth(text) > room) text = std::string(utf8::dropFirst(text));
    shown->setString(text);
}

bool EditBox::acceptsInput() {
    if (isShownOnScreen()) return true;
    unfocus();  // a box hidden while it had the focus no longer has it
    return false;
}

bool EditBox::hasFocus() const {
    return Director::instance().getTextFocusNode() == this;
}

void EditBox::focus() {
    Director::instance().setTextFocus(this, this);
}

void EditBox::unfocus() {
    Director::instance().clearTextFocus(this);
}

void EditBox::insertText(const std::string& typed) {
    if (!acceptsInput()) return;
    std::string incoming = utf8::sanitize(inputMode_ == InputMode::Any ? typed : withoutLineBreaks(typed));
    if (maxLength_ > 0) {
        const size_t used = utf8::countCodePoints(text_);
        // The comparison keeps the unsigned subtraction from wrapping. With a limit of 5 and 4
        // used, typing "xyz" adds only "x".
        const size_t room = used >= static_cast<size_t>(maxLength_) ? 0 : static_cast<size_t>(maxLength_) - used;
        incoming = std::string(utf8::firstCodePoints(incoming, room));
    }
    if (incoming.empty()) return;
    text_ += incoming;
    refresh();
}

void EditBox::deleteBackward() {
    // acceptsInput comes first, so a hidden box gives up the focus even when it has no text.
    if (!acceptsInput() || text_.empty()) return;
    utf8::popBack(text_);
    refresh();
}

void EditBox::submit() {
    if (!acceptsInput()) return;
    RefPtr<Node> keep(this);
    // Done before the delegate is called, so that a delegate moving the focus to another box is
    // not undone afterwards.
    unfocus();
    if (EditBoxDelegate* delegate = getDelegate()) delegate->editBoxReturn(this);
}

bool EditBox::onPress(Touch* touch) {
    // Taking the touch does not focus yet; that waits for a release inside, so dragging off the
    // box leaves the focus alone.
    if (hitTest(touch)) return true;
    if (hasFocus()) unfocus();  // a touch elsewhere closes the keyboard and goes on to whatever is there
    return false;
}

void EditBox::onRelease(Touch* touch) {
    if (hitTest(touch)) focus();
}

void EditBox::onExit() {
    // Keeps the director from sending text to a box that has left the scene.
    unfocus();
    Widget::onExit();
}

}  // namespace eng
