/* The yardstick of the command-line benchmark: the least work a reader of
 * ".shader" text must do. Reads each file with stdio, applies the line,
 * comment and bracket rules, splits tokens, converts numbers and counts
 * shaders and stages. Plain C and the C library only. */
#include <stdio.h>
#include <stdlib.h>

enum { IGNORED, TOKEN, BLANK, LINE_END, NUMERIC, COMMENT, MAX_TOKENS = 16 };
static unsigned char kind[256];
static char line[1 << 16];
static unsigned long shaders, stages, numbers, lineCount;
static double numberSum; /* keeps the conversions from being optimised away */

static void Classes(void) {
    for (int c = 0x20; c <= 0x7d; ++c) kind[c] = TOKEN;
    for (int c = '0'; c <= '9'; ++c) kind[c] = NUMERIC;
    kind['-'] = kind['.'] = NUMERIC;
    kind[' '] = kind['\t'] = kind['\r'] = BLANK;
    kind['\n'] = LINE_END;
    kind['#'] = COMMENT;
}

/* Splits one line into tokens, converts the numeric ones, follows brackets. */
static void Line(char* text, int* depth) {
    char* tokens[MAX_TOKENS];
    int count = 0;
    for (char* p = text; *p && count < MAX_TOKENS;) {
        while (*p == ' ' || *p == '\t' || *p == '\r') *p++ = '\0';
        if (!*p) break;
        tokens[count++] = p;
        int numeric = 1;
        for (; *p && kind[(unsigned char)*p] != BLANK; ++p) numeric &= kind[(unsigned char)*p] == NUMERIC;
        if (*p) *p++ = '\0';
        if (numeric) { numberSum += atof(tokens[count - 1]); ++numbers; }
    }
    ++lineCount;
    if (count == 1 && tokens[0][1] == '\0' && (tokens[0][0] == '{' || tokens[0][0] == '}')) {
        if (tokens[0][0] == '{' && ++*depth == 2) ++stages;
        if (tokens[0][0] == '}' && *depth > 0) --*depth;
    } else if (count > 0 && *depth == 0) {
        ++shaders;
    }
}

/* Builds logical lines: comments (two slashes or '#') end at the line end,
 * letters are lowered, empty lines are skipped, high bytes are dropped. */
static void File(FILE* file) {
    static char block[1 << 16];
    size_t length = 0, got;
    int comment = 0, slash = 0, depth = 0;
    while ((got = fread(block, 1, sizeof block, file)) > 0) {
        for (size_t i = 0; i < got; ++i) {
            const unsigned char c = (unsigned char)block[i];
            if (slash) {
                slash = 0;
                if (c == '/') { comment = 1; continue; }
                if (!comment && length + 1 < sizeof line) line[length++] = '/';
            }
            if (c == '/') { slash = 1; continue; }
            switch (kind[c]) {
            case TOKEN: case NUMERIC:
                if (!comment && length + 1 < sizeof line) line[length++] = (char)(c >= 'A' && c <= 'Z' ? c + 32 : c);
                break;
            case BLANK: if (!comment && length > 0 && length + 1 < sizeof line) line[length++] = (char)c; break;
            case LINE_END:
                if (length > 0) { line[length] = '\0'; Line(line, &depth); length = 0; }
                comment = 0;
                break;
            case COMMENT: comment = 1; break;
            }
        }
    }
    if (length > 0) { line[length] = '\0'; Line(line, &depth); }
}

int main(int argc, char** argv) {
    Classes();
    for (int i = 1; i < argc; ++i) {
        FILE* file = fopen(argv[i], "rb");
        if (!file) { fprintf(stderr, "cannot open %s\n", argv[i]); return 1; }
        shaders = stages = numbers = lineCount = 0;
        File(file);
        fclose(file);
        printf("%s: %lu shader(s), %lu stage(s), %lu line(s), %lu number(s) (sum %g)\n", argv[i], shaders,
               stages, lineCount, numbers, numberSum);
    }
    return 0;
}
