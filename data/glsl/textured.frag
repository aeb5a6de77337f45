// The base texture multiplied by a tint colour.
uniform sampler2D baseMap;
uniform vec4 tint;
varying vec2 texCoord;

void main()
{
    gl_FragColor = texture2D(baseMap, texCoord) * tint;
}
