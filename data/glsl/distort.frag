// Shifts the texture coordinates by waves that move with the time (seconds).
uniform sampler2D baseMap;
uniform float time;
uniform vec2 amplitude;   // largest shift in texture coordinates, s and t
varying vec2 texCoord;

void main()
{
    vec2 wave = vec2(sin(texCoord.t * 25.0 + time * 3.0), cos(texCoord.s * 25.0 + time * 2.0));
    gl_FragColor = texture2D(baseMap, texCoord + amplitude * wave);
}
