// Diffuse light from the normal map over the base texture, with some ambient.
uniform sampler2D baseMap;
uniform sampler2D normalMap;
uniform float ambient;
varying vec2 texCoord;
varying vec3 lightTangent;

void main()
{
    vec3 normal = normalize(texture2D(normalMap, texCoord).xyz * 2.0 - 1.0);
    float diffuse = max(dot(normal, normalize(lightTangent)), 0.0);
    vec4 base = texture2D(baseMap, texCoord);
    gl_FragColor = vec4(base.rgb * (ambient + (1.0 - ambient) * diffuse), base.a);
}
