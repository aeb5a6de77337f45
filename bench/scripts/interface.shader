// Interface panels of the menu screens. Written by hand, invented paths.
#  Panels use the gui_ sizes; borders are in pixels of the source image.

gfx/menu/panel_frame
{
	nopicmip
	{
		clampmap gfx/menu/panel_frame.tga
		blendFunc blend
		rgbGen identity
		gui_imagesize 256 128
		gui_imagebordersize 12 12
		gui_bordersize 16 16
		nomipmap
	}
}

gfx/menu/button_idle
{
	{
		clampmap gfx/menu/button_idle.tga
		blendFunc blend
		gui_imagesize 128 32
		gui_imagebordersize 6 6
		gui_bordersize 8 8
	}
}

gfx/menu/button_hover
{
	{
		clampmap gfx/menu/button_hover.tga
		blendFunc blend
		rgbGen wave square 0.85 0.15 0 2
		gui_imagesize 128 32
		gui_imagebordersize 6 6
		gui_bordersize 8 8
	}
}

gfx/menu/cursor
{
	{
		clampmap gfx/menu/cursor.tga
		blendFunc GL_ONE GL_ONE_MINUS_SRC_ALPHA
		alphaFunc GE128
	}
}

gfx/menu/loading_spinner
{
	{
		clampmap gfx/menu/spinner.tga
		blendFunc add
		tcMod rotate -180
		rgbGen translate 1 0.8 0.4 1
	}
}

gfx/menu/background_clouds
{
	{
		map gfx/menu/clouds_far.tga
		tcMod scroll 0.005 0
		tcMod scale 2 1
	}
	{
		map gfx/menu/clouds_near.tga
		blendFunc filter
		tcMod scroll 0.012 0.002
		tcMod transform 1 0 0 1 0.1 0
	}
	{
		map gfx/menu/vignette.tga
		blendFunc GL_ZERO GL_ONE_MINUS_SRC_COLOR
		tcMod scroll 0.01     // one number too few: reported
	}
}

gfx/menu/font_large
{
	{
		clampmap gfx/menu/font_large.tga
		blendFunc blend
		rgbGen vertex
		luminancemap gfx/menu/font_large_l.tga
	}
}
