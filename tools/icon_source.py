#!/usr/bin/env python3
"""icon_source.py -- turns a game's PNG icon into a C++ array of 0xAARRGGBB pixels

    icon_source.py ICON.png OUT.cpp SYMBOL HEADER

writes OUT.cpp defining `const WindowIcon SYMBOL` (declared in HEADER), so the
window icon is part of the program and nothing is read at run time. Reads
8-bit, non-interlaced PNGs of every colour type with the standard library.
"""
import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}  # per colour type


def fail(message):
    sys.exit("icon_source.py: " + message)


def chunks(data):
    """Yields (type, body) for each chunk, checking its CRC."""
    pos = len(PNG_SIGNATURE)
    while pos + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if len(body) != length or zlib.crc32(kind + body) != crc:
            fail("damaged chunk %r" % kind)
        yield kind, body
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, width, height, bpp):
    """Undoes the per-row filters; returns the rows' bytes."""
    stride = width * bpp
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = prev[i]
            upleft = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + paeth(left, up, upleft)) & 0xFF
            elif kind != 0:
                fail("unknown row filter %d" % kind)
        rows.append(line)
        prev = line
    return rows


def decode(data):
    """Returns (width, height, [0xAARRGGBB, ...]) of a PNG file's bytes."""
    if not data.startswith(PNG_SIGNATURE):
        fail("not a PNG file")
    header, idat, palette, transparency = None, b"", [], b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            idat += body
    if header is None:
        fail("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace != 0:
        fail("only 8-bit, non-interlaced PNGs are read (depth %d, colour type %d, "
             "interlace %d)" % (depth, colour, interlace))
    bpp = CHANNELS[colour]
    pixels = []
    for row in unfilter(zlib.decompress(idat), width, height, bpp):
        for x in range(width):
            p = row[x * bpp:(x + 1) * bpp]
            if colour == 0:
                r = g = b = p[0]
                a = 0 if transparency[:2] == bytes((0, p[0])) else 255
            elif colour == 2:
                r, g, b = p
                a = 0 if transparency == bytes((0, r, 0, g, 0, b)) else 255
            elif colour == 3:
                r, g, b = palette[p[0]]
                a = transparency[p[0]] if p[0] < len(transparency) else 255
            elif colour == 4:
                r = g = b = p[0]
                a = p[1]
            else:
                r, g, b, a = p
            pixels.append(a << 24 | r << 16 | g << 8 | b)
    return width, height, pixels


def main():
    if len(sys.argv) != 5:
        fail("usage: icon_source.py ICON.png OUT.cpp SYMBOL HEADER")
    source, target, symbol, header = sys.argv[1:]
    with open(source, "rb") as f:
        width, height, pixels = decode(f.read())
    lines = ["// %s -- generated from %s; do not edit" % (target.rsplit("/", 1)[-1],
                                                      source.rsplit("/", 1)[-1]),
             '#include "%s"' % header, "",
             "static const uint32_t %sPixels[%d] = {" % (symbol, len(pixels))]
    for i in range(0, len(pixels), 6):
        lines.append("    " + " ".join("0x%08X," % p for p in pixels[i:i + 6]))
    lines += ["};", "",
              "const WindowIcon %s = {%d, %d, %sPixels};" % (symbol, width, height, symbol), ""]
    with open(target, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
