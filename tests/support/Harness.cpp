// The headless test driver.
#include "tests/support/Harness.h"

#include <cmath>

#include "engine/base/Seams.h"

namespace test {

namespace {
// Drives the engine's Director from a test. The input methods queue events and then step, so an
// event gets its frame before the call returns; step feeds stepFrame with the test clock's deltas,
// and the wall clock is derived from the resulting game time. The finders go through findAll,
// which walks a tree from a root; the forms without a root pass the running scene. Constructing a
// harness resets the Director and installs the wall clock, and destroying it removes that clock
// and resets the Director again.
Harness* active = nullptr;

// Adds a node before its descendants and sorts the children before visiting them, so out follows
// the sorted sibling order at each level. The node must not be null; findAll checks the root.
void walk(eng::Node* node, const std::function<bool(eng::Node*)>& match, std::vector<eng::Node*>& out) {
    node->sortAllChildren();
    if (match(node)) out.push_back(node);
    for (eng::Node* child : node->getChildren()) walk(child, match, out);
}

template <class T>
T* first(const std::vector<T*>& all) {
    return all.empty() ? nullptr : all.front();
}

// Indents by two spaces a level: a root at depth 0 starts at the margin, its grandchildren after
// four spaces.
void dump(const eng::Node* node, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += node->describe();
    if (!node->isRunning()) out += " (not running)";
    out += '\n';
    node->sortAllChildren();
    for (const eng::Node* child : node->getChildren()) dump(child, depth + 1, out);
}
}  // namespace

// Statics were reset and the per-test environment laid by the test main before the test started.
Harness::Harness() {
    eng::Director::reset();
    eng::seedRandom(1);
    // The lambda holds this, so the source must be taken away before the harness is gone; the
    // destructor does so.
    eng::setWallClockSource([this] { return wallClock(); });
    active = this;
}

Harness::~Harness() {
    active = nullptr;
    eng::setWallClockSource(nullptr);
    eng::Director::reset();
}

Harness* Harness::current() { return active; }

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) eng::Director::instance().stepFrame(clock_.nextDelta());
}

// Stops at the target time or at the frame bound, whichever comes first. For 0.5 s at 60 frames a
// second the target lies 500000 microseconds ahead and the bound is 30 + 1 frames; zero or
// negative seconds step nothing.
void Harness::advance(double seconds) {
    const int64_t target = timeMicros() + static_cast<int64_t>(std::llround(seconds * 1e6));
    // While paused game time stands still: bound the loop by the frames such a span takes.
    const int64_t maxFrames = static_cast<int64_t>(std::ceil(seconds * clock_.framesPerSecond())) + 1;
    for (int64_t i = 0; i < maxFrames && timeMicros() < target; ++i) step();
}

// Takes off the whole game seconds already passed, so that wallClock returns exactly this value
// now: at 5.4 s of game time, 1000 is stored as 995, and 995 + 5 reads 1000.
void Harness::setWallClock(int64_t seconds) { wallBase_ = seconds - timeMicros() / 1'000'000; }

int64_t Harness::wallClock() const { return wallBase_ + timeMicros() / 1'000'000; }

void Harness::touchDown(eng::Vec2 point, int id) {
    director().queueTouchBegan(id, point);
    step();
}

void Harness::touchMove(eng::Vec2 point, int id) {
    director().queueTouchMoved(id, point);
    step();
}

void Harness::touchUp(eng::Vec2 point, int id) {
    director().queueTouchEnded(id, point);
    step();
}

void Harness::touchCancel(eng::Vec2 point, int id) {
    director().queueTouchCancelled(id, point);
    step();
}

void Harness::tap(eng::Vec2 point) {
    director().queueTouchBegan(0, point);
    director().queueTouchEnded(0, point);
    step();
}

eng::Vec2 Harness::centreOf(const eng::Node* node) {
    const eng::Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

void Harness::tap(const eng::Node* node) { tap(centreOf(node)); }

void Harness::tapInOneFrame(const std::vector<eng::Vec2>& points) {
    for (eng::Vec2 point : points) {
        director().queueTouchBegan(0, point);
        director().queueTouchEnded(0, point);
    }
    step();
}

void Harness::drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    touchDown(from);
    // The last move reaches the end point before the finger lifts there. From y 0 to 100 in 5
    // steps the moves go to 20, 40, 60, 80 and 100, and the whole drag takes 7 frames with the
    // press and the release. With 0 steps the loop, and so the division, is skipped.
    for (int i = 1; i <= steps; ++i) touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    touchUp(to);
}

