// console.h -- the banner and help text, written in the console's own encoding
#pragma once

#include <stddef.h>

// How the lines reach the console: the lines are kept in UTF-8 in the source.
enum ConsoleEncoding {
    CONSOLE_UTF8 = 0,      // as stored (UTF-8 and plain ASCII consoles)
    CONSOLE_SHIFT_JIS = 1, // code page 932
    CONSOLE_ICONV = 2      // converted to the locale's own character set
};

// Chooses the encoding for a codeset name as nl_langinfo(CODESET) gives it.
ConsoleEncoding consoleEncodingFor(const char *codeset);

// Converts one UTF-8 line into out (size bytes, NUL-terminated) in the given
// encoding; codeset names the target for CONSOLE_ICONV. Returns 0 when some
// character does not convert or out is too small (out is then unspecified).
int consoleConvert(const char *line, ConsoleEncoding encoding, const char *codeset,
                   char *out, size_t size);

// Writes the lines to standard output, each (converted) line as it stands with
// one fputs call. Reads the locale's character set once
// (LC_CTYPE only, so that numbers keep "." as their decimal point).
void consoleWriteLines(const char *const *lines, int count);
