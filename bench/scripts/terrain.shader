// Terrain blends of the valley set. CRLF line ends, as saved by a Windows editor.

textures/valley/blend_grass_dirt
{
	qer_editorimage textures/valley/grass.tga
	{
		map textures/valley/grass.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/dirt.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_grass_rock
{
	qer_editorimage textures/valley/grass.tga
	{
		map textures/valley/grass.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/rock.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_grass_sand
{
	qer_editorimage textures/valley/grass.tga
	{
		map textures/valley/grass.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/sand.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_grass_snow
{
	qer_editorimage textures/valley/grass.tga
	{
		map textures/valley/grass.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/snow.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_grass_mud
{
	qer_editorimage textures/valley/grass.tga
	{
		map textures/valley/grass.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/mud.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_dirt_grass
{
	qer_editorimage textures/valley/dirt.tga
	{
		map textures/valley/dirt.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/grass.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_dirt_rock
{
	qer_editorimage textures/valley/dirt.tga
	{
		map textures/valley/dirt.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/rock.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_dirt_sand
{
	qer_editorimage textures/valley/dirt.tga
	{
		map textures/valley/dirt.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/sand.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_dirt_snow
{
	qer_editorimage textures/valley/dirt.tga
	{
		map textures/valley/dirt.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/snow.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_dirt_mud
{
	qer_editorimage textures/valley/dirt.tga
	{
		map textures/valley/dirt.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/mud.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_rock_grass
{
	qer_editorimage textures/valley/rock.tga
	{
		map textures/valley/rock.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/grass.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_rock_dirt
{
	qer_editorimage textures/valley/rock.tga
	{
		map textures/valley/rock.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/dirt.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_rock_sand
{
	qer_editorimage textures/valley/rock.tga
	{
		map textures/valley/rock.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/sand.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_rock_snow
{
	qer_editorimage textures/valley/rock.tga
	{
		map textures/valley/rock.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/snow.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_rock_mud
{
	qer_editorimage textures/valley/rock.tga
	{
		map textures/valley/rock.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/mud.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_sand_grass
{
	qer_editorimage textures/valley/sand.tga
	{
		map textures/valley/sand.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/grass.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_sand_dirt
{
	qer_editorimage textures/valley/sand.tga
	{
		map textures/valley/sand.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/dirt.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_sand_rock
{
	qer_editorimage textures/valley/sand.tga
	{
		map textures/valley/sand.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/rock.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_sand_snow
{
	qer_editorimage textures/valley/sand.tga
	{
		map textures/valley/sand.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/snow.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_sand_mud
{
	qer_editorimage textures/valley/sand.tga
	{
		map textures/valley/sand.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/mud.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_snow_grass
{
	qer_editorimage textures/valley/snow.tga
	{
		map textures/valley/snow.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/grass.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_snow_dirt
{
	qer_editorimage textures/valley/snow.tga
	{
		map textures/valley/snow.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/dirt.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_snow_rock
{
	qer_editorimage textures/valley/snow.tga
	{
		map textures/valley/snow.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/rock.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_snow_sand
{
	qer_editorimage textures/valley/snow.tga
	{
		map textures/valley/snow.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/sand.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_snow_mud
{
	qer_editorimage textures/valley/snow.tga
	{
		map textures/valley/snow.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/mud.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_mud_grass
{
	qer_editorimage textures/valley/mud.tga
	{
		map textures/valley/mud.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/grass.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_mud_dirt
{
	qer_editorimage textures/valley/mud.tga
	{
		map textures/valley/mud.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/dirt.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_mud_rock
{
	qer_editorimage textures/valley/mud.tga
	{
		map textures/valley/mud.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/rock.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_mud_sand
{
	qer_editorimage textures/valley/mud.tga
	{
		map textures/valley/mud.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/sand.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}

textures/valley/blend_mud_snow
{
	qer_editorimage textures/valley/mud.tga
	{
		map textures/valley/mud.tga
		tcMod scale 0.125 0.125
	}
	{
		map textures/valley/snow.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod scale 0.125 0.125
		rgbGen vertex
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}
