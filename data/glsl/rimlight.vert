// Eye-space normal and direction towards the eye, per vertex.
varying vec3 normal;
varying vec3 toEye;

void main()
{
    normal = gl_NormalMatrix * gl_Normal;
    toEye = -(gl_ModelViewMatrix * gl_Vertex).xyz;
    gl_Position = ftransform();
}
