/* glxtorus: the yardstick of the preview's frame cost. A plain GLX window
 * that draws, frame after frame with nothing in between but the window's
 * events, what the preview draws for a two-stage shader on the torus: the
 * same tessellation (24 x 12 quads, 576 triangles) in the same 96-byte
 * vertices, the same perspective, one directional light, a textured first
 * pass and an additive second pass with a wave-driven colour, from the same
 * two 24-bit TGA images, mipmapped; clear and swap, in a window with the
 * preview's buffers (8 bits for each of red, green, blue and alpha, depth
 * 24). Prints the frames and the processor time per frame (all threads)
 * in the form of the editor's --measure line. Plain C, GL 1.x and GLX; nothing of the project.
 *
 * Usage: glxtorus WIDTH HEIGHT SECONDS FIRST.tga SECOND.tga */
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define RING 24 /* segments around the ring */
#define TUBE 12 /* segments around the tube */
#define VERTICES ((RING + 1) * (TUBE + 1))
#define INDICES (RING * TUBE * 6)
#define PI 3.14159265358979323846

/* The preview's vertex layout: 96 bytes. */
typedef struct {
    float position[4];
    float normal[4];
    float color[4];
    float texCoord[4];
    float tangent[4];
    float binormal[4];
} vertex_t;

static vertex_t g_vertices[VERTICES];
static unsigned g_indices[INDICES];

/* Ring radius 2, tube radius 0.5; texture coordinates over half the map. */
static void MakeTorus(void) {
    int i, j, n = 0;
    for (j = 0; j <= TUBE; ++j)
        for (i = 0; i <= RING; ++i) {
            const double theta = 2.0 * PI * i / RING, phi = 2.0 * PI * j / TUBE;
            const double ring = 2.0 + 0.5 * cos(phi);
            vertex_t* v = &g_vertices[j * (RING + 1) + i];
            v->position[0] = (float)(ring * cos(theta));
            v->position[1] = (float)(0.5 * sin(phi));
            v->position[2] = (float)(-ring * sin(theta));
            v->normal[0] = (float)(cos(phi) * cos(theta));
            v->normal[1] = (float)sin(phi);
            v->normal[2] = (float)(-cos(phi) * sin(theta));
            v->color[0] = v->color[1] = v->color[2] = v->color[3] = 1.0f;
            v->texCoord[0] = (float)(0.5 * i / RING);
            v->texCoord[1] = (float)(0.5 * j / TUBE);
        }
    for (j = 0; j < TUBE; ++j)
        for (i = 0; i < RING; ++i) {
            const unsigned a = j * (RING + 1) + i, b = a + 1, c = a + RING + 1, d = c + 1;
            const unsigned quad[6] = {a, b, c, b, d, c};
            memcpy(&g_indices[n], quad, sizeof(quad));
            n += 6;
        }
}

/* An uncompressed 24-bit TGA into a mipmapped texture; 0 when unreadable. */
static GLuint LoadTGA(const char* path) {
    unsigned char header[18];
    unsigned char* pixels;
    int width, height, i;
    GLuint name = 0;
    FILE* file = fopen(path, "rb");
    if (!file) return 0;
    if (fread(header, 1, 18, file) != 18 || header[2] != 2 || header[16] != 24) {
        fclose(file);
        return 0;
    }
    width = header[12] | header[13] << 8;
    height = header[14] | header[15] << 8;
    fseek(file, header[0], SEEK_CUR);
    pixels = malloc((size_t)width * height * 3);
    if (fread(pixels, 3, (size_t)width * height, file) != (size_t)width * height) width = 0;
    fclose(file);
    for (i = 0; i < width * height; ++i) { /* BGR to RGB */
        const unsigned char b = pixels[i * 3];
        pixels[i * 3] = pixels[i * 3 + 2];
        pixels[i * 3 + 2] = b;
    }
    if (width > 0) {
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    }
    free(pixels);
    return name;
}

static double Seconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

/* The fixed state the preview leaves in place from frame to frame. */
static void SetUpState(int width, int height) {
    static const float ambient[4] = {0, 0, 0, 1}, specular[4] = {1, 1, 1, 1};
    const double aspect = (double)width / height, top = tan(30.0 * PI / 180.0);
    glViewport(0, 0, width, height);
    glClearColor(0.5f, 0.5f, 0.5f, 0.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-top * aspect, top * aspect, -top, top, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 50.0f);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(vertex_t), g_vertices[0].position);
    glNormalPointer(GL_FLOAT, sizeof(vertex_t), g_vertices[0].normal);
    glColorPointer(4, GL_FLOAT, sizeof(vertex_t), g_vertices[0].color);
    glTexCoordPointer(2, GL_FLOAT, sizeof(vertex_t), g_vertices[0].texCoord);
}

