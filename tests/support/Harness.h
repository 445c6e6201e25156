// The headless test driver: a fresh engine per test, frames stepped by a test clock, touches, keys and typing
// at design coordinates or on nodes, finders over the running scene, and a dump of the tree for failures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ListView.h"

namespace test {

class Harness {
public:
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;
    // The harness of the running test (null when none).
    static Harness* current();

    eng::Director& director() { return eng::Director::instance(); }
    eng::Scene* scene() const { return eng::Director::instance().getRunningScene(); }

    // Time: frames of 1/60 s, the remainder carried.
    void step(int frames = 1);
    // Steps frames until game time has moved on by at least `seconds`.
    void advance(double seconds);
    int64_t timeMicros() const { return eng::Director::instance().timeMicros(); }
    // Wall-clock seconds seen by the game: a fixed start plus the game time stepped so far.
    void setWallClock(int64_t seconds);
    int64_t wallClock() const;

    // Input, delivered in the next frame (each call steps one frame).
    void touchDown(eng::Vec2 point, int id = 0);
    void touchMove(eng::Vec2 point, int id = 0);
    void touchUp(eng::Vec2 point, int id = 0);
    // The system takes the touch away (a call, a system gesture).
    void touchCancel(eng::Vec2 point, int id = 0);
    void tap(eng::Vec2 point);
    // At the centre of the node's content, in world space.
    void tap(const eng::Node* node);
    // Taps these points one after the other within one frame, as a finger quicker than a frame: a scene that
    // the first tap replaces is still the one the others reach.
    void tapInOneFrame(const std::vector<eng::Vec2>& points);
    void drag(eng::Vec2 from, eng::Vec2 to, int steps = 5);
    void pressBack();
    void type(const std::string& utf8);
    void pressReturn();
    void pressBackspace();
    static eng::Vec2 centreOf(const eng::Node* node);
    // Taps the box (which gives it the focus), then types into it.
    void typeInto(const eng::EditBox* box, const std::string& utf8);
    // The return key in the box, tapped first when it has no focus.
    void pressReturnIn(const eng::EditBox* box);
    // A drag inside the list view from its centre, by dy (> 0: the finger goes up and the list shows what lies
    // further down).
    void scrollList(const eng::ListView* list, float dy, int steps = 5);

    // Finders over the running scene (depth first, draw order), and the same under a root node (the root
    // included; nothing under a null root).
    std::vector<eng::Node*> findAll(const std::function<bool(eng::Node*)>& match) const;
    static std::vector<eng::Node*> findAll(const eng::Node* root, const std::function<bool(eng::Node*)>& match);
    eng::Node* find(const std::function<bool(eng::Node*)>& match) const;
    static eng::Node* find(const eng::Node* root, const std::function<bool(eng::Node*)>& match);
    eng::Node* findByTag(int tag) const;
    eng::Sprite* findByImage(const std::string& imageName) const;
    static eng::Sprite* findByImage(const eng::Node* root, const std::string& imageName);
    std::vector<eng::Sprite*> findAllByImage(const std::string& imageName) const;
    static std::vector<eng::Sprite*> findAllByImage(const eng::Node* root, const std::string& imageName);
    eng::Button* findButtonByImage(const std::string& imageName) const;
    static eng::Button* findButtonByImage(const eng::Node* root, const std::string& imageName);
    // Labels showing exactly this text.
    eng::Label* findByText(const std::string& text) const;
    static eng::Label* findByText(const eng::Node* root, const std::string& text);
    std::vector<eng::Label*> findAllByText(const std::string& text) const;
    static std::vector<eng::Label*> findAllByText(const eng::Node* root, const std::string& text);
    // The text of a label or an edit box ("" for other nodes and null).
    static std::string textOf(const eng::Node* node);
    template <class T>
    T* findType() const {
        return findType<T>(scene());
    }
    template <class T>
    static T* findType(const eng::Node* root) {
        return static_cast<T*>(find(root, [](eng::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    template <class T>
    std::vector<T*> findAllOfType() const {
        return findAllOfType<T>(scene());
    }
    template <class T>
    static std::vector<T*> findAllOfType(const eng::Node* root) {
        return findAllOfType<T>(root, [](T*) { return true; });
    }
    // Nodes of type T that match.
    template <class T>
    std::vector<T*> findAllOfType(const std::function<bool(T*)>& match) const {
        return findAllOfType<T>(scene(), match);
    }
    template <class T>
    static std::vector<T*> findAllOfType(const eng::Node* root, const std::function<bool(T*)>& match) {
        std::vector<T*> out;
        for (eng::Node* n : findAll(root, [&](eng::Node* m) {
                 auto* t = dynamic_cast<T*>(m);
                 return t && match(t);
             }))
            out.push_back(static_cast<T*>(n));
        return out;
    }

    // The scene tree as indented text, one node a line.
    std::string dumpTree() const;
    static std::string dumpTree(const eng::Node* root);

private:
    eng::FrameClock clock_;
    int64_t wallBase_ = 1'800'000'000;
};

}  // namespace test
