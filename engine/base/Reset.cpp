// The list of reset hooks.
#include "engine/base/Reset.h"

#include <vector>

namespace eng {

namespace {
std::vector<std::function<void()>>& hooks() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

bool addResetHook(std::function<void()> hook) {
    hooks().push_back(std::move(hook));
    return true;
}

void runResetHooks() {
    for (auto& hook : hooks()) hook();
}

}  // namespace eng
