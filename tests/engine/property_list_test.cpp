// The property-list reader: every element kind, files through the lookup, and malformed input.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PropertyList.h"
#include "tests/support/TestEnvironment.h"

namespace {

using eng::Value;

// The oddities are deliberate, each matched by a check below: spaces around -40, a real with an
// exponent, a string of blanks only, data broken over lines, and a key given twice.
constexpr const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <!-- frames of the sheet -->
    <key>frames</key>
    <dict>
        <key>boton.png</key>
        <dict><key>x</key><integer>2</integer><key>y</key><integer> -40 </integer>
              <key>w</key><real>10.5</real><key>h</key><real>1e2</real></dict>
    </dict>
    <key>metadata</key>
    <dict><key>texture</key><string>hoja.png</string></dict>
    <key>list</key>
    <array><true/><false/><string></string><string>  </string><array/><dict/></array>
    <key>text</key><string>a &amp; b &lt;c&gt; &#241; <![CDATA[<raw>]]></string>
    <key>blob</key><data>
        SGVs
        bG8=
    </data>
    <key>when</key><date>2024-01-02T03:04:05Z</date>
    <key>twice</key><string>first</string>
    <key>twice</key><string>second</string>
</dict>
</plist>)";

TEST(PropertyList, ReadsEveryElementKind) {
    const Value v = eng::plist::parse(kSheet);
    ASSERT_EQ(v.type(), Value::Type::Map);
    // The dot in the key is plain text; the whole name is looked up as one key, not as a path.
    const Value& frame = v["frames"]["boton.png"];
    EXPECT_EQ(frame["x"], Value(2));
    // Numbers are trimmed before they are read, unlike strings, whose blanks must survive as in
    // list[3].
    EXPECT_EQ(frame["y"], Value(-40));
    EXPECT_EQ(frame["w"], Value(10.5));
    EXPECT_EQ(frame["h"], Value(100.0));
    EXPECT_EQ(v["metadata"]["texture"].asString(), "hoja.png");
    const auto& list = v["list"].asVector();
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0], Value(true));
    EXPECT_EQ(list[1], Value(false));
    EXPECT_EQ(list[2], Value(""));
    EXPECT_EQ(list[3], Value("  "));
    EXPECT_EQ(list[4], Value(eng::ValueVector{}));
    EXPECT_EQ(list[5], Value(eng::ValueMap{}));
    // Character 241 becomes the two UTF-8 bytes c3 b1, and the CDATA part passes through with its
    // angle brackets as plain text.
    EXPECT_EQ(v["text"].asString(), "a & b <c> \xc3\xb1 <raw>");
    // Line breaks and indentation inside the data are dropped, but the base64 text itself is kept
    // undecoded.
    EXPECT_EQ(v["blob"].asString(), "SGVsbG8=");
    EXPECT_EQ(v["when"].asString(), "2024-01-02T03:04:05Z");
    // The first of two equal keys wins, so storing entries by plain assignment, where the last
    // wins, would break this.
    EXPECT_EQ(v["twice"].asString(), "first");
}

// Neither the XML header nor the plist wrapper is required, and the top value need not be a
// dictionary.
TEST(PropertyList, ABareTopLevelValueIsRead) {
    EXPECT_EQ(eng::plist::parse("<array><integer>1</integer></array>"), Value(eng::ValueVector{Value(1)}));
    EXPECT_EQ(eng::plist::parse("<plist><string>x</string></plist>"), Value("x"));
}

TEST(PropertyList, MalformedInputGivesNullAndALogLine) {
    // One fault anywhere voids the whole result: the unclosed dictionary holds a complete entry,
    // yet null is expected and not a partial map. The twenty-digit integer exceeds 64 bits, whose
    // signed maximum is about 9.2e18, and has to be refused, not wrapped or clamped.
    const char* bad[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key></dict></plist>",             // key without value
        "<plist><dict><string>a</string></dict></plist>",       // value without key
        "<plist><dict><key>a</key><string>x</string></plist>",  // unclosed
        "<plist><integer>12x</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><integer>99999999999999999999</integer></plist>",
        "<plist><real>1.5.2</real></plist>",
        "<plist><unknown/></plist>",
        "<plist><string><b>bold</b></string></plist>",
        "<plist><array>stray<true/></array></plist>",
        "<plist><true>yes</true></plist>",
        "<plist><string>a</string><string>b</string></plist>",
        "<plist></plist>",
    };
    eng::LogSink::instance().capture(true, true);
    for (const char* text : bad) {
        // Cleared for each input, or a line logged for an earlier one would satisfy the check.
        eng::LogSink::instance().clear();
        EXPECT_TRUE(eng::plist::parse(text).isNull()) << text;
        EXPECT_TRUE(eng::LogSink::instance().contains("property list")) << text;
    }
}

TEST(PropertyList, DeepNestingIsRefusedNotOverflowed) {
    // The tags balance, so depth alone is the reason to refuse. A reader that recurses once per
    // level without a limit could exhaust the stack here.
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    for (int i = 0; i < 5000; ++i) deep += "</array>";
    EXPECT_TRUE(eng::plist::parse(deep).isNull());
}

TEST(PropertyList, FilesAreFoundThroughTheLookup) {
    const std::string root = test::writableFolder() + "assets";
    // The folder has to exist before the file is written into it.
    eng::FileUtils::createDirectories(root + "/idiomas");
    ASSERT_TRUE(eng::FileUtils::writeDataToFile(
        root + "/idiomas/string_es.plist", "<plist><dict><key>hola</key><string>Hola</string></dict></plist>"));
    eng::FileUtils::setAssetRoot(root);
    EXPECT_EQ(eng::plist::parseFile("idiomas/string_es.plist")["hola"].asString(), "Hola");
    eng::LogSink::instance().capture(true, true);
    // A missing file gives null like a malformed one, so the log line naming the path is what
    // tells the caller which file was not found.
    EXPECT_TRUE(eng::plist::parseFile("idiomas/string_en.plist").isNull());
    EXPECT_TRUE(eng::LogSink::instance().contains("idiomas/string_en.plist"));
}

}  // namespace
