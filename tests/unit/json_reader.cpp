// Test helper: strict JSON reader, path lookup and compact output.
#include "json_reader.h"

#include <cstdlib>

namespace {

// Recursive-descent parser over a borrowed string. m_pos is the only cursor: each Parse method
// starts with m_pos on the first character of its production and leaves it just past that
// production. Only the first failure message is kept. The text is held by reference, so the string
// must outlive the parser.
class CJsonParser {
public:
    explicit CJsonParser(const std::string& text) : m_text(text) {}

    // White space may surround the value, but any other byte after it fails. The message is copied
    // out only on failure and only when error is non-null.
    bool ParseDocument(jsonValue_t& out, std::string* error) {
        SkipSpace();
        bool ok = ParseValue(out, 0);
        SkipSpace();
        if (ok && m_pos != m_text.size()) ok = Fail("text after the value");
        if (!ok && error) *error = m_error;
        return ok;
    }

private:
    // Only the first message is kept. When a nested call has already failed and an outer caller
    // then reports its own failure, the message with the offset of the deepest failure survives.
    // The result is always false, so callers can return it directly.
    bool Fail(const char* what) {
        if (m_error.empty()) m_error = std::string(what) + " at offset " + std::to_string(m_pos);
        return false;
    }
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // Returns '\0' at the end, so a test for any particular character fails there instead of
    // reading past the text.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }
    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++m_pos;
    }
    // compare clamps the count at the end of the text, so a cut-off word such as "tru" fails
    // instead of overrunning.
    bool Literal(const char* word) {
        const std::string w(word);
        if (m_text.compare(m_pos, w.size(), w) != 0) return Fail("unknown literal");
        m_pos += w.size();
        return true;
    }

    // depth counts enclosing containers from 0 at the root, so a value inside 65 nested containers
    // fails. Anything that starts no other value goes to ParseNumber, which reports "expected a
    // value"; this includes the end of the text.
    bool ParseValue(jsonValue_t& out, int depth) {
        if (depth > 64) return Fail("nesting too deep");
        switch (Peek()) {
            case '{': return ParseObject(out, depth);
            case '[': return ParseArray(out, depth);
            case '"': out.type = jsonValue_t::eString; return ParseString(out.text);
            case 't': out.type = jsonValue_t::eBool; out.boolean = true; return Literal("true");
            case 'f': out.type = jsonValue_t::eBool; return Literal("false");
            case 'n': out.type = jsonValue_t::eNull; return Literal("null");
            default: return ParseNumber(out);
        }
    }

    // Members stay in text order and duplicates are all kept; Json_Find then returns the last one
    // with a given name. Each member is added before its value is parsed, so the value is built in
    // place. After a ',' the loop demands a name again, so a trailing comma as in {"a":1,} fails
    // with "expected a member name".
    bool ParseObject(jsonValue_t& out, int depth) {
        out.type = jsonValue_t::eObject;
        ++m_pos;
        SkipSpace();
        if (Peek() == '}') return ++m_pos, true;
        for (;;) {
            SkipSpace();
            std::string key;
            if (Peek() != '"' || !ParseString(key)) return Fail("expected a member name");
            SkipSpace();
            if (Peek() != ':') return Fail("expected ':'");
            ++m_pos;
            SkipSpace();
            out.members.emplace_back(key, jsonValue_t());
            if (!ParseValue(out.members.back().second, depth + 1)) return false;
            SkipSpace();
            if (Peek() == '}') return ++m_pos, true;
            if (Peek() != ',') return Fail("expected ',' or '}'");
            ++m_pos;
        }
    }

    // Items stay in text order. A trailing comma as in [1,] reaches ParseValue on ']' and fails in
    // ParseNumber with "expected a value".
    bool ParseArray(jsonValue_t& out, int depth) {
        out.type = jsonValue_t::eArray;
        ++m_pos;
        SkipSpace();
        if (Peek() == ']') return ++m_pos, true;
        for (;;) {
            SkipSpace();
            out.items.emplace_back();
            if (!ParseValue(out.items.back(), depth + 1)) return false;
            SkipSpace();
            if (Peek() == ']') return ++m_pos, true;
            if (Peek() != ',') return Fail("expected ',' or ']'");
            ++m_pos;
        }
    }

    // True only if at least one digit was consumed; Peek's '\0' stops the loop at the end of the
    // text.
    bool Digits() {
        const size_t start = m_pos;
        while (Peek() >= '0' && Peek() <= '9') ++m_pos;
        return m_pos > start;
    }

    // Only the grammar is checked, and the text is stored verbatim, so "-1.50E+3" keeps its exact
    // form through Json_Compact. A leading zero ends the integer part: in "01" the number is "0",
    // and the '1' then fails in the caller, either as text after the value or as a missing
    // separator.
    bool ParseNumber(jsonValue_t& out) {
        const size_t start = m_pos;
        if (Peek() == '-') ++m_pos;
        if (Peek() == '0') {
            ++m_pos;
        } else if (!Digits()) {
            return Fail("expected a value");
        }
        if (Peek() == '.') {
            ++m_pos;
            if (!Digits()) return Fail("expected digits after '.'");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_pos;
            if (Peek() == '+' || Peek() == '-') ++m_pos;
            if (!Digits()) return Fail("expected exponent digits");
        }
        out.type = jsonValue_t::eNumber;
        out.text = m_text.substr(start, m_pos - start);
        return true;
    }

