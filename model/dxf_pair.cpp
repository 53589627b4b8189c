// dxf_pair.cpp -- reads the group pairs of an ASCII DXF file: lines, codes and numbers
#include "model/dxf_pair.h"

#include <errno.h>
#include <float.h>
#include <langinfo.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

static char lineBuffer[1024]; // every line read lands here; string values point into it

// Reads the next line, or at most 1023 bytes of it; false at end of file or
// on a read error (a directory opened as a file reads as an empty one).
static bool dxfReadLine(FILE *stream)
{
    if (!fgets(lineBuffer, sizeof lineBuffer, stream))
        return false;
    // fgets stores at most 1023 bytes and a terminator, so the last byte is
    // always a terminator; setting it again keeps every string function inside
    // the buffer even when a read error left the text unterminated.
    lineBuffer[sizeof lineBuffer - 1] = '\0';
    return true;
}

// The white space a DXF line is trimmed of; bytes above 127 never are.
static bool dxfIsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Trims the buffered line in place and returns where its text starts.
static const char *dxfTrimLine(void)
{
    char *start = lineBuffer;
    while (dxfIsSpace(*start))
        start++;
    char *end = start + strlen(start);
    while (end > start && dxfIsSpace(end[-1]))
        end--;
    *end = '\0';
    return start;
}

// Skips the white space that every locale counts as such.
static const char *dxfSkipAsciiSpace(const char *text)
{
    while (dxfIsSpace(*text))
        text++;
    return text;
}

// The usual group code or integer -- white space, a sign, at most nine digits
// -- read without strtol, with the value strtol gives; false for any other
// text, which is left to strtol.
static bool dxfQuickInteger(const char *text, int32_t *out)
{
    const char *p = dxfSkipAsciiSpace(text);
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        p++;
    int32_t number = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        if (++digits > 9)
            return false;
        number = number * 10 + (*p - '0');
    }
    if (digits == 0)
        return false;
    *out = negative ? -number : number;
    return true;
}

// Converts text as strtol does in base 10 and stores it as a 32-bit integer;
// false when it does not fit, in which case the nearest limit is stored.
static bool dxfToInteger(const char *text, int32_t *out)
{
    if (dxfQuickInteger(text, out))
        return true;
    errno = 0;
    long number = strtol(text, NULL, 10);
    bool tooHigh = number > INT32_MAX || (errno == ERANGE && number > 0);
    bool tooLow = number < INT32_MIN || (errno == ERANGE && number < 0);
    // clang-format off
    *out = tooHigh ? INT32_MAX : tooLow ? INT32_MIN : (int32_t)number;
    // clang-format on
    return !tooHigh && !tooLow;
}

// Rounds a double to single precision as IEEE rounding does, overflow to an
// infinity included (a plain cast of an out-of-range double is undefined).
static float dxfToSingle(double number)
{
    // Halfway between FLT_MAX and the next power of two: from here on the
    // nearest single is an infinity (the tie goes to the even side, 2^128).
    const double overflow = (double)FLT_MAX + 0x1p103;
    if (number >= overflow)
        return HUGE_VALF;
    if (number <= -overflow)
        return -HUGE_VALF;
    return (float)number;
}

// The powers of ten that a double holds exactly.
static const double DXF_EXACT_TENS[] = {
    // clang-format off
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
    // clang-format on
};

// The usual coordinate -- white space, a sign, digits with a decimal point,
// no exponent -- read without strtod. Its digits make an integer below 2^53
// and it has at most 22 decimals, so both the digits and the power of ten are
// exact doubles and one division rounds the quotient correctly: the double is
// the one strtod gives. False for any other text, and in a locale whose
// decimal point is not ".", which are left to strtod.
static bool dxfQuickReal(const char *text, double *out)
{
    const char *radix = nl_langinfo(RADIXCHAR);
    if (radix[0] != '.' || radix[1] != '\0')
        return false;
    const char *p = dxfSkipAsciiSpace(text);
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        p++;
    uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    for (; *p >= '0' && *p <= '9'; p++, count++)
        digits = digits * 10 + (uint64_t)(*p - '0');
    if (*p == '.')
        for (p++; *p >= '0' && *p <= '9'; p++, count++, decimals++)
            digits = digits * 10 + (uint64_t)(*p - '0');
    // 19 digits cannot overflow; an exponent or a hexadecimal number goes to strtod.
    if (count == 0 || count > 19 || digits > (1ULL << 53) || decimals > 22)
        return false;
    if (*p == 'e' || *p == 'E' || *p == 'x' || *p == 'X')
        return false;
    const double number = (double)digits / DXF_EXACT_TENS[decimals];
    *out = negative ? -number : number;
    return true;
}

// Converts text as strtod does and rounds it to single precision; false when
// strtod reports a range error (the converted number is stored all the same).
static bool dxfToReal(const char *text, float *out)
{
    double number;
    if (dxfQuickReal(text, &number)) {
        *out = (float)number;
        return true;
    }
    errno = 0;
    number = strtod(text, NULL);
    bool inRange = errno != ERANGE;
    *out = dxfToSingle(number);
    return inRange;
}

// What a group code's value line holds.
DxfKind dxfGroupKind(int32_t code)
{
    if (code == 999)
        return DXF_COMMENT;
    if (code >= 0 && code <= 9)
        return DXF_STRING;
    if (code >= 60 && code <= 79)
        return DXF_INTEGER;
    if (code >= 10 && code <= 59)
        return DXF_REAL;
    if (code >= 210 && code <= 239)
        return DXF_REAL;
    return DXF_OTHER;
}

// Reads a group-code line and its value line into the pair.
DxfResult dxfReadPair(DxfPair *pair, FILE *stream)
{
    if (!dxfReadLine(stream))
        return DXF_END;
    if (!dxfToInteger(lineBuffer, &pair->code)) {
        // The code is past repair: drop its value line and keep the old pair.
        dxfReadLine(stream);
        return DXF_MALFORMED;
    }
    if (!dxfReadLine(stream))
        return DXF_END;
    pair->kind = dxfGroupKind(pair->code);
    switch (pair->kind) {
    case DXF_STRING:
        pair->value.string = dxfTrimLine();
        return strcmp(pair->value.string, "EOF") == 0 ? DXF_END : DXF_OK;
    case DXF_COMMENT:
        return DXF_OK;
    case DXF_INTEGER:
        return dxfToInteger(lineBuffer, &pair->value.integer) ? DXF_OK : DXF_MALFORMED;
    case DXF_REAL:
        return dxfToReal(lineBuffer, &pair->value.real) ? DXF_OK : DXF_MALFORMED;
    case DXF_OTHER:
        break;
    }
    return DXF_MALFORMED;
}
