// Sample materials in the line-oriented .shader format: one command per
// line, shaders and stages in braces. The textures are made by
// scripts/make_sample_textures.py.

// Embers that drift and flicker: turbulence on the base, an added layer
// scrolling over it whose brightness follows a triangle wave.
ascii/embers
{
	cull none
	{
		map textures/samples/embers.jpg
		tcmod turb 0 0.1 0 0.2
	}
	{
		map textures/samples/embers.jpg
		blendfunc add
		tcmod scale 3 3
		tcmod scroll 0.02 -0.08
		rgbgen wave triangle 0.6 0.4 0 0.5
	}
}

// A pulsing ring: the stretch follows a sine wave about the texture centre.
ascii/pulse
{
	{
		map $black
	}
	{
		clampmap textures/samples/ring.png
		blendfunc gl_one gl_one
		tcmod stretch sin 1 0.25 0 1
	}
}

// One quarter of the flagstones, picked with a transform (x, y, width and
// height in pixels of a 128 x 128 picture), under a rotating fan.
ascii/hatch
{
	{
		map textures/samples/stone.jpg
		tcmod transform 128 128 0 0 64 64
	}
	{
		clampmap textures/samples/fan.tga
		blendfunc blend
		tcmod rotate -45
	}
}

// A green panel with a 2D border, as panels/info in panels.lshader.
ascii/panel
{
	{
		clampmap textures/samples/frame.png
		rgbgen translate 0.4 0.9 0.5 1
		gui_imagesize 64 64
		gui_imagebordersize 16 16
		gui_bordersize 20 20
	}
}
