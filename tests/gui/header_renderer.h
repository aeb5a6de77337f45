// List headers drawn without GTK widgets in the GUI test program (see
// header_renderer.cpp for why). Test code only.
#pragma once

// Installs the renderer once a toolkit session has started; idempotent.
void UseGenericListHeaders();