    // Writes one to three bytes, which covers every code ParseEscape passes (at most 0xFFFF, with
    // surrogates excluded). For example, 0xE9 gives 0xC3 0xA9 and 0x20AC gives 0xE2 0x82 0xAC.
    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Called with m_pos just past the backslash. The two tables pair by index, so 'n' at index 5
    // yields '\n'.
    bool ParseEscape(std::string& out) {
        const char c = Peek();
        ++m_pos;
        static const std::string simple = "\"\\/bfnrt";
        static const std::string meaning = "\"\\/\b\f\n\r\t";
        const size_t which = simple.find(c);
        if (c != '\0' && which != std::string::npos) {
            out += meaning[which];
            return true;
        }
        if (c != 'u' || m_pos + 4 > m_text.size()) return Fail("bad escape");
        const std::string hex = m_text.substr(m_pos, 4);
        if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return Fail("bad \\u escape");
        const unsigned code = static_cast<unsigned>(std::strtoul(hex.c_str(), nullptr, 16));
        if (code >= 0xD800 && code <= 0xDFFF) return Fail("surrogate escapes are not read here");
        AppendUtf8(out, code);
        m_pos += 4;
        return true;
    }

    // Checks one UTF-8 sequence starting with a byte of 0x80 or more.
    bool CopyUtf8(std::string& out) {
        const unsigned char lead = static_cast<unsigned char>(Peek());
        // Lead bytes 0xC2 to 0xDF start a two-byte sequence, 0xE0 to 0xEF a three-byte one and
        // 0xF0 to 0xF4 a four-byte one; 0x80 to 0xC1 and 0xF5 to 0xFF are rejected. Each following
        // byte must have the form 10xxxxxx, and the accepted sequence is copied unchanged.
        const size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                              : lead >= 0xE0 && lead <= 0xEF ? 3
                              : lead >= 0xC2 && lead <= 0xDF ? 2
                                                             : 0;
        if (length == 0 || m_pos + length > m_text.size()) return Fail("invalid UTF-8");
        for (size_t i = 1; i < length; ++i)
            if ((static_cast<unsigned char>(m_text[m_pos + i]) & 0xC0) != 0x80)
                return Fail("invalid UTF-8");
        out.append(m_text, m_pos, length);
        m_pos += length;
        return true;
    }

    // Called with m_pos on the opening quote; decoded bytes are appended to out. Bytes below 0x20
    // must arrive escaped: a raw tab byte fails, while the two characters \t are accepted.
    bool ParseString(std::string& out) {
        ++m_pos;  // opening quote
        for (;;) {
            if (AtEnd()) return Fail("unterminated string");
            const unsigned char c = static_cast<unsigned char>(Peek());
            if (c == '"') return ++m_pos, true;
            if (c < 0x20) return Fail("raw control character in a string");
            if (c == '\\') {
                ++m_pos;
                if (!ParseEscape(out)) return false;
            } else if (c >= 0x80) {
                if (!CopyUtf8(out)) return false;
            } else {
                out += static_cast<char>(c);
                ++m_pos;
            }
        }
    }

    const std::string& m_text;
    size_t m_pos = 0;
    std::string m_error;
};

std::string QuoteMinimal(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// Names come in document order; a name defined twice appears twice.
std::vector<std::string> jsonValue_t::Keys() const {
    std::vector<std::string> keys;
    for (const auto& member : members) keys.push_back(member.first);
    return keys;
}

bool Json_Parse(const std::string& text, jsonValue_t& out, std::string* error) {
    // out is reset first, so a reused value keeps no earlier members or items. On failure, out
    // holds whatever was built before the error.
    out = jsonValue_t();
    return CJsonParser(text).ParseDocument(out, error);
}

// An empty path returns root itself. Each part walks one level: in an object it takes the last
// member of that name, and in an array it takes a decimal index made of digits only; anything else
// gives null and ends the loop. For "shaders/0/name" that is member "shaders", then its item 0,
// then that item's member "name". A trailing '/' adds an empty part, which only matches a member
// named "".
const jsonValue_t* Json_Find(const jsonValue_t& root, const std::string& path) {
    const jsonValue_t* value = &root;
    size_t start = 0;
    while (value && start <= path.size() && !path.empty()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        const jsonValue_t* next = nullptr;
        if (value->type == jsonValue_t::eObject) {
            for (const auto& member : value->members)
                if (member.first == part) next = &member.second;
        } else if (value->type == jsonValue_t::eArray &&
                   part.find_first_not_of("0123456789") == std::string::npos && !part.empty()) {
            // Leading zeros are allowed ("007" is 7). A digit string too large for unsigned long
            // saturates and so falls out of range, giving null.
            const size_t index = std::strtoul(part.c_str(), nullptr, 10);
            if (index < value->items.size()) next = &value->items[index];
        }
        value = next;
        start = end + 1;
    }
    return value;
}

// No white space is added and members keep their stored order, so {"a": [1, true]} parses and then
// comes back as {"a":[1,true]}.
std::string Json_Compact(const jsonValue_t& value) {
    switch (value.type) {
        case jsonValue_t::eNull: return "null";
        case jsonValue_t::eBool: return value.boolean ? "true" : "false";
        case jsonValue_t::eNumber: return value.text;
        case jsonValue_t::eString: return QuoteMinimal(value.text);
        case jsonValue_t::eArray: {
            std::string out = "[";
            for (size_t i = 0; i < value.items.size(); ++i)
                out += (i ? "," : "") + Json_Compact(value.items[i]);
            return out + "]";
        }
        case jsonValue_t::eObject: {
            std::string out = "{";
            for (size_t i = 0; i < value.members.size(); ++i)
                out += (i ? "," : "") + QuoteMinimal(value.members[i].first) + ":" +
                       Json_Compact(value.members[i].second);
            return out + "}";
        }
    }
    // Reached only for a type value outside the enum.
    return "";
}
