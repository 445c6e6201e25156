// The device language from the locale variables, and opening links (recorded, or through xdg-open).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/resources/FileUtils.h"
#include "engine/system/Device.h"
#include "engine/system/OpenUrl.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Checks system services through process-wide state: the language tests set the locale variables
// and an override, and the link tests swap the handler and PATH. A null value here unsets the
// variable while "" sets it to empty, two cases the language table tells apart.
void setOrUnset(const char* name, const char* value) {
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

TEST(DeviceLanguage, TwoLettersFromTheFirstLocaleVariableSet) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // The first variable that is set and not empty decides, in the order LC_ALL, LC_MESSAGES,
    // LANG: "C.UTF-8" in LC_ALL gives "en" even with LANG at es_ES. The language part must be
    // exactly two letters, so "ast_ES" and "1x_YY" fall back to "en".
    const Case cases[] = {
        {nullptr, nullptr, "es_ES.UTF-8", "es"},
        {nullptr, nullptr, "FR_fr", "fr"},
        {nullptr, nullptr, "de.UTF-8", "de"},
        {nullptr, nullptr, "ca@valencia", "ca"},
        {nullptr, "pt_BR", "es_ES", "pt"},
        {"it_IT.UTF-8", "pt_BR", "es_ES", "it"},
        {"", "", "es_ES", "es"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {"C.UTF-8", nullptr, "es_ES", "en"},
        {nullptr, nullptr, "ast_ES", "en"},
        {nullptr, nullptr, "1x_YY", "en"},
        {nullptr, nullptr, nullptr, "en"},
    };
    // Every row writes all three variables, so nothing is left over from the row before.
    for (const auto& c : cases) {
        setOrUnset("LC_ALL", c.lcAll);
        setOrUnset("LC_MESSAGES", c.lcMessages);
        setOrUnset("LANG", c.lang);
        EXPECT_EQ(eng::deviceLanguage(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
    eng::setDeviceLanguageOverride("gl");
    EXPECT_EQ(eng::deviceLanguage(), "gl");
    eng::setDeviceLanguageOverride("");
    // An empty override hands the choice back to the environment, where the last row left all
    // three variables unset.
    EXPECT_EQ(eng::deviceLanguage(), "en");
}

TEST(OpenUrl, TestsRecordTheLinksAndNonLinksAreRefused) {
    EXPECT_TRUE(eng::openUrl("https://example.org/a?b=c"));
    EXPECT_FALSE(eng::openUrl(""));
    // A link starting with a dash could be taken as an option by the opener.
    EXPECT_FALSE(eng::openUrl("--help"));
    EXPECT_EQ(test::openedUrls(), std::vector<std::string>{"https://example.org/a?b=c"});
}

// A stand-in xdg-open on PATH writes its arguments into a FIFO the test reads, so no waiting on a clock.
TEST(OpenUrl, RunsXdgOpenWithTheUrlAsOneArgumentAndNoShell) {
    const std::string bin = test::writableFolder() + "bin";
    const std::string fifo = test::writableFolder() + "args";
    const std::string marker = test::writableFolder() + "injected";
    ASSERT_TRUE(eng::FileUtils::createDirectories(bin));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The script prints the argument count and then each argument, each followed by a bar. It
    // needs the execute bit to be run from PATH.
    ASSERT_TRUE(eng::FileUtils::writeDataToFile(bin + "/xdg-open",
                                                "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + fifo + "'\n", 0700));
    ::setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
    // Without a handler, openUrl takes the real route of starting xdg-open.
    eng::setOpenUrlHandler(nullptr);

    // A shell would run the touch commands and split at the space; the marker file would then
    // exist.
    const std::string url = "https://example.org/?a=1;touch " + marker + "&b=$(touch " + marker + ") 'q\" x";
    ASSERT_TRUE(eng::openUrl(url));
    // Opening blocks until the script opens its end for writing, and the read loop ends once the
    // script closes it.
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    std::string received;
    char buffer[512];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    EXPECT_EQ(received, "1|" + url + "|");
    EXPECT_FALSE(eng::FileUtils::isFileExist(marker));
}

TEST(OpenUrl, AMissingOpenerIsReportedAsAFailure) {
    ::setenv("PATH", test::writableFolder().c_str(), 1);
    eng::setOpenUrlHandler(nullptr);
    EXPECT_FALSE(eng::openUrl("https://example.org/"));
}

}  // namespace
