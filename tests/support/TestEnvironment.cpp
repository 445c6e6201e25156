// The per-test writable folder and the link recorder.
#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/resources/FileUtils.h"
#include "engine/system/OpenUrl.h"

namespace test {

namespace {
// Keeps the running test's folder and opened links in function statics: beginTest fills them,
// restoreTestEnvironment hands them to the engine, and endTest deletes the folder. An empty folder
// name means that no test is running.
std::string& folder() {
    static std::string f;
    return f;
}
std::vector<std::string>& urls() {
    static std::vector<std::string> u;
    return u;
}
}  // namespace

const std::string& writableFolder() {
    return folder();
}
const std::vector<std::string>& openedUrls() {
    return urls();
}

void beginTest() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/borvaluneta-test-XXXXXX";
    // mkdtemp writes the name it chose over the X's, so pattern must be a writable buffer.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder() = pattern + "/";
    urls().clear();
    restoreTestEnvironment();
}

void restoreTestEnvironment() {
    if (folder().empty()) return;
    eng::FileUtils::setWritablePath(folder());
    eng::setOpenUrlHandler([](const std::string& url) {
        urls().push_back(url);
        return true;
    });
}

void endTest() {
    if (folder().empty()) return;
    // With an error code, a failed removal does not throw.
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
    folder().clear();
}

}  // namespace test
