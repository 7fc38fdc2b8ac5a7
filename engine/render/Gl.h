#pragma once
// The one place the render module includes GL from. Only .cpp files of
// engine/render (and engine/render/ui) include this; public headers keep GL
// types out so the game never sees them.
#include <epoxy/gl.h>