// The tap steps a frame of its own, so the box has had its touch before the text is queued.
void Harness::typeInto(const eng::EditBox* box, const std::string& utf8) {
    tap(box);
    type(utf8);
}

void Harness::pressReturnIn(const eng::EditBox* box) {
    if (!box->hasFocus()) tap(box);
    pressReturn();
}

void Harness::scrollList(const eng::ListView* list, float dy, int steps) {
    const eng::Vec2 from = centreOf(list);
    drag(from, from + eng::Vec2(0, dy), steps);
}

void Harness::pressBack() {
    director().queueKey(eng::KeyCode::Back, true);
    director().queueKey(eng::KeyCode::Back, false);
    step();
}

void Harness::type(const std::string& utf8) {
    director().queueText(utf8);
    step();
}

void Harness::pressReturn() {
    director().queueKey(eng::KeyCode::Enter, true);
    director().queueKey(eng::KeyCode::Enter, false);
    step();
}

void Harness::pressBackspace() {
    director().queueKey(eng::KeyCode::Backspace, true);
    director().queueKey(eng::KeyCode::Backspace, false);
    step();
}

// A null root gives an empty list, which find and the single-node finders built on it turn into
// null.
std::vector<eng::Node*> Harness::findAll(const eng::Node* root, const std::function<bool(eng::Node*)>& match) {
    std::vector<eng::Node*> out;
    // The finders hand out nodes to act on: the root is the caller's own.
    if (root) walk(const_cast<eng::Node*>(root), match, out);
    return out;
}

std::vector<eng::Node*> Harness::findAll(const std::function<bool(eng::Node*)>& match) const {
    return findAll(scene(), match);
}

// Collects the matches of the whole tree and then takes the first, so match also runs on the nodes
// after it.
eng::Node* Harness::find(const eng::Node* root, const std::function<bool(eng::Node*)>& match) {
    return first(findAll(root, match));
}

eng::Node* Harness::find(const std::function<bool(eng::Node*)>& match) const { return find(scene(), match); }

eng::Node* Harness::findByTag(int tag) const {
    return find([tag](eng::Node* n) { return n->getTag() == tag; });
}

std::vector<eng::Sprite*> Harness::findAllByImage(const eng::Node* root, const std::string& imageName) {
    return findAllOfType<eng::Sprite>(root, [&](eng::Sprite* s) { return s->imageName() == imageName; });
}

std::vector<eng::Sprite*> Harness::findAllByImage(const std::string& imageName) const {
    return findAllByImage(scene(), imageName);
}

eng::Sprite* Harness::findByImage(const eng::Node* root, const std::string& imageName) {
    return first(findAllByImage(root, imageName));
}

eng::Sprite* Harness::findByImage(const std::string& imageName) const { return findByImage(scene(), imageName); }

eng::Button* Harness::findButtonByImage(const eng::Node* root, const std::string& imageName) {
    return first(findAllOfType<eng::Button>(root, [&](eng::Button* b) { return b->imageName() == imageName; }));
}

eng::Button* Harness::findButtonByImage(const std::string& imageName) const {
    return findButtonByImage(scene(), imageName);
}

std::vector<eng::Label*> Harness::findAllByText(const eng::Node* root, const std::string& text) {
    return findAllOfType<eng::Label>(root, [&](eng::Label* l) { return l->getString() == text; });
}

std::vector<eng::Label*> Harness::findAllByText(const std::string& text) const {
    return findAllByText(scene(), text);
}

eng::Label* Harness::findByText(const eng::Node* root, const std::string& text) {
    return first(findAllByText(root, text));
}

eng::Label* Harness::findByText(const std::string& text) const { return findByText(scene(), text); }

// A dynamic_cast of a null pointer gives null, so a null node falls through both tests to the
// empty string.
std::string Harness::textOf(const eng::Node* node) {
    if (auto* label = dynamic_cast<const eng::Label*>(node)) return label->getString();
    if (auto* box = dynamic_cast<const eng::EditBox*>(node)) return box->getText();
    return {};
}

std::string Harness::dumpTree(const eng::Node* root) {
    std::string out;
    if (root) dump(root, 0, out);
    return out;
}

std::string Harness::dumpTree() const { return dumpTree(scene()); }

}  // namespace test
