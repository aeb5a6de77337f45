// Rim term: 0 where the surface faces the eye, 1 at the silhouette.
uniform vec4 baseColor;
uniform vec4 rimColor;
uniform float rimPower;
varying vec3 normal;
varying vec3 toEye;

void main()
{
    float facing = abs(dot(normalize(normal), normalize(toEye)));
    float rim = pow(1.0 - facing, rimPower);
    gl_FragColor = vec4(baseColor.rgb + rimColor.rgb * rim, 1.0);
}
