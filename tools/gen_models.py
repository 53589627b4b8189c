#!/usr/bin/env python3
# gen_models.py -- writes the 20 lettering, caption, digit and decimal-point models of dxf/
#
# Every model is bold arcade lettering in its own x-y plane, facing +z, built
# from convex four-cornered 3DFACE entities (a triangle repeats a corner).
# The glyphs are drawn with thick strokes on a small grid: cap height 10 font
# units, stroke weight 2, mitred joints and chamfered corners.  Each caption
# is laid out in its own frame so that it sits well where the scenes place it
# (see CAPTIONS); the scenes alone say where that is, and tools/model_shots
# shows every screen as the games draw it.
#
#   tools/gen_models.py [output folder]      (default: dxf/ beside tools/)
#
# The output is byte for byte the same on every run.

import math
import os
import sys

CAP = 10.0     # cap height of a glyph, font units
WEIGHT = 2.0   # stroke weight, font units
SPACING = 1.6  # gap between the ink boxes of neighbouring glyphs
SPACE = 4.0    # width of a space
K = 1.5        # chamfer of the rounded corners, on the stroke centre line

# Stroke centre lines run from 1 to 9 vertically (x0..x1 across), so that the
# outer edges of a glyph fill 0..10 exactly.
Y0, YM, Y1 = 1.0, 5.0, 9.0


def stroke(points, caps="ss", closed=False):
    """A polyline of centre-line points; caps: s square, b butt, v cut flat
    along a vertical line half a weight beyond the end point."""
    return ("stroke", [tuple(map(float, p)) for p in points], caps, closed)


def poly(points):
    """A convex outline given directly, counter-clockwise, in outer units."""
    return ("poly", [tuple(map(float, p)) for p in points])


def slanted(top_left, bottom_left, thickness_x):
    """A parallelogram with horizontal top and bottom edges: a diagonal stroke
    whose ends lie flush with the glyph's top and bottom lines."""
    (tx, ty), (bx, by) = top_left, bottom_left
    t = thickness_x
    return poly([(bx, by), (bx + t, by), (tx + t, ty), (tx, ty)])


def diagonal_width(dx, dy):
    """Horizontal width of a diagonal band that is WEIGHT thick across."""
    # Solve t * dy / hypot(dx0 - t, dy) = WEIGHT for the run dx = dx0 - t.
    lo, hi = 0.0, dx
    for _ in range(60):
        t = (lo + hi) / 2
        if t * dy / math.hypot(dx - t, dy) < WEIGHT:
            lo = t
        else:
            hi = t
    return round((lo + hi) / 2, 4)


def glyph_v(width, apex_y, pointing_down):
    """The V of an M (pointing down, from the top corners) or of a W (pointing
    up, from the bottom corners): two quads meeting on the centre line."""
    xm = width / 2
    rise = (CAP - apex_y) if pointing_down else apex_y
    t = diagonal_width_v(xm, rise)
    notch = t * rise / xm  # from the apex to where the inner edges meet
    if pointing_down:
        left = [(0, CAP), (xm, apex_y), (xm, apex_y + notch), (t, CAP)]
        right = [(width, CAP), (width - t, CAP), (xm, apex_y + notch), (xm, apex_y)]
    else:
        left = [(0, 0), (t, 0), (xm, apex_y - notch), (xm, apex_y)]
        right = [(width, 0), (xm, apex_y), (xm, apex_y - notch), (width - t, 0)]
    return [poly(left), poly(right)]


def diagonal_width_v(run, rise):
    """Horizontal width t of an arm from a corner to the centre line whose
    edges are parallel and WEIGHT apart."""
    return round(WEIGHT * math.hypot(run, rise) / rise, 4)


