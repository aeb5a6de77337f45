// The editor's selection: the shader and stage being edited. Invariants:
// with no shader selected all stage pointers are null; with a stage selected
// g_selectedShaderStage points to it and exactly one of the typed pointers
// does too. Only these functions and the document (document.h) write them;
// whoever changes them tells the document (EditorDocument::SelectionChanged),
// whose signal brings menus, pages and status bar in line.
#pragma once

class CShader;
class CShaderStage;
class CShaderStageFixed;
class CShaderStageGLSL;

extern CShader* g_selectedShader;
extern CShaderStage* g_selectedShaderStage;
extern CShaderStageFixed* g_selectedShaderStageFixed;
extern CShaderStageGLSL* g_selectedShaderStageGLSL;

// Clears the shader and the three stage pointers.
void Selection_Clear();
// Clears the three stage pointers.
void Selection_ClearStage();
// Selects shader (null: none) without a stage, and loads its resources.
void Selection_SetShader(CShader* shader);
// Selects stage (null: none), which the selected shader holds.
void Selection_SetStage(CShaderStage* stage);