static void DrawFrame(const GLuint textures[2], double seconds) {
    static const float position[4] = {300, 300, 300, 0};
    /* A sine wave of base 0.75, amplitude 0.25 and 0.5 Hz. */
    const float grey = (float)(0.75 + 0.25 * sin(2.0 * PI * fmod(seconds * 0.5, 1.0)));
    /* Depth writes on before the clear: the second pass leaves them off, and
       a clear with them off leaves the depth buffer as it was. */
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glTranslatef(0.0f, 0.0f, -20.0f);
    /* First pass: the base map, vertex colours, depth writes. */
    glDisable(GL_BLEND);
    glEnableClientState(GL_COLOR_ARRAY);
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDrawElements(GL_TRIANGLES, INDICES, GL_UNSIGNED_INT, g_indices);
    /* Second pass: added, no depth writes, a grey from the wave. */
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisableClientState(GL_COLOR_ARRAY);
    glColor3f(grey, grey, grey);
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDrawElements(GL_TRIANGLES, INDICES, GL_UNSIGNED_INT, g_indices);
}

int main(int argc, char** argv) {
    static int attributes[] = {GLX_RGBA,       GLX_DOUBLEBUFFER, GLX_RED_SIZE,   8,  GLX_GREEN_SIZE, 8,
                               GLX_BLUE_SIZE,  8,                GLX_ALPHA_SIZE, 8,  GLX_DEPTH_SIZE, 24,
                               None};
    Display* display;
    XVisualInfo* visual;
    XSetWindowAttributes windowAttributes;
    Window window;
    GLXContext context;
    GLuint textures[2];
    int width, height;
    unsigned frames = 0;
    double seconds, start, end;
    clock_t processorStart, processorEnd;
    if (argc != 6) {
        fprintf(stderr, "Usage: glxtorus WIDTH HEIGHT SECONDS FIRST.tga SECOND.tga\n");
        return 2;
    }
    width = atoi(argv[1]);
    height = atoi(argv[2]);
    seconds = atof(argv[3]);
    display = XOpenDisplay(NULL);
    if (!display || width <= 0 || height <= 0 || !(seconds > 0)) {
        fprintf(stderr, "glxtorus: no display, or a size or time that is not above 0\n");
        return 1;
    }
    visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (!visual) {
        fprintf(stderr, "glxtorus: no RGBA double-buffered visual\n");
        return 1;
    }
    windowAttributes.colormap =
        XCreateColormap(display, RootWindow(display, visual->screen), visual->visual, AllocNone);
    windowAttributes.event_mask = ExposureMask | StructureNotifyMask;
    window = XCreateWindow(display, RootWindow(display, visual->screen), 0, 0, width, height, 0, visual->depth,
                           InputOutput, visual->visual, CWColormap | CWEventMask, &windowAttributes);
    XMapWindow(display, window);
    context = glXCreateContext(display, visual, NULL, True);
    glXMakeCurrent(display, window, context);
    MakeTorus();
    textures[0] = LoadTGA(argv[4]);
    textures[1] = LoadTGA(argv[5]);
    if (!textures[0] || !textures[1]) {
        fprintf(stderr, "glxtorus: cannot read %s or %s (24-bit uncompressed TGA)\n", argv[4], argv[5]);
        return 1;
    }
    SetUpState(width, height);
    DrawFrame(textures, 0.0); /* the first frame is not counted, as in the editor */
    glXSwapBuffers(display, window);
    start = Seconds();
    processorStart = clock();
    do {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
        end = Seconds();
        DrawFrame(textures, end);
        glXSwapBuffers(display, window);
        ++frames;
    } while (end - start < seconds);
    end = Seconds();
    processorEnd = clock();
    printf("Yardstick: %u frames in %.3f s, %.1f frames per second, %.3f ms processor time per frame; "
           "window %dx%d\n",
           frames, end - start, frames / (end - start),
           1000.0 * (double)(processorEnd - processorStart) / CLOCKS_PER_SEC / frames, width, height);
    glXMakeCurrent(display, None, NULL);
    glXDestroyContext(display, context);
    XCloseDisplay(display);
    return 0;
}