def glyph_table():
    """The glyph table: character -> (ink width, elements)."""
    x0, x1 = 1.0, 6.0          # centre-line columns of a 7-wide glyph
    g = {}
    g["P"] = (7, [stroke([(x0, Y0), (x0, Y1), (x1 - K, Y1), (x1, Y1 - K),
                          (x1, 4.5 + K), (x1 - K, 4.5), (x0, 4.5)], "sb")])
    g["R"] = (7, g["P"][1] + [slanted((2.6, 4.5), (7 - 2.25, 0), 2.25)])
    g["U"] = (7, [stroke([(x0, Y1), (x0, Y0 + K), (x0 + K, Y0), (x1 - K, Y0),
                          (x1, Y0 + K), (x1, Y1)])])
    g["D"] = (7, [stroke([(x0, Y0), (x0, Y1), (x1 - K, Y1), (x1, Y1 - K),
                          (x1, Y0 + K), (x1 - K, Y0)], closed=True)])
    g["O"] = (7, [stroke([(x0 + K, Y0), (x1 - K, Y0), (x1, Y0 + K), (x1, Y1 - K),
                          (x1 - K, Y1), (x0 + K, Y1), (x0, Y1 - K), (x0, Y0 + K)],
                         closed=True)])
    g["C"] = (7, [stroke([(x1, Y1), (x0 + K, Y1), (x0, Y1 - K), (x0, Y0 + K),
                          (x0 + K, Y0), (x1, Y0)])])
    g["G"] = (7, [stroke([(x1, Y1), (x0 + K, Y1), (x0, Y1 - K), (x0, Y0 + K),
                          (x0 + K, Y0), (x1 - K, Y0), (x1, Y0 + K), (x1, 4.5),
                          (3.5, 4.5)])])
    g["S"] = (7, [stroke([(x1, Y1), (x0 + K, Y1), (x0, Y1 - K), (x0, YM + K),
                          (x0 + K, YM), (x1 - K, YM), (x1, YM - K), (x1, Y0 + K),
                          (x1 - K, Y0), (x0, Y0)])])
    g["E"] = (7, [stroke([(x1, Y1), (x0, Y1), (x0, Y0), (x1, Y0)]),
                  stroke([(x0, YM), (x1 - 1, YM)], "bs")])
    g["F"] = (7, [stroke([(x1, Y1), (x0, Y1), (x0, Y0)]),
                  stroke([(x0, YM), (x1 - 1, YM)], "bs")])
    g["L"] = (7, [stroke([(x0, Y1), (x0, Y0), (x1, Y0)])])
    g["T"] = (7, [stroke([(x0, Y1), (x1, Y1)]), stroke([(3.5, Y1), (3.5, Y0)], "bs")])
    g["H"] = (7, [stroke([(x0, Y0), (x0, Y1)]), stroke([(x1, Y0), (x1, Y1)]),
                  stroke([(x0, YM), (x1, YM)], "bb")])
    g["I"] = (6, [stroke([(1, Y1), (5, Y1)]), stroke([(1, Y0), (5, Y0)]),
                  stroke([(3, Y1), (3, Y0)], "bb")])
    g["A"] = (7, [stroke([(x0, Y0), (x0, Y1 - K), (x0 + K, Y1), (x1 - K, Y1),
                          (x1, Y1 - K), (x1, Y0)]),
                  stroke([(x0, 4.5), (x1, 4.5)], "bb")])
    n = diagonal_width(7, CAP)
    g["N"] = (7, [stroke([(x0, Y0), (x0, Y1)]), stroke([(x1, Y0), (x1, Y1)]),
                  slanted((0, CAP), (7 - n, 0), n)])
    g["M"] = (9, [stroke([(1, Y0), (1, Y1)]), stroke([(8, Y0), (8, Y1)])]
              + glyph_v(9, 3.0, True))
    g["W"] = (9, [stroke([(1, Y0), (1, Y1)]), stroke([(8, Y0), (8, Y1)])]
              + glyph_v(9, 7.0, False))
    # Digits: the same weight and corners as the letters.
    g["0"] = g["O"]
    g["1"] = (4, [stroke([(3, Y1), (3, Y0)], "ss"),
                  stroke([(1, 7.0), (3, Y1)], "vb")])
    g["2"] = (7, [stroke([(x0, Y1), (x1 - K, Y1), (x1, Y1 - K), (x1, YM + K),
                          (x1 - K, YM), (x0 + K, YM), (x0, YM - K), (x0, Y0),
                          (x1, Y0)])])
    g["3"] = (7, [stroke([(x0, Y1), (x1 - K, Y1), (x1, Y1 - K), (x1, Y0 + K),
                          (x1 - K, Y0), (x0, Y0)]),
                  stroke([(2.5, YM), (x1, YM)], "sb")])
    g["4"] = (7, [stroke([(x0, Y1), (x0, 3.5), (x1, 3.5)]),
                  stroke([(4.5, Y1), (4.5, Y0)])])
    g["5"] = (7, [stroke([(x1, Y1), (x0, Y1), (x0, YM), (x1 - K, YM), (x1, YM - K),
                          (x1, Y0 + K), (x1 - K, Y0), (x0, Y0)])])
    g["6"] = (7, [stroke([(x1, Y1), (x0 + K, Y1), (x0, Y1 - K), (x0, Y0 + K),
                          (x0 + K, Y0), (x1 - K, Y0), (x1, Y0 + K), (x1, YM - K),
                          (x1 - K, YM), (x0, YM)], "sb")])
    g["7"] = (7, [stroke([(x0, Y1), (x1, Y1), (x1, 6.5), (3.5, 3.0), (3.5, Y0)])])
    g["8"] = (7, [stroke([(x0 + K, Y1), (x1 - K, Y1), (x1, Y1 - K), (x1, YM + K),
                          (x1 - K, YM), (x1, YM - K), (x1, Y0 + K), (x1 - K, Y0),
                          (x0 + K, Y0), (x0, Y0 + K), (x0, YM - K), (x0 + K, YM),
                          (x0, YM + K), (x0, Y1 - K)], closed=True),
                  stroke([(x0 + K, YM), (x1 - K, YM)], "bb")])
    g["9"] = (7, [stroke([(x0, Y0), (x1 - K, Y0), (x1, Y0 + K), (x1, Y1 - K),
                          (x1 - K, Y1), (x0 + K, Y1), (x0, Y1 - K), (x0, YM + K),
                          (x0 + K, YM), (x1, YM)], "sb")])
    return g


