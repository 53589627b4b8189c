#!/usr/bin/env python3
"""icon_source.py -- turns a game's PNG icon into a C++ array of 0xAARRGGBB pixels, or into web app icons

    icon_source.py ICON.png OUT.cpp SYMBOL HEADER
    icon_source.py --png ICON.png OUT.png SIZE [BACKGROUND]

The first writes OUT.cpp defining `const WindowIcon SYMBOL` (declared in
HEADER), so the window icon is part of the program and nothing is read at run
time. The second writes the icon scaled to SIZE x SIZE pixels; with a
BACKGROUND colour (#rrggbb) it writes a maskable icon instead: the picture
scaled to the middle 80 %, inside the circle any launcher's mask leaves, on
that colour out to the edges, with no transparency. Reads 8-bit,
non-interlaced PNGs of every colour type and writes 8-bit PNGs, all with the
standard library.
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


def tent_weights(source, target):
    """For each of `target` samples over `source` ones, [(index, weight)]: a
    tent filter as wide as a source pixel when enlarging and as a target pixel
    when shrinking, so that shrinking averages every source pixel it covers."""
    scale = target / source
    support = max(1.0, 1.0 / scale)
    weights = []
    for t in range(target):
        centre = (t + 0.5) / scale - 0.5
        first, last = int(centre - support) - 1, int(centre + support) + 1
        taps = [(s, 1.0 - abs(s - centre) / support) for s in range(first, last + 1)]
        taps = [(min(max(s, 0), source - 1), w) for s, w in taps if w > 0]
        total = sum(w for _, w in taps)
        weights.append([(s, w / total) for s, w in taps])
    return weights


def resize(width, height, pixels, size):
    """Scales 0xAARRGGBB pixels to size x size, in premultiplied alpha so that
    the transparent ground leaves no dark fringe; returns [(r, g, b, a)]
    premultiplied, as floats in 0-255."""
    premultiplied = []
    for p in pixels:
        a = p >> 24
        premultiplied.append(((p >> 16 & 0xFF) * a / 255.0, (p >> 8 & 0xFF) * a / 255.0,
                              (p & 0xFF) * a / 255.0, float(a)))
    across = tent_weights(width, size)
    rows = []
    for y in range(height):
        row = premultiplied[y * width:(y + 1) * width]
        rows.append([tuple(sum(row[s][c] * w for s, w in taps) for c in range(4))
                     for taps in across])
    result = []
    for taps in tent_weights(height, size):
        for x in range(size):
            result.append(tuple(sum(rows[s][x][c] * w for s, w in taps) for c in range(4)))
    return result


def web_icon(width, height, pixels, size, background):
    """The icon at size x size as rows of bytes: RGBA, or, over a background
    (r, g, b), an opaque maskable RGB icon with the picture in the middle 80 %."""
    if background is None:
        scaled = resize(width, height, pixels, size)
        rows = []
        for y in range(size):
            line = bytearray()
            for r, g, b, a in scaled[y * size:(y + 1) * size]:
                if a > 0:
                    line += bytes((round(min(255.0, r * 255.0 / a)), round(min(255.0, g * 255.0 / a)),
                                   round(min(255.0, b * 255.0 / a)), round(a)))
                else:
                    line += bytes(4)
            rows.append(line)
        return rows, 6
    inner = round(size * 0.8)
    margin = (size - inner) // 2
    scaled = resize(width, height, pixels, inner)
    rows = []
    for y in range(size):
        line = bytearray()
        for x in range(size):
            r, g, b = background
            if margin <= x < margin + inner and margin <= y < margin + inner:
                pr, pg, pb, pa = scaled[(y - margin) * inner + x - margin]
                keep = 1.0 - pa / 255.0  # premultiplied: the picture over the ground
                r, g, b = pr + r * keep, pg + g * keep, pb + b * keep
            line += bytes((round(min(255.0, r)), round(min(255.0, g)), round(min(255.0, b))))
        rows.append(line)
    return rows, 2


def filtered(line, previous, bpp):
    """The row's filter byte and bytes: of None, Sub, Up, Average and Paeth,
    the one with the smallest sum of absolute differences."""
    best = None
    for kind in range(5):
        out = bytearray((kind,))
        for i, value in enumerate(line):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            upleft = previous[i - bpp] if i >= bpp else 0
            predicted = (0, left, up, (left + up) // 2, paeth(left, up, upleft))[kind]
            out.append((value - predicted) & 0xFF)
        cost = sum(v if v < 128 else 256 - v for v in out[1:])
        if best is None or cost < best[0]:
            best = (cost, out)
    return best[1]


def encode(rows, colour):
    """An 8-bit, non-interlaced PNG of rows of bytes, RGB (colour type 2) or RGBA (6)."""
    bpp = CHANNELS[colour]
    width, height = len(rows[0]) // bpp, len(rows)
    raw, previous = bytearray(), bytearray(len(rows[0]))
    for line in rows:
        raw += filtered(line, previous, bpp)
        previous = line

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body)))
    return (PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write_web_icon(arguments):
    if len(arguments) not in (3, 4):
        fail("usage: icon_source.py --png ICON.png OUT.png SIZE [BACKGROUND]")
    source, target, size = arguments[0], arguments[1], arguments[2]
    if not size.isdigit() or not 16 <= int(size) <= 1024:
        fail("the size must be a number of pixels from 16 to 1024, not %r" % size)
    background = None
    if len(arguments) == 4:
        colour = arguments[3]
        if len(colour) != 7 or colour[0] != "#":
            fail("the background must be a colour written #rrggbb, not %r" % colour)
        try:
            background = tuple(bytes.fromhex(colour[1:]))
        except ValueError:
            fail("the background must be a colour written #rrggbb, not %r" % colour)
    with open(source, "rb") as f:
        width, height, pixels = decode(f.read())
    rows, colour = web_icon(width, height, pixels, int(size), background)
    with open(target, "wb") as f:
        f.write(encode(rows, colour))


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--png":
        write_web_icon(sys.argv[2:])
        return
    if len(sys.argv) != 5:
        fail("usage: icon_source.py ICON.png OUT.cpp SYMBOL HEADER\n"
             "       icon_source.py --png ICON.png OUT.png SIZE [BACKGROUND]")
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
