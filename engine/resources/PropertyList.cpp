// The property-list reader, on pugixml.
#include "engine/resources/PropertyList.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace eng::plist {

namespace {

// Turns the text of an XML property list into a tree of Values. Both entry points end in
// parseNamed, where pugixml loads the whole text and a single top-level element is chosen and
// handed to a Reader. Its read method picks the handling by element name; readDict and readArray
// call it again one level deeper for what they hold. The first failure leaves its message in the
// reader's error and returns false through the levels above, so that parseNamed logs it once and
// gives a null Value, never a partly filled tree.
constexpr int kMaxDepth = 256;

bool isBlank(const char* text) {
    for (; *text; ++text)
        if (!std::strchr(" \t\r\n", *text)) return false;
    return true;
}

// The character data of a leaf element; false when it holds elements.
bool leafText(const pugi::xml_node& node, std::string& text) {
    text.clear();
    // Comments and CDATA sections split character data into several nodes, so the pieces are
    // joined: ab<!-- x -->cd gives "abcd".
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            return false;
    }
    return true;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // A character other than white space was found above, so the second search cannot fail. For "
    // 42\n" first is 1 and the last such character is at 2, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

class Reader {
public:
    std::string error;

    bool read(const pugi::xml_node& node, Value& out, int depth) {
        // The top-level value has depth 0, so a value inside 256 nested containers is still read
        // and one inside 257 is refused. This bounds the recursion through readDict and readArray.
        if (depth > kMaxDepth) return fail("nested too deeply");
        const std::string_view name = node.name();
        if (name == "dict") return readDict(node, out, depth);
        if (name == "array") return readArray(node, out, depth);
        std::string text;
        if (!leafText(node, text)) return fail("elements inside <" + std::string(name) + ">");
        if (name == "true" || name == "false") {
            // White space is let through, so a <true> element split over two lines still counts;
            // any other text is refused rather than ignored.
            if (!isBlank(text.c_str())) return fail("<" + std::string(name) + "> not empty");
            out = Value(name == "true");
            return true;
        }
        if (name == "string") {
            // Not trimmed, unlike numbers and dates: blanks at either end belong to the string.
            out = Value(std::move(text));
            return true;
        }
        if (name == "integer") return readInteger(trimmed(text), out);
        if (name == "real") return readReal(trimmed(text), out);
        if (name == "data") {
            // Only white space is taken out, so data wrapped over several lines becomes one run of
            // characters; nothing is decoded.
            text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::strchr(" \t\r\n", c); }),
                       text.end());
            out = Value(std::move(text));
            return true;
        }
        if (name == "date") {
            out = Value(trimmed(text));
            return true;
        }
        return fail("unknown element <" + std::string(name) + ">");
    }

private:
    // Returns false so that a caller can record the reason and give up in one statement.
    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }

    enum class Kind { Element, Skip, StrayText };

    // Comments, processing instructions and blank text between elements are skipped.
    static Kind kindOf(const pugi::xml_node& child) {
        if (child.type() == pugi::node_element) return Kind::Element;
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) && !isBlank(child.value()))
            return Kind::StrayText;
        return Kind::Skip;
    }

    // The next element from `node` on (itself included); null at the end or, with `error` set, at stray text.
    pugi::xml_node nextElement(pugi::xml_node node) {
        for (; node; node = node.next_sibling()) {
            const Kind kind = kindOf(node);
            if (kind == Kind::Element) return node;
            if (kind == Kind::StrayText) {
                error = "text outside an element";
                return {};
            }
        }
        return {};
    }

    bool readDict(const pugi::xml_node& node, Value& out, int depth) {
        ValueMap map;
        // Each round takes a key and the value after it, two elements of the flat list of children
        // that <dict> has.
        for (auto child = nextElement(node.first_child()); child; child = nextElement(child.next_sibling())) {
            if (std::string_view(child.name()) != "key") return fail("<dict> entry without <key>");
            std::string key;
            if (!leafText(child, key)) return fail("elements inside <key>");
            const auto value = nextElement(child.next_sibling());
            // A null value means either the end of the dict or stray text. In the second case
            // nextElement has already set the error, and that message must not be overwritten.
            if (!value) return error.empty() ? fail("<key> " + key + " without a value") : false;
            Value v;
            if (!read(value, v, depth + 1)) return false;
            map.emplace(std::move(key), std::move(v));  // the first of repeated keys counts
            // Moves on to the value, so that the loop's step starts after it and looks for the
            // next key there.
            child = value;
        }
        // The loop ends in the same way at the last element and at stray text; only the error
        // tells them apart. That works because the error stays empty until the first failure,
        // which ends the whole read.
        if (!error.empty()) return false;
        out = Value(std::move(map));
        return true;
    }

    bool readArray(const pugi::xml_node& node, Value& out, int depth) {
        ValueVector vector;
        for (auto child = nextElement(node.first_child()); child; child = nextElement(child.next_sibling())) {
            Value v;
            if (!read(child, v, depth + 1)) return false;
            vector.push_back(std::move(v));
        }
        if (!error.empty()) return false;
        out = Value(std::move(vector));
        return true;
    }

    bool readInteger(const std::string& text, Value& out) {
        if (text.empty()) return fail("empty <integer>");
        // strtoll reports overflow through errno but never resets it, so a value left by an
        // earlier call would be taken for a range error.
        errno = 0;
        char* end = nullptr;
        const long long v = std::strtoll(text.c_str(), &end, 10);
        // The end pointer stops at the first character that is not part of the number, so "12a"
        // and "1.5" are refused instead of being read as 12 and 1.
        if (*end != '\0') return fail("bad <integer> " + text);
        if (errno == ERANGE) return fail("<integer> out of range " + text);
        out = Value(static_cast<int64_t>(v));
        return true;
    }

    bool readReal(const std::string& text, Value& out) {
        if (text.empty()) return fail("empty <real>");
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (*end != '\0') return fail("bad <real> " + text);
        out = Value(v);
        return true;
    }
};

Value parseNamed(std::string_view xml, const std::string& what) {
    pugi::xml_document doc;
    const auto result =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
        log("property list %s is not XML: %s at offset %ld", what.c_str(), result.description(),
            static_cast<long>(result.offset));
        return {};
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) == "plist") {
        // Stays a null node when <plist> holds no element; root then becomes null too and is
        // caught by the test for a missing value below.
        pugi::xml_node only;
        for (const auto& child : root.children()) {
            if (child.type() != pugi::node_element) continue;
            if (only) {
                log("property list %s holds more than one top-level value", what.c_str());
                return {};
            }
            only = child;
        }
        root = only;
    }
    if (!root) {
        log("property list %s holds no value", what.c_str());
        return {};
    }
    Reader reader;
    Value value;
    if (!reader.read(root, value, 0)) {
        log("property list %s is malformed: %s", what.c_str(), reader.error.c_str());
        return {};
    }
    return value;
}

}  // namespace

Value parse(std::string_view xml) {
    return parseNamed(xml, "(text)");
}

Value parseFile(const std::string& name) {
    const auto data = FileUtils::getDataFromFile(name);
    if (!data) {
        log("property list %s not found", name.c_str());
        return {};
    }
    return parseNamed(*data, name);
}

}  // namespace eng::plist