GLYPHS = glyph_table()


# ---------------------------------------------------------------- geometry

def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def mul(a, s):
    return (a[0] * s, a[1] * s)


def unit(a):
    length = math.hypot(a[0], a[1])
    return (a[0] / length, a[1] / length)


def cross(a, b):
    return a[0] * b[1] - a[1] * b[0]


def line_cut(origin, direction, cut_point, cut_direction):
    """Where the line origin + t*direction meets the line through cut_point
    along cut_direction."""
    denom = cross(direction, cut_direction)
    t = cross(sub(cut_point, origin), cut_direction) / denom
    return add(origin, mul(direction, t))


def end_cut(point, outward, style):
    """The cut line (a point on it and its direction) that ends a stroke."""
    h = WEIGHT / 2
    if style == "s":
        return add(point, mul(outward, h)), (-outward[1], outward[0])
    if style == "b":
        return point, (-outward[1], outward[0])
    if style == "v":
        return (point[0] + math.copysign(h, outward[0]), point[1]), (0.0, 1.0)
    raise ValueError("unknown cap " + style)


def stroke_quads(points, caps, closed):
    """One quad per segment of a thick polyline, with mitred joints that the
    neighbouring quads share corner for corner."""
    h = WEIGHT / 2
    count = len(points)
    segments = count if closed else count - 1
    dirs = [unit(sub(points[(i + 1) % count], points[i])) for i in range(segments)]
    normals = [(-d[1], d[0]) for d in dirs]
    # Left and right corner at every joint.
    corners = []
    for j in range(count + (1 if closed else 0)):
        p = points[j % count]
        prev_seg = (j - 1) % segments if closed or j > 0 else None
        next_seg = j % segments if closed or j < segments else None
        if prev_seg is not None and next_seg is not None:
            n0, n1 = normals[prev_seg], normals[next_seg]
            miter = mul(add(n0, n1), h / (1 + n0[0] * n1[0] + n0[1] * n1[1]))
            corners.append((add(p, miter), sub(p, miter)))
            continue
        seg = next_seg if prev_seg is None else prev_seg
        d, n = dirs[seg], normals[seg]
        outward = mul(d, -1) if prev_seg is None else d
        style = caps[0] if prev_seg is None else caps[1]
        cut_point, cut_dir = end_cut(p, outward, style)
        left = line_cut(add(p, mul(n, h)), d, cut_point, cut_dir)
        right = line_cut(sub(p, mul(n, h)), d, cut_point, cut_dir)
        corners.append((left, right))
    quads = []
    for i in range(segments):
        (l0, r0), (l1, r1) = corners[i], corners[i + 1]
        quads.append([r0, r1, l1, l0])
    return quads


def element_quads(element):
    if element[0] == "stroke":
        return stroke_quads(element[1], element[2], element[3])
    outline = element[1]
    # A convex outline of more than four corners becomes a fan of quads.
    if len(outline) <= 4:
        return [outline]
    quads = []
    for i in range(1, len(outline) - 1, 2):
        quads.append([outline[0], outline[i], outline[i + 1],
                      outline[min(i + 2, len(outline) - 1)]])
    return quads


def check_convex(quad, what):
    """Every face must be convex and counter-clockwise seen from +z."""
    turns = []
    for i in range(4):
        a, b, c = quad[i], quad[(i + 1) % 4], quad[(i + 2) % 4]
        turns.append(cross(sub(b, a), sub(c, b)))
    if min(turns) < -1e-9:
        raise SystemExit("%s: a face is not convex and counter-clockwise: %r" % (what, quad))


