// Moves the object-space light direction into tangent space.
attribute vec3 tangent;
attribute vec3 binormal;
uniform vec3 lightDir;      // towards the light, object space
varying vec2 texCoord;
varying vec3 lightTangent;  // towards the light, tangent space

void main()
{
    vec3 toLight = normalize(lightDir);
    lightTangent = vec3(dot(toLight, tangent), dot(toLight, binormal), dot(toLight, gl_Normal));
    texCoord = gl_MultiTexCoord0.xy;
    gl_Position = ftransform();
}
