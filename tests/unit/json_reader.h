// Test helper: a strict JSON reader (RFC 8259 grammar, UTF-8 text, no
// trailing commas, nothing after the value) with path lookup and a compact
// re-serialisation, so tests can check the engine's JSON output member by
// member. Numbers keep their exact text.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct jsonValue_t {
    enum eType { eNull, eBool, eNumber, eString, eArray, eObject } type = eNull;
    bool boolean = false;
    std::string text;  // a number's exact text, or a string's decoded bytes
    std::vector<jsonValue_t> items;                            // arrays
    std::vector<std::pair<std::string, jsonValue_t>> members;  // objects, in order

    // The member names of an object, in order.
    std::vector<std::string> Keys() const;
};

// Parses the whole text; false (with a message naming the offset) when it is
// not exactly one valid JSON value, optionally surrounded by white space.
bool Json_Parse(const std::string& text, jsonValue_t& out, std::string* error = nullptr);
// The value at a path of member names and array indexes separated by "/",
// such as "shaders/0/fixedStages/1/tcMods/0/raw"; null when absent.
const jsonValue_t* Json_Find(const jsonValue_t& root, const std::string& path);
// Compact JSON text of a value (strings quoted and escaped minimally).
std::string Json_Compact(const jsonValue_t& value);