def text_quads(text):
    """Quads of a line of text in font units, ink starting at x = 0."""
    quads = []
    x = 0.0
    for i, ch in enumerate(text):
        if i:
            x += SPACING
        if ch == " ":
            x += SPACE
            continue
        width, elements = GLYPHS[ch]
        for element in elements:
            for q in element_quads(element):
                quads.append([(px + x, py) for px, py in q])
        x += width
    return quads


def extent(quads):
    xs = [p[0] for q in quads for p in q]
    ys = [p[1] for q in quads for p in q]
    return min(xs), max(xs), min(ys), max(ys)


def place(quads, height, centre_x, bottom_y):
    """Scales font units so that the cap height becomes height, and moves the
    ink so that it is centred on centre_x with its bottom on bottom_y."""
    s = height / CAP
    x_lo, x_hi, _, _ = extent(quads)
    dx = centre_x - (x_lo + x_hi) / 2 * s
    return [[(px * s + dx, py * s + bottom_y) for px, py in q] for q in quads]


# ---------------------------------------------------------------- the models

# The scenes place each caption in front of the eye. Each entry gives the
# model's text, its cap height and where its ink sits in the model's own
# frame, chosen so that on screen:
#   - every caption is centred across the window, but the TIME label, which
#     stands at the top left on the baseline of the running time after it;
#   - the title stands in the upper third, PUDWIG over its subtitle, both
#     above the figure that stands in the middle of the puzzle's view;
#   - START, FINISH, CLEAR and STAGE fill one band;
#   - the prompt lies low, on the sprint's track rather than across its far
#     edge, clear of the result time and of the puzzle figure's feet.
# tools/model_shots draws every screen as the games do, to check a change.
CAPTIONS = [
    # file, text, cap height, ink centre x, ink bottom y
    ("pudwig.dxf", "PUDWIG", 1.1, -0.1, 0.3),
    ("100m.dxf", "100M", 0.6, 1.6, 0.96),
    ("1line.dxf", "1LINE", 0.6, 0.5, 0.96),
    ("start.dxf", "START", 1.0, 0.5, -0.4),
    ("finish.dxf", "FINISH", 1.0, 0.5, -0.4),
    ("clear.dxf", "CLEAR", 1.0, -0.1, -0.4),
    ("stage.dxf", "STAGE", 1.0, 0.0, -0.1),
    # its ink bottom is the baseline of the running time's digits after it
    ("time.dxf", "TIME", 1.44, 0.08, -2.28),
    ("pushenter.dxf", "PUSH ENTER", 0.55, 0.15, -0.65),
]

DIGIT_HEIGHT = 1.2     # digits span y -0.6..0.6 about their origin, centred on x
PERIOD_SIZE = 0.24     # the decimal point: a square on the digits' baseline


def models():
    """file name -> (description, quads) for all 20 models."""
    out = {}
    for name, text, height, cx, by in CAPTIONS:
        out[name] = (text, place(text_quads(text), height, cx, by))
    for d in range(10):
        out["number%d.dxf" % d] = (str(d), place(text_quads(str(d)), DIGIT_HEIGHT,
                                                 0.0, -DIGIT_HEIGHT / 2))
    h = PERIOD_SIZE / 2
    out["period.dxf"] = (".", [[(-h, 0.0), (h, 0.0), (h, PERIOD_SIZE), (-h, PERIOD_SIZE)]])
    return out


def number(v):
    text = "%.4f" % v
    return "0.0000" if text == "-0.0000" else text


def dxf_text(description, quads):
    """An ASCII DXF drawing: one ENTITIES section of 3DFACE entities."""
    lines = ["999", "PUDWIG model: " + description,
             "  0", "SECTION", "  2", "ENTITIES"]
    for q in quads:
        lines += ["  0", "3DFACE", "  8", "0"]
        for corner in range(4):
            x, y = q[corner]
            lines += [" 1%d" % corner, number(x), " 2%d" % corner, number(y),
                      " 3%d" % corner, number(0.0)]
    lines += ["  0", "ENDSEC", "  0", "EOF"]
    return "\n".join(lines) + "\n"


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    folder = argv[1] if len(argv) > 1 else os.path.join(here, "..", "dxf")
    os.makedirs(folder, exist_ok=True)
    for name, (description, quads) in sorted(models().items()):
        for q in quads:
            check_convex(q, name)
        with open(os.path.join(folder, name), "w", newline="\n") as f:
            f.write(dxf_text(description, quads))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
