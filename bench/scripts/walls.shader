// Walls of the harbour district, hand-written for the vantrel-cli benchmark.
// Invented names and paths; the style follows what artists write by hand.

textures/harbour/brick_wet
{
	qer_editorimage textures/harbour/brick_wet.tga
	{
		map textures/harbour/brick_wet.tga
		rgbGen identity
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO   // modulate by the light
		depthFunc equal
	}
}

textures/harbour/brick_moss
{
	qer_editorimage textures/harbour/brick_moss.tga
	surfaceparm nolight
	{
		map textures/harbour/brick_moss.tga
	}
	{
		map textures/harbour/moss_detail.tga
		blendFunc filter
		tcMod scale 4 4
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
		depthFunc equal
	}
}

textures/harbour/pier_planks
{
	qer_editorimage textures/harbour/pier_planks.tga
	cull none
	{
		clampmap textures/harbour/pier_planks.tga
		alphaFunc GE128
		depthFunc lequal
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ONE_MINUS_DST_ALPHA
		depthFunc equal
	}
}

// Water: two scrolling layers and a slow colour pulse.
textures/harbour/water_calm
{
	qer_editorimage textures/harbour/water_calm.tga
	surfaceparm trans
	surfaceparm nodepthwrite
	cull disable
	{
		map textures/harbour/water_base.tga
		tcMod scroll 0.01 0.02
		tcMod scale 0.5 0.5
		rgbGen wave sin 0.8 0.1 0 0.25
	}
	{
		map textures/harbour/water_ripple.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		tcMod turb 0 0.05 0 0.2
		tcMod scroll -0.02 0.015
	}
	{
		map textures/harbour/water_spec.tga
		blendFunc add
		tcGen environment
		specular 0.6
	}
}

textures/harbour/rope_coil
{
	qer_editorimage textures/harbour/rope_coil.tga
	qer_trans 0.5
	cull twosided
	{
		map textures/harbour/rope_coil.tga
		alphaFunc GT0
		rgbGen lightingDiffuse
	}
}

textures/harbour/lamp_glass
{
	qer_editorimage textures/harbour/lamp_glass.tga
	surfaceparm trans
	{
		map textures/harbour/lamp_glass.tga
		blendFunc blend
		rgbGen vertex
	}
	{
		clampmap textures/harbour/lamp_glow.tga
		blendFunc add
		rgbGen wave triangle 0.7 0.3 0.25 1.5
		tcMod stretch sin 1 0.05 0 0.5
		flare 0.5 0.5 64
	}
}

textures/harbour/crate_side
{
	qer_editorimage textures/harbour/crate_side.tga
	{
		map textures/harbour/crate_side.tga
		tcMod rotate 90
	}
	{
		normalmap textures/harbour/crate_side_n.tga
		blendFunc GL_ZERO GL_SRC_COLOR
	}
	{
		map $bakedlight
		blendFunc GL_DST_COLOR GL_ZERO
	}
}
