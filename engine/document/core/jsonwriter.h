// CJsonWriter: builds indented JSON text with a stable layout (one member
// per line, arrays of plain values on one line), and the locale-free
// formatting of JSON strings and numbers it uses. No GL. No wx.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A JSON string literal (quotes included) of a byte string: quote, backslash
// and control bytes escaped; valid UTF-8 sequences kept; every byte that is
// not part of a valid UTF-8 sequence written as \u00XX (its Latin-1 reading).
std::string Json_QuoteString(const std::string& text);
// A float in the shortest form that reads back to the same float, written
// the same way whatever the process locale ("0.75", "1", "-0", "1e+20").
// JSON has no NaN or infinities: they are written as the strings "nan",
// "inf" and "-inf".
std::string Json_FormatFloat(float value);

class CJsonWriter {
public:
    // Containers. An inline array keeps its items on one line; it may hold
    // only plain values.
    void BeginObject();
    void EndObject();
    void BeginArray(bool inlineItems);
    void EndArray();

    // The member name of the next value; only inside an object.
    void Key(const char* name);

    // Plain values.
    void String(const std::string& text);
    void Float(float value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    void Bool(bool value);
    void Null();

    // Inline arrays of plain values.
    void FloatArray(const float* values, unsigned count);
    void IntArray(const int32_t* values, unsigned count);
    void BoolArray(const bool* values, unsigned count);

    // The text so far; complete (ending with a line break) once every
    // container is closed.
    const std::string& GetText() const { return m_text; }

private:
    struct level_t {
        bool isArray;
        bool inlineItems;
        unsigned count;  // values written at this level
    };
    // Writes what comes before a value: separator, line break and indent,
    // unless a key was just written.
    void BeginValue();
    void Raw(const std::string& text);
    void EndContainer(char close);
    void NewLine(size_t depth);

    std::string m_text;
    std::vector<level_t> m_levels;
    bool m_afterKey = false;  // a key was written; its value comes next
};
