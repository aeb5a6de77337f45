// Whether a shader's picture changes with time: a moving tcMod, a colour
// wave, a GLSL "$frameTime" uniform or a copy of the frame drawn so far.
// A view draws a shader that does not move only when something changes.
// Reads the data model only. No GL. No wx.
#pragma once

class CShader;
class CShaderStage;
struct tcMod_t;

// A wave moves when it has both an amplitude and a frequency (either form:
// as given or as stored).
bool Wave_Moves(float amplitude, float frequency);
// Scroll or rotate with a speed, turb or stretch with a moving wave;
// translate, scale and transform stand still.
bool TCMod_Moves(const tcMod_t& tcMod);
// One stage: any of its tcMods moves, its colour is a moving wave (fixed),
// it reads "$frameTime" (GLSL) or it samples the frame buffer copy.
bool Stage_IsAnimated(const CShaderStage& stage);
// The list the renderer would draw (GLSL when usable and not empty, else the
// fixed list) holds an animated stage. A nodraw shader and null never move.
bool Shader_IsAnimated(const CShader* shader);
