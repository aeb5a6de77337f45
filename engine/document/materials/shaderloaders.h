// Start-up of the shader file readers: registers each reader with the
// shader manager for its file extension. No GL calls. No wx.
#pragma once

// Registers every reader ("shader": the ASCII reader; "lshader": the
// .lshader reader). CShaderManager::Init runs it, so that
// CShaderManager::LoadFile finds the readers after Init.
void ShaderLoaders_Register();
