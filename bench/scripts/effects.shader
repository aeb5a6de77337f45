// Particle and beam effects. Hand-written; some lines carry the mistakes
// that real files carry (an unknown keyword, a bad number), which the
// readers report by line.

effects/spark_orange
{
	cull none
	surfaceparm nodraw
	{
		clampmap effects/spark.tga
		blendFunc add
		rgbGen translate 1 0.55 0.1 1
		tcMod stretch sawtooth 1 0.5 0 4
	}
}

effects/smoke_puff
{
	cull none
	surfaceparm trans
	{
		clampmap effects/smoke_puff.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
		rgbGen lightingDiffuse
		tcMod rotate 12
		alphaFunc LT128
	}
}

effects/beam_core
{
	cull none
	surfaceparm nolight
	surfaceparm noocclude
	{
		map effects/beam_core.tga
		blendFunc add
		tcMod scroll 4 0
		rgbGen wave inverseSawtooth 0.6 0.4 0 8
	}
	{
		map effects/beam_noise.tga
		blendFunc add
		tcMod scroll -2.5 0.3
		tcMod turb 0 0.2 0.5 2
	}
}

effects/shield_hex
{
	cull back
	surfaceparm trans
	{
		map effects/shield_hex.tga
		blendFunc add
		tcGen env
		tcMod scale 3 3
		rgbGen wave sin 0.3 0.2 0 0.5
	}
	{
		map effects/shield_edge.tga
		blendFunc GL_ONE GL_ONE
		depthFunc greater
		tcMod scroll 0 0.5
		sort additive                  // not a stage command: reported
	}
}

effects/decal_scorch
{
	surfaceparm nonsolid
	surfaceparm trans
	{
		clampmap effects/scorch.tga
		blendFunc GL_ZERO GL_ONE_MINUS_SRC_COLOR
		rgbGen identity
		alphaFunc GT0
	}
}

effects/portal_swirl
{
	cull none
	{
		map effects/portal_a.tga
		tcMod rotate 30
		tcMod stretch sin 1 0.1 0 0.3
	}
	{
		map effects/portal_b.tga
		blendFunc add
		tcMod rotate -45
		tcMod scale 1.5 1.5
		tcMod scroll 0.1 1e-3           // a number with an exponent: reported
	}
	{
		map $bakedlight
		blendFunc filter
	}
}

effects/muzzle_flash
{
	cull none
	surfaceparm nolight
	{
		clampmap effects/flash_a.tga
		blendFunc add
		rgbGen wave square 1 0 0 20
	}
}
