// Test helper: checks members of a parsed JSON document against a table of
// (path, compact JSON text) rows.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "json_reader.h"

struct jsonFieldCase_t {
    const char* path;   // as Json_Find takes it: "shaders/0/name"
    const char* value;  // compact JSON text: "\"rock\"", "[1,0.5]", "770"
};

inline void ExpectJsonFields(const jsonValue_t& root, const std::vector<jsonFieldCase_t>& cases) {
    for (const jsonFieldCase_t& c : cases) {
        const jsonValue_t* value = Json_Find(root, c.path);
        ASSERT_NE(value, nullptr) << c.path;
        EXPECT_EQ(Json_Compact(*value), c.value) << c.path;
    }
}
