// console.cpp -- writes the banner and help text in the console's own encoding
//
// The lines are kept in UTF-8 so that they read well in the source. Shift-JIS
// consoles get code page 932, UTF-8 and plain ASCII consoles (where today's
// terminals are UTF-8 all the same) get the lines as stored, and any other
// character set gets them converted where every character converts.
#include "platform/console.h"

#include <ctype.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <stdio.h>
#include <string.h>

// Uppercase with '-' and '_' dropped, so "Shift_JIS" and "SHIFT-JIS" compare equal.
static void codesetKey(const char *codeset, char *key, size_t size)
{
    size_t n = 0;
    for (; *codeset && n + 1 < size; codeset++) {
        if (*codeset == '-' || *codeset == '_')
            continue;
        key[n++] = (char)toupper((unsigned char)*codeset);
    }
    key[n] = '\0';
}

ConsoleEncoding consoleEncodingFor(const char *codeset)
{
    static const char *const shiftJis[] = {"SHIFTJIS", "SJIS", "CP932", "WINDOWS31J", "MSKANJI"};
    static const char *const utf8[] = {"UTF8", "ANSIX3.41968", "ASCII", "USASCII", ""};
    char key[64];
    codesetKey(codeset ? codeset : "", key, sizeof key);
    for (const char *name : shiftJis)
        if (strcmp(key, name) == 0)
            return CONSOLE_SHIFT_JIS;
    for (const char *name : utf8)
        if (strcmp(key, name) == 0)
            return CONSOLE_UTF8;
    return CONSOLE_ICONV;
}

int consoleConvert(const char *line, ConsoleEncoding encoding, const char *codeset,
                   char *out, size_t size)
{
    size_t length = strlen(line);
    if (encoding == CONSOLE_UTF8) {
        if (length + 1 > size)
            return 0;
        memcpy(out, line, length + 1);
        return 1;
    }
    const char *target = encoding == CONSOLE_SHIFT_JIS ? "CP932" : codeset;
    iconv_t cd = iconv_open(target, "UTF-8");
    if (cd == (iconv_t)-1)
        return 0;
    char *in = (char *)line;
    size_t inLeft = length;
    char *to = out;
    size_t toLeft = size - 1;
    size_t done = iconv(cd, &in, &inLeft, &to, &toLeft);
    size_t flushed = done == (size_t)-1 ? done : iconv(cd, nullptr, nullptr, &to, &toLeft);
    iconv_close(cd);
    if (done == (size_t)-1 || flushed == (size_t)-1 || inLeft != 0)
        return 0;
    *to = '\0';
    return 1;
}

void consoleWriteLines(const char *const *lines, int count)
{
    // Only the character type follows the environment: the model reader's
    // strtod must keep reading "." as the decimal point.
    setlocale(LC_CTYPE, "");
    const char *codeset = nl_langinfo(CODESET);
    ConsoleEncoding encoding = consoleEncodingFor(codeset);
    if (encoding == CONSOLE_ICONV) {
        // Converted only when the whole text converts; else UTF-8 throughout.
        char probe[1024];
        for (int i = 0; i < count && encoding == CONSOLE_ICONV; i++)
            if (!consoleConvert(lines[i], encoding, codeset, probe, sizeof probe))
                encoding = CONSOLE_UTF8;
    }
    for (int i = 0; i < count; i++) {
        char text[1024];
        const char *line = lines[i];
        if (encoding != CONSOLE_UTF8 && consoleConvert(lines[i], encoding, codeset, text, sizeof text))
            line = text;
        fputs(line, stdout); // written as stored: no byte is read as a format
    }
    fflush(stdout);
}
