// The desktop runner's command line and settings: parsing, and what wins when a settings file and the command line
// both set a key.
#include "app/Options.h"

#include <gtest/gtest.h>

#include "app/Runner.h"
#include "app/Settings.h"
#include "engine/resources/FileUtils.h"
#include "tests/support/TestEnvironment.h"

namespace {

// The tests pass argument lists through parseOptions into an Options value, read key=value text
// into Settings, and last run configure, which lays the two over each other. This helper puts a
// program name in front, as main's argv has one, and hands over the count. The array has no
// closing null pointer, so that count is its only bound. What configure decides is read back from
// process-wide state: the shared Settings, the writable path and the asset root.
bool parse(std::vector<const char*> args, app::Options& options, std::string& error) {
    args.insert(args.begin(), "borvaluneta");
    return app::parseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(Options, EveryOptionTakesItsValueInEitherForm) {
    app::Options o;
    std::string error;
    // Values joined with '=' and values in the next argument are mixed, and --headless takes none,
    // so consuming one argument too many or too few would shift the options after it.
    ASSERT_TRUE(parse({"--headless", "--seconds", "2.5", "--screenshot=out/a.png", "--screenshot-every", "1",
                       "--settings", "s.txt", "--server=https://127.0.0.1:8443/peticion.php", "--companion-server",
                       "http://127.0.0.1:8080/aviso_tarun.php", "--ca-bundle", "ca.pem", "--data-dir", "/tmp/d",
                       "--assets", "pack"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.screenshot, "out/a.png");
    EXPECT_DOUBLE_EQ(o.screenshotEvery, 1);
    EXPECT_EQ(o.settingsFile, "s.txt");
    EXPECT_EQ(o.assets, "pack");
    // These four land in the settings map under Settings keys, not in fields of their own, which
    // lets configure lay them over the same keys of a file.
    EXPECT_EQ(o.settings.at(app::Settings::kServer), "https://127.0.0.1:8443/peticion.php");
    EXPECT_EQ(o.settings.at(app::Settings::kCompanionServer), "http://127.0.0.1:8080/aviso_tarun.php");
    EXPECT_EQ(o.settings.at(app::Settings::kCaBundle), "ca.pem");
    EXPECT_EQ(o.settings.at(app::Settings::kDataDir), "/tmp/d");
    EXPECT_FALSE(o.help);
}

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
    // Number parsers commonly accept "inf" and "nan", so a successful conversion is not enough.
    // 1e300 is finite and still refused: the value has an upper bound as well as a lower one.
    const struct {
        std::vector<const char*> args;
        const char* reason;
    } cases[] = {
        {{"--fullscreen"}, "unknown option: --fullscreen"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "soon"}, "--seconds takes a number of seconds"},
        {{"--seconds", "-1"}, "--seconds takes a number of seconds"},
        {{"--seconds", "inf"}, "--seconds takes a number of seconds"},
        {{"--screenshot-every", "1e300"}, "--screenshot-every takes a number of seconds"},
        {{"--screenshot-every=nan"}, "--screenshot-every takes a number of seconds"},
        {{"--server"}, "--server needs a value"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by one cannot satisfy the next.
        app::Options o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Options, CapturesEveryFewSecondsAreNumberedBesideTheScreenshot) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(parse({"--screenshot-every", "2"}, o, error));
    // No path was given: asking for repeated captures is enough to set a default one.
    EXPECT_EQ(o.screenshot, "screenshot.png");
    // The number is padded to four digits and goes before the extension.
    EXPECT_EQ(app::numberedPath("out/shot.png", 3), "out/shot-0003.png");
    // The only dot belongs to the folder, so the name has no extension and the number goes at the
    // end. Taking the last dot of the whole path would give "out-0012.d/shot".
    EXPECT_EQ(app::numberedPath("out.d/shot", 12), "out.d/shot-0012");
}

TEST(Settings, KeyValueLinesWithCommentsAndBlanks) {
    app::Settings s;
    std::string error;
    ASSERT_TRUE(
        s.parse("# endpoints\n  server = https://a/peticion.php  \n\nserver=https://b/peticion.php\n"
                "empty=\nca-bundle=/etc/x.pem\r\n",
                &error))
        << error;
    EXPECT_EQ(s.get("server"), "https://b/peticion.php");  // the later line wins
    // A key set to nothing is still set; the fallback is for absent keys.
    EXPECT_EQ(s.get("empty", "none"), "");
    // The carriage return of a CRLF line must go, or it would become the last character of the
    // path.
    EXPECT_EQ(s.get("ca-bundle"), "/etc/x.pem");
    EXPECT_EQ(s.get("missing", "fallback"), "fallback");
}

// A line without "=" may hold a secret (here a Facebook token): the error names the file, the line and a key the
// runner knows, and repeats nothing else of the line.
TEST(Settings, ABadLineIsNamedByFileLineAndKeyWithoutItsText) {
    const std::string secret = "EAAGm0PX4ZCpsBAKZCZAsecretZD";
    const std::string path = test::writableFolder() + "settings.txt";
    struct Caso {
        std::string linea;
        std::string esperado;
    };
    // The key is named when it opens the line, followed by a space or a colon. In the fourth case
    // it comes second and is not named. The last case does have a '=', but no key before it.
    const Caso casos[] = {
        {"facebook-token " + secret, path + ": line 3 (key facebook-token) has no '='"},
        {"facebook-token: " + secret, path + ": line 3 (key facebook-token) has no '='"},
        {secret, path + ": line 3 is not key=value"},
        {secret + " facebook-token", path + ": line 3 is not key=value"},
        {"=" + secret, path + ": line 3 is not key=value"},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(eng::FileUtils::writeDataToFile(path, "# test identity\nfacebook-id=1\n" + c.linea + "\n"));
        app::Settings s;
        std::string error;
        EXPECT_FALSE(s.loadFile(path, &error));
        EXPECT_EQ(error, c.esperado) << c.linea;
        EXPECT_EQ(error.find("EAAG"), std::string::npos) << error;
        EXPECT_EQ(s.get(app::Settings::kFacebookId), "1");  // what came before the line is kept
    }
}

TEST(Settings, TheCommandLineWinsOverTheFileInTheWritableFolder) {
    const std::string folder = test::writableFolder() + "data/";
    ASSERT_TRUE(eng::FileUtils::createDirectories(folder));
    ASSERT_TRUE(eng::FileUtils::writeDataToFile(folder + "settings.txt",
                                                "server=https://file/peticion.php\nca-bundle=/file/ca.pem\n"));
    app::Options o;
    // settingsFile stays empty, so configure finds settings.txt in the data folder. That folder
    // therefore has to be taken from the options before the file is read.
    o.settings[app::Settings::kDataDir] = folder;
    o.settings[app::Settings::kServer] = "https://option/peticion.php";
    o.assets = "/some/pack";
    std::string error;
    ASSERT_TRUE(app::configure(o, error)) << error;
    const app::Settings& s = app::Settings::shared();
    EXPECT_EQ(s.get(app::Settings::kServer), "https://option/peticion.php");
    // The merge goes key by key: the option replaced server alone, and the file's other key stays.
    EXPECT_EQ(s.get(app::Settings::kCaBundle), "/file/ca.pem");
    EXPECT_EQ(eng::FileUtils::getWritablePath(), folder);
    EXPECT_EQ(s.get(app::Settings::kDataDir), folder);
    EXPECT_EQ(eng::FileUtils::assetRoot(), "/some/pack");
}

TEST(Settings, AGivenSettingsFileMustBeReadable) {
    app::Options o;
    o.settingsFile = test::writableFolder() + "nowhere.txt";
    std::string error;
    EXPECT_FALSE(app::configure(o, error));
    EXPECT_NE(error.find("nowhere.txt"), std::string::npos);
}

}  // namespace
