// Reads the copied frame under this fragment and inverts it.
uniform sampler2D frame;
uniform vec2 screenSize;   // pixels

void main()
{
    vec3 under = texture2D(frame, gl_FragCoord.xy / screenSize).rgb;
    gl_FragColor = vec4(vec3(1.0) - under, 1.0);
}
