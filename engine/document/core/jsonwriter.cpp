// JSON text building: escaping, locale-free numbers and the indented layout.
// No GL. No wx.
#include "document/core/jsonwriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Length of the valid UTF-8 sequence starting at text[pos], or 0 when the
// bytes there do not form one (overlong forms, surrogates and code points
// beyond U+10FFFF are not valid).
size_t Utf8SequenceLength(const std::string& text, size_t pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    size_t length;
    uint32_t codePoint;
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and above only
    // code points past U+10FFFF, so they fall to the invalid branch with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        // Each following byte must have the form 10xxxxxx; its low six bits are shifted into the
        // code point.
        if ((byte(pos + i) & 0xC0u) != 0x80u) return 0;
        codePoint = (codePoint << 6) | (byte(pos + i) & 0x3Fu);
    }
    // Smallest code point each length may encode: E0 80 80 decodes to 0, which is below 0x800, so
    // it is rejected as overlong.
    static const uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF) return 0;
    // UTF-16 surrogate halves, such as ED A0 80 for U+D800, are rejected.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    return length;
}

void AppendEscapedByte(std::string& out, unsigned char c) {
    switch (c) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\b': out += "\\b"; return;
        case '\f': out += "\\f"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: break;
    }
    char code[8];
    std::snprintf(code, sizeof(code), "\\u%04x", static_cast<unsigned>(c));
    out += code;
}

}  // namespace

std::string Json_QuoteString(const std::string& text) {
    std::string out = "\"";
    for (size_t pos = 0; pos < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(text, pos);
            if (length > 0) {
                out.append(text, pos, length);
                pos += length;
                continue;
            }
        }
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\')
            AppendEscapedByte(out, c);
        else
            out += static_cast<char>(c);
        ++pos;
    }
    out += '"';
    return out;
}

std::string Json_FormatFloat(float value) {
    // to_chars would write a bare nan or inf, which JSON cannot hold.
    if (std::isnan(value)) return "\"nan\"";
    if (std::isinf(value)) return value > 0 ? "\"inf\"" : "\"-inf\"";
    char buffer[64];
    // Without a format, to_chars writes the shortest text that reads back to the same float.
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

void CJsonWriter::NewLine(size_t depth) {
    m_text += '\n';
    m_text.append(depth * 2, ' ');
}

// A value right after Key gets nothing here, because Key's own call already wrote the separator
// and indent and counted the member.
void CJsonWriter::BeginValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty()) return;
    level_t& level = m_levels.back();
    if (level.count > 0) m_text += level.inlineItems ? ", " : ",";
    // Items of a non-inline container go one per line, two spaces per open level; the second
    // member of a top-level object starts with a comma, a line break and two spaces.
    if (!level.inlineItems) NewLine(m_levels.size());
    ++level.count;
}

void CJsonWriter::Raw(const std::string& text) {
    BeginValue();
    m_text += text;
    if (m_levels.empty()) m_text += '\n';
}

void CJsonWriter::BeginObject() {
    BeginValue();
    m_text += '{';
    m_levels.push_back({false, false, 0});
}

void CJsonWriter::BeginArray(bool inlineItems) {
    BeginValue();
    m_text += '[';
    m_levels.push_back({true, inlineItems, 0});
}

void CJsonWriter::EndContainer(char close) {
    if (m_levels.empty()) return;
    const level_t level = m_levels.back();
    m_levels.pop_back();
    // Empty and inline containers close right after their last character, as {} or [1, 0.5];
    // otherwise the bracket goes on a new line indented to the parent's depth.
    if (level.count > 0 && !level.inlineItems) NewLine(m_levels.size());
    m_text += close;
    // Closing the outermost container ends the text with a line break.
    if (m_levels.empty()) m_text += '\n';
}

void CJsonWriter::EndObject() { EndContainer('}'); }
void CJsonWriter::EndArray() { EndContainer(']'); }

void CJsonWriter::Key(const char* name) {
    BeginValue();
    m_text += Json_QuoteString(name ? name : "");
    m_text += ": ";
    // Trace: BeginObject, Key("a"), Int(1), EndObject gives {, a line break, two spaces and "a":
    // 1, a line break, then } and a final line break.
    m_afterKey = true;
}

void CJsonWriter::String(const std::string& text) { Raw(Json_QuoteString(text)); }
void CJsonWriter::Float(float value) { Raw(Json_FormatFloat(value)); }
void CJsonWriter::Int(int64_t value) { Raw(std::to_string(value)); }
void CJsonWriter::UInt(uint64_t value) { Raw(std::to_string(value)); }
void CJsonWriter::Bool(bool value) { Raw(value ? "true" : "false"); }
void CJsonWriter::Null() { Raw("null"); }

void CJsonWriter::FloatArray(const float* values, unsigned count) {
    // Items go on one line, as [1, 0.5]; a count of 0 gives [].
    BeginArray(true);
    for (unsigned i = 0; i < count; ++i) Float(values[i]);
    EndArray();
}

void CJsonWriter::IntArray(const int32_t* values, unsigned count) {
    BeginArray(true);
    for (unsigned i = 0; i < count; ++i) Int(values[i]);
    EndArray();
}

void CJsonWriter::BoolArray(const bool* values, unsigned count) {
    BeginArray(true);
    for (unsigned i = 0; i < count; ++i) Bool(values[i]);
    EndArray();
}
