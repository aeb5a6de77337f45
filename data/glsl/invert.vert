// Position only: the fragment shader works in window coordinates.
void main()
{
    gl_Position = ftransform();
}
