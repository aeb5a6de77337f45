// The key tables shared by the .lshader reader and writer: the names of the
// enumerated stage values (g_shaderKeyTable) and of the constant uniforms
// (g_constantUniformTable), with lookups both ways. No GL calls. No wx.
#pragma once

// Categories of g_shaderKeyTable rows.
enum eKeyCategory {
    eKeyCategory_GL = 0,      // OpenGL enumerators: "LEQUAL" is GL_LEQUAL
    eKeyCategory_Bool = 1,    // "TRUE", "FALSE", "true", "false"
    eKeyCategory_TCMod = 2,   // tcMod kinds
    eKeyCategory_Wave = 3,    // wave forms
    eKeyCategory_RGBGen = 4,  // colour generation kinds
};

struct shaderKey_t {
    const char* key;  // null in the row that ends the table
    int value;
    int category;     // an eKeyCategory
};

// Ordered, read-only; ends with a row whose key is null. The order decides
// which key a writer gets for a value: value 0 of category 0 is "ZERO"
// (not "NONE"), value 1 is "ONE".
extern const shaderKey_t g_shaderKeyTable[];

struct constantUniformKey_t {
    const char* key;  // null in the row that ends the table
    int id;           // an eConstantUniform, 1 to 13
};

// Ids 1 to 13 in id order ("$screenSize" ... "$lightPosition"); ends with a
// row whose key is null.
extern const constantUniformKey_t g_constantUniformTable[];

// The key of the first row with this value and category, or null.
const char* ShaderKey_ValueToKey(int value, int category);
// The row whose key equals key (exact, case-sensitive), or null.
const shaderKey_t* ShaderKey_Find(const char* key);

// The key of a constant uniform id, or null (also for 0, "none").
const char* ConstantUniform_IdToKey(int id);
// The id of a constant uniform key (exact, case-sensitive), or 0.
int ConstantUniform_KeyToId(const char* key);
