#!/usr/bin/env python3
"""Draws the library's own raster images (PNG, no dependencies) into resources/library/images/."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "library", "images")


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, top row first."""
    raw = b"".join(b"\0" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def write_bmp24(path, width, height, pixels):
    """pixels: rows of (r, g, b) tuples, top row first; written bottom-up."""
    stride = (width * 3 + 3) & ~3
    body = b"".join(
        b"".join(struct.pack("3B", b, g, r) for (r, g, b) in row) + b"\0" * (stride - width * 3)
        for row in reversed(pixels))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(body), 0, 0, 14 + len(header)))
        f.write(header)
        f.write(body)


def explorer_toolbar_background():
    """15 x 15: a soft vertical gradient in a one-pixel frame with rounded corners; stretched by its 7-pixel
    corners, the middle row and column fill the bar."""
    size = 15
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            edge = min(x, y, size - 1 - x, size - 1 - y)
            corner = (x in (0, size - 1)) and (y in (0, size - 1))
            if corner:
                row.append((0, 0, 0, 0))
            elif edge == 0:
                row.append((160, 170, 185, 255))
            else:
                shade = 252 - (y * 14) // (size - 1)
                row.append((shade - 6, shade - 2, shade, 255))
        rows.append(row)
    write_png(os.path.join(OUT, "ExplorerToolbarBackground.png"), size, size, rows)


# --- Standard glyphs ------------------------------------------------------------------------------------------
# Each glyph is drawn on a 9 by 9 design grid (pixel (x, y) covers [x, x + 1] x [y, y + 1]) as a list of shapes
# that add or cut coverage in order; the grid is scaled to the cell size and sampled 4 x 4 per pixel.

GRID = 9.0


def poly(points, add=True):
    return ("poly", add, list(points))


def rect(x0, y0, x1, y1, add=True):
    return poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], add)


def ring(cx, cy, r_outer, r_inner=0.0, a_from=0.0, a_to=360.0, add=True):
    """Angles in degrees, clockwise from 3 o'clock (y grows downwards)."""
    return ("ring", add, (cx, cy, r_outer, r_inner, a_from, a_to))


def stroke(points, width, closed=False):
    """A polyline of the given width: one quadrilateral per segment and a disc at each inner joint."""
    shapes = []
    pts = list(points) + ([points[0]] if closed else [])
    half = width / 2.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / length * half, (x1 - x0) / length * half
        shapes.append(poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]))
    joints = pts[1:] if closed else pts[1:-1]
    shapes += [ring(x, y, half) for (x, y) in joints]
    return shapes


def rows(cx, top, widths):
    """A triangle built of pixel rows centred on cx, crisp at 9 pixels."""
    return [rect(cx - w / 2.0, top + i, cx + w / 2.0, top + i + 1) for i, w in enumerate(widths)]


def cols(left, cy, heights):
    return [rect(left + i, cy - h / 2.0, left + i + 1, cy + h / 2.0) for i, h in enumerate(heights)]


def transform(shapes, fn):
    out = []
    for kind, add, data in shapes:
        if kind == "poly":
            out.append((kind, add, [fn(x, y) for (x, y) in data]))
        else:
            cx, cy, r0, r1, a0, a1 = data
            # Only full discs and rings are turned; arcs are drawn in place.
            out.append((kind, add, (*fn(cx, cy), r0, r1, a0, a1)))
    return out


def mirror_x(shapes):
    return transform(shapes, lambda x, y: (GRID - x, y))


def rotate_cw(shapes):
    return transform(shapes, lambda x, y: (GRID - y, x))


def rotate_ccw(shapes):
    return transform(shapes, lambda x, y: (y, GRID - x))


def frame(x0, y0, x1, y1, top=1, side=1):
    return [rect(x0, y0, x1, y1), rect(x0 + side, y0 + top, x1 - side, y1 - side, add=False)]


def rounded_rect(x0, y0, x1, y1, r, add=True):
    pts = []
    for cx, cy, a in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        for k in range(7):
            t = math.radians(a + k * 15)
            pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return poly(pts, add)


def check_columns(thick):
    # The classic menu check: seven columns stepping down twice and up four times.
    tops = [3, 4, 5, 4, 3, 2, 1]
    return [rect(1 + i, t + (3 - thick), 2 + i, t + 3) for i, t in enumerate(tops)]


def pin_unpinned():
    return [rect(0.5, 4, 3, 5),                       # needle
            rect(3, 1.5, 4, 7.5),                     # washer
            *frame(4, 2.5, 8.5, 6.5),                 # body
            rect(4, 5, 8.5, 5.5 + 0.5)]               # shaded lower edge


def cross(inset, width):
    a, b = inset, GRID - inset
    return stroke([(a, a), (b, b)], width) + stroke([(b, a), (a, b)], width)


def thin_arrow_left():
    return stroke([(1.5, 4.5), (7.8, 4.5)], 1.0) + stroke([(4.2, 1.8), (1.5, 4.5), (4.2, 7.2)], 1.0)


def block_arrow_left():
    return [poly([(0.8, 4.5), (4.5, 0.8), (4.5, 8.2)]), rect(4.5, 3, 8.2, 6)]


def question_mark():
    return [ring(4.5, 3.1, 2.6, 1.3, 150, 400),
            poly([(5.2, 4.9), (6.3, 4.6), (5.2, 6.1), (4.0, 6.1), (4.0, 5.4)]),
            ring(4.6, 7.7, 0.8)]


def pencil():
    d = (math.sqrt(0.5), -math.sqrt(0.5))
    n = (math.sqrt(0.5), math.sqrt(0.5))
    tip = (1.0, 8.0)
    start = (tip[0] + 2.2 * d[0], tip[1] + 2.2 * d[1])
    end = (8.0, 1.0)
    half = 1.25

    def off(p, k):
        return (p[0] + n[0] * k, p[1] + n[1] * k)

    band0 = (end[0] - 1.6 * d[0], end[1] - 1.6 * d[1])
    band1 = (end[0] - 2.3 * d[0], end[1] - 2.3 * d[1])
    return [poly([tip, off(start, half), off(end, half), off(end, -half), off(start, -half)]),
            poly([off(band1, half), off(band0, half), off(band0, -half), off(band1, -half)], add=False)]


def house():
    return [poly([(0.5, 4.8), (4.5, 0.8), (8.5, 4.8)]), rect(1.8, 4.5, 7.2, 8.2), rect(3.8, 5.8, 5.2, 8.2, add=False)]


def restore(thick_top):
    # The back window shows only where the front one leaves it: its top band, the part of its left edge above the
    # front window, its right edge and the end of its bottom edge.
    t = 1 + thick_top
    back = [rect(3, 1, 8, t), rect(3, t, 4, 3), rect(7, t, 8, 6), rect(6, 5, 7, 6)]
    return back + frame(1, 3, 6, 8, top=thick_top)


def glyph_table():
    g = {}
    g[0] = rows(4.5, 3, [5, 3, 1])
    g[1] = cols(3, 4.5, [5, 3, 1])
    g[2] = check_columns(3)
    g[3] = [rect(1.5, 6, 7.5, 8)]
    g[4] = restore(2)
    g[5] = cross(1.5, 1.5)
    g[6] = frame(1, 1, 8, 8, top=2)
    g[7] = rows(4.5, 3, [1, 3, 5])
    g[8] = stroke([(2, 1.5), (4.5, 4), (7, 1.5)], 1.3) + stroke([(2, 5), (4.5, 7.5), (7, 5)], 1.3)
    g[9] = cols(3, 4.5, [1, 3, 5])
    g[10] = cross(2.5, 1.3)
    g[11] = rotate_ccw(g[8])
    g[12] = [ring(4.5, 4.5, 1.7)]
    g[13] = rows(4.5, 3, [7, 5, 3, 1])
    g[14] = cols(3, 4.5, [7, 5, 3, 1])
    g[15] = pin_unpinned()
    g[16] = rotate_ccw(pin_unpinned())
    g[17] = cols(2, 4.5, [1, 3, 5, 7])
    g[18] = [rect(1, 2, 2, 7)] + cols(3, 4.5, [1, 3, 5])
    g[19] = mirror_x(g[18])
    g[20] = cols(2, 4.5, [9, 7, 5, 3, 1])
    g[21] = cols(2, 4.5, [1, 3, 5, 7, 9])
    g[22] = stroke([(2.8, 1.2), (7.2, 4.5), (2.8, 7.8)], 1.0, closed=True)
    g[23] = mirror_x(g[22])
    g[24] = rows(4.5, 2, [1, 3, 5, 7])
    g[25] = cols(2, 4.5, [1, 3, 5]) + [rect(6, 2, 7, 7)]
    g[26] = mirror_x(g[25])
    g[27] = block_arrow_left()
    g[28] = mirror_x(g[27])
    g[29] = [rect(1, 1, 8, 2)] + rows(4.5, 3, [7, 5, 3, 1])
    g[30] = [rect(1, 1, 2, 8)] + cols(3, 4.5, [7, 5, 3, 1])
    g[31] = cols(0, 4.5, [1, 3, 5]) + cols(6, 4.5, [5, 3, 1])
    g[32] = rows(4.5, 1, [1, 3, 5]) + rows(4.5, 5, [5, 3, 1])
    g[33] = [rect(2, 2, 7, 3)] + rows(4.5, 4, [5, 3, 1])
    g[34] = cross(1.5, 2.4)
    g[35] = ([rect(7, 1, 8, 8), rect(1, 7, 8, 8)] + stroke([(1.5, 1.5), (4.8, 4.8)], 1.2) +
             [poly([(6.3, 6.3), (6.3, 2.6), (2.6, 6.3)])])
    g[37] = stroke([(1.5, 3), (4.5, 6), (7.5, 3)], 1.4)
    g[38] = thin_arrow_left()
    g[39] = mirror_x(g[38])
    g[40] = rotate_cw(g[38])
    g[43] = house()
    g[44] = question_mark()
    g[45] = pencil()
    g[46] = cross(1.5, 1.0)
    g[47] = [rounded_rect(1, 1, 8, 8, 2.2), rounded_rect(2, 2, 7, 7, 1.2, add=False)]
    g[48] = restore(1)
    g[49] = [rect(1, 4, 8, 5)]
    g[50] = check_columns(2)
    return g


def inside(shape, x, y):
    kind, _, data = shape
    if kind == "ring":
        cx, cy, r0, r1, a0, a1 = data
        d = math.hypot(x - cx, y - cy)
        if d > r0 or d < r1:
            return False
        if a1 - a0 >= 360:
            return True
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return any(a0 <= a + k * 360 <= a1 for k in (0, 1, 2))
    hit = False
    j = len(data) - 1
    for i in range(len(data)):
        (xi, yi), (xj, yj) = data[i], data[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def coverage(shapes, size, samples=4):
    """Per-pixel coverage in [0, 1] of a glyph drawn in a cell of size pixels."""
    k = GRID / size
    out = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * k
                    y = (py + (sy + 0.5) / samples) * k
                    on = False
                    for shape in shapes:
                        if inside(shape, x, y):
                            on = shape[1]
                    hits += on
            row.append(hits / float(samples * samples))
        out.append(row)
    return out


def std_images():
    """The standard glyphs: 8 by 8 cells, id = row * 8 + column; PNG sets black on transparent at 9, 11, 13 and
    18 pixels, and the 9-pixel set black on magenta as a 24-bit bitmap for low-colour displays."""
    table = glyph_table()
    for size in (9, 11, 13, 18):
        canvas = [[(0, 0, 0, 0)] * (8 * size) for _ in range(8 * size)]
        bitmap = [[(255, 0, 255)] * (8 * size) for _ in range(8 * size)]
        for gid, shapes in table.items():
            r, c = divmod(gid, 8)
            for y, line in enumerate(coverage(shapes, size)):
                for x, a in enumerate(line):
                    if a > 0:
                        canvas[r * size + y][c * size + x] = (0, 0, 0, int(round(a * 255)))
                    if a >= 0.5:
                        bitmap[r * size + y][c * size + x] = (0, 0, 0)
        write_png(os.path.join(OUT, "StdImages%d.png" % size), 8 * size, 8 * size, canvas)
        if size == 9:
            write_bmp24(os.path.join(OUT, "StdImages9.bmp"), 8 * size, 8 * size, bitmap)


# --- SVG documents -------------------------------------------------------------------------------------------
# The library's vector images. Every shape is filled black (recoloured by the code that draws it) unless it carries
# its own colours. A glyph of the design grid becomes one path filled with the non-zero rule: added shapes run
# clockwise and cut shapes counter-clockwise, so that a cut cancels the one shape under it.

def num(v):
    text = "%.3f" % v
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pt(x, y):
    return "%s %s" % (num(x), num(y))


def signed_area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2.0


def polar(cx, cy, r, a):
    t = math.radians(a)
    return cx + r * math.cos(t), cy + r * math.sin(t)


def shape_outlines(shape, arc_step=None):
    """The closed outlines of a shape, each a list of points, clockwise for added shapes. With arc_step, arcs are
    flattened into points that many degrees apart; without it they stay ("arc", r, large, sweep, end) steps."""
    kind, add, data = shape
    if kind == "poly":
        points = list(data)
        if (signed_area(points) > 0) != add:
            points.reverse()
        return [points]
    cx, cy, r0, r1, a0, a1 = data
    full = a1 - a0 >= 360

    def arc(r, b0, b1):
        if arc_step is not None:
            n = max(2, int(math.ceil(abs(b1 - b0) / arc_step)))
            return [polar(cx, cy, r, b0 + (b1 - b0) * k / n) for k in range(n + 1)]
        if full:
            mid = b0 + (b1 - b0) / 2.0
            sweep = 1 if b1 > b0 else 0
            return [polar(cx, cy, r, b0), ("arc", r, 0, sweep, polar(cx, cy, r, mid)),
                    ("arc", r, 0, sweep, polar(cx, cy, r, b1))]
        return [polar(cx, cy, r, b0), ("arc", r, 1 if abs(b1 - b0) > 180 else 0, 1 if b1 > b0 else 0,
                                        polar(cx, cy, r, b1))]

    outer = (a0, a1) if add else (a1, a0)
    if full:
        outlines = [arc(r0, *outer)]
        if r1 > 0:
            outlines.append(arc(r1, outer[1], outer[0]))
        return outlines
    inner = arc(r1, outer[1], outer[0]) if r1 > 0 else [(cx, cy)]
    return [arc(r0, *outer) + inner]


def outline_path(points):
    parts = []
    for i, p in enumerate(points):
        if p[0] == "arc":
            _, r, large, sweep, end = p
            parts.append("A%s %s 0 %d %d %s" % (num(r), num(r), large, sweep, pt(*end)))
        else:
            parts.append(("M" if i == 0 else "L") + pt(*p))
    return "".join(parts) + "Z"


def winding(points, x, y):
    n = 0
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        cross_z = (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0)
        if y0 <= y < y1 and cross_z > 0:
            n += 1
        elif y1 <= y < y0 and cross_z < 0:
            n -= 1
    return n


def check_nonzero(gid, shapes):
    """The non-zero path must cover what the shapes cover drawn in order; a glyph that cuts through two added
    shapes at once needs other shapes."""
    outlines = [o for s in shapes for o in shape_outlines(s, arc_step=2.0)]
    wrong = 0
    for iy in range(90):
        for ix in range(90):
            x, y = (ix + 0.37) / 10.0, (iy + 0.41) / 10.0
            drawn = False
            for shape in shapes:
                if inside(shape, x, y):
                    drawn = shape[1]
            if drawn != (sum(winding(o, x, y) for o in outlines) != 0):
                wrong += 1
    assert wrong <= 3, "glyph %d differs as a non-zero path in %d samples" % (gid, wrong)


def glyph_path(shapes):
    return "".join(outline_path(o) for s in shapes for o in shape_outlines(s))


def write_svg(name, width, height, body):
    with open(os.path.join(OUT, name), "w", newline="\n") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
                % (num(width), num(height), num(width), num(height)))
        f.write(body)
        f.write("</svg>\n")


def cell(x, y, width, height, content):
    """One image of a grid document: a nested svg at its place, in its own coordinates."""
    return ('<svg x="%s" y="%s" width="%s" height="%s" viewBox="0 0 %s %s">%s</svg>\n'
            % (num(x), num(y), num(width), num(height), num(width), num(height), content))


def std_images_svg():
    """The standard glyphs as one 72 x 72 canvas of 9 x 9 cells, id = row * 8 + column; cells without a glyph
    stay empty so that every glyph keeps its place."""
    table = glyph_table()
    body = ""
    for gid in range(64):
        r, c = divmod(gid, 8)
        shapes = table.get(gid, [])
        check_nonzero(gid, shapes)
        content = '<path fill="#000000" d="%s"/>' % glyph_path(shapes) if shapes else ""
        body += cell(c * 9, r * 9, 9, 9, content)
    write_svg("StdImages.svg", 72, 72, body)


def stroked(content, width):
    return ('<g fill="none" stroke="#000000" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round">%s</g>'
            % (num(width), content))


def link_icon(size):
    """Two chain links across the diagonal, drawn as outlines."""
    k = size / 16.0
    w = 1.5 if size <= 16 else 1.25
    links = ('<rect x="1.75" y="5.25" width="7.5" height="5.5" rx="2.75"/>'
             '<rect x="6.75" y="5.25" width="7.5" height="5.5" rx="2.75"/>')
    return ('<g transform="scale(%s) rotate(-45 8 8)">%s</g>\n' % (num(k), stroked(links, w)))


def pencil_icon(size):
    """A pencil pointing to the lower left: outlined body and tip, solid lead and cap."""
    k = size / 16.0
    w = 1.2 if size <= 16 else 1.0
    outline = stroked('<path d="M4.5 6H12.5V10H4.5L1 8Z"/><path d="M4.5 6V10"/>', w)
    solid = ('<path fill="#000000" d="M1 8L2.6 7.1V8.9Z"/>'
             '<path fill="#000000" d="M12.5 5.4H14.4C14.9 5.4 15.2 5.7 15.2 6.2V9.8C15.2 10.3 14.9 10.6 14.4 10.6H12.5Z"/>')
    return '<g transform="scale(%s) rotate(-45 8 8)">%s%s</g>\n' % (num(k), outline, solid)


def user_icon(size):
    """A head and shoulders."""
    k = size / 16.0
    return ('<g transform="scale(%s)" fill="#000000"><circle cx="8" cy="4.8" r="3.3"/>'
            '<path d="M1.5 15.5C1.5 11.3 4.3 9.2 8 9.2C11.7 9.2 14.5 11.3 14.5 15.5Z"/></g>\n' % num(k))


# The message images, 16 x 16 each: information outline, error, shield, success, warning, information, question,
# idea.
BLUE, RED, GREEN, AMBER, GOLD, WHITE, DARK = "#1E6FC8", "#D13438", "#2E8B47", "#F2B90C", "#F0B429", "#FFFFFF", "#202020"


def letter_i(colour):
    return ('<circle cx="8" cy="4.6" r="1.1" fill="%s"/><rect x="7.05" y="6.6" width="1.9" height="5.6" rx="0.5" '
            'fill="%s"/>' % (colour, colour))


def message_images():
    disc = '<circle cx="8" cy="8" r="7.5" fill="%s"/>'
    white_lines = '<g fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round">%s</g>'
    shield = "M8 0.8L14.2 3.1V7.8C14.2 11.4 11.6 14 8 15.4C4.4 14 1.8 11.4 1.8 7.8V3.1Z"
    images = [
        '<circle cx="8" cy="8" r="6.9" fill="none" stroke="%s" stroke-width="1.2"/>%s' % (BLUE, letter_i(BLUE)),
        disc % RED + white_lines % (WHITE, "1.8", '<path d="M5.2 5.2L10.8 10.8M10.8 5.2L5.2 10.8"/>'),
        ('<path fill="%s" d="M8 0.8V15.4C4.4 14 1.8 11.4 1.8 7.8V3.1Z"/>'
         '<path fill="%s" d="M8 0.8L14.2 3.1V7.8C14.2 11.4 11.6 14 8 15.4Z"/>'
         '<path fill="none" stroke="%s" stroke-width="0.8" d="%s"/>' % (BLUE, GOLD, "#3A4A66", shield)),
        disc % GREEN + white_lines % (WHITE, "1.8", '<path d="M4.4 8.3L7 10.8L11.7 5.6"/>'),
        ('<path fill="%s" d="M8 1C8.5 1 8.9 1.3 9.2 1.8L15.2 13C15.6 13.8 15.1 14.8 14.1 14.8H1.9C0.9 14.8 0.4 13.8 '
         '0.8 13L6.8 1.8C7.1 1.3 7.5 1 8 1Z"/><rect x="7.05" y="5" width="1.9" height="5.4" rx="0.6" fill="%s"/>'
         '<circle cx="8" cy="12.4" r="1.05" fill="%s"/>' % (AMBER, DARK, DARK)),
        disc % BLUE + letter_i(WHITE),
        disc % BLUE + white_lines % (WHITE, "1.7", '<path d="M5.6 6.1C5.6 4.6 6.6 3.7 8 3.7C9.4 3.7 10.4 4.6 10.4 '
                                                    '5.9C10.4 7.6 8 7.7 8 9.6"/>') +
        '<circle cx="8" cy="12.1" r="1.05" fill="%s"/>' % WHITE,
        ('<path fill="%s" d="M8 0.8C10.9 0.8 13 2.9 13 5.7C13 7.6 12 8.8 11 9.9C10.4 10.6 10.2 11 10.2 11.6H5.8'
         'C5.8 11 5.6 10.6 5 9.9C4 8.8 3 7.6 3 5.7C3 2.9 5.1 0.8 8 0.8Z"/>'
         '<path fill="none" stroke="#B07D00" stroke-width="0.8" d="M6.6 11.4V8.6L8 9.6L9.4 8.6V11.4"/>'
         '<rect x="5.8" y="12.2" width="4.4" height="1.3" rx="0.5" fill="#6E6E6E"/>'
         '<rect x="6.4" y="14" width="3.2" height="1.3" rx="0.6" fill="#6E6E6E"/>' % GOLD),
    ]
    write_svg("MessageImages.svg", 16 * len(images), 16,
              "".join(cell(16 * i, 0, 16, 16, content) for i, content in enumerate(images)))


def svg_icons():
    for name, fn in (("Link", link_icon), ("Pencil", pencil_icon), ("User", user_icon)):
        for size in (16, 32):
            write_svg("%s%d.svg" % (name, size), size, size, fn(size))


# --- Calculator keys ------------------------------------------------------------------------------------------
# A small stroked alphabet: capitals and digits stand on a baseline at y 8 and reach up to y 0, small letters up
# to y 3; descenders go down to about y 10.6. Each entry is (advance width, path data).

CALC_STROKE = 1.2


def calc_dot(x, y):
    """A round dot: a small ring whose stroke closes it."""
    r = 0.4
    return "M%s A%s %s 0 1 0 %s A%s %s 0 1 0 %s" % (pt(x - r, y), num(r), num(r), pt(x + r, y), num(r), num(r),
                                                  pt(x - r, y))


CALC_CHARS = {
    "0": (5, "M2.5 0C4.2 0 5 1.8 5 4C5 6.2 4.2 8 2.5 8C0.8 8 0 6.2 0 4C0 1.8 0.8 0 2.5 0Z"),
    "1": (4, "M0.6 1.6L2.8 0V8"),
    "2": (5, "M0.2 1.8C0.6 0.5 1.5 0 2.6 0C3.9 0 4.8 0.9 4.8 2.2C4.8 3.6 3.6 4.6 0 8H5"),
    "3": (5, "M0.3 0.8C0.9 0.3 1.6 0 2.5 0C3.9 0 4.7 0.8 4.7 2C4.7 3.2 3.8 3.9 2.2 3.9C4 3.9 5 4.8 5 6C5 7.3 3.9 8 "
             "2.5 8C1.5 8 0.7 7.7 0 7.1"),
    "4": (5, "M3.8 8V0L0 5.6H5"),
    "5": (5, "M4.6 0H1L0.6 3.6C1.1 3.2 1.8 3 2.5 3C3.9 3 5 3.9 5 5.5C5 7 3.9 8 2.4 8C1.5 8 0.7 7.7 0.1 7.1"),
    "6": (5, "M4.3 0.5C3.8 0.2 3.2 0 2.6 0C1 0 0 1.7 0 4.5V5.5M0 5.5A2.5 2.5 0 1 0 5 5.5A2.5 2.5 0 1 0 0 5.5"),
    "7": (5, "M0 0H5L1.8 8"),
    "8": (5, "M0.6 1.9A1.9 1.9 0 1 0 4.4 1.9A1.9 1.9 0 1 0 0.6 1.9M0.4 5.9A2.1 2.1 0 1 0 4.6 5.9A2.1 2.1 0 1 0 0.4 "
             "5.9"),
    "9": (5, "M0.7 7.5C1.2 7.8 1.8 8 2.4 8C4 8 5 6.3 5 3.5V2.5M0 2.5A2.5 2.5 0 1 0 5 2.5A2.5 2.5 0 1 0 0 2.5"),
    "C": (5.6, "M5 1.2C4.5 0.4 3.6 0 2.7 0C1.1 0 0 1.6 0 4C0 6.4 1.1 8 2.7 8C3.6 8 4.5 7.6 5 6.8"),
    "E": (4.5, "M4.5 0H0V8H4.5M0 4H3.8"),
    "L": (4.5, "M0 0V8H4.5"),
    "M": (6, "M0 8V0L3 5.5L6 0V8"),
    "R": (5, "M0 8V0H3C4.3 0 5 0.8 5 2.1C5 3.4 4.3 4.2 3 4.2H0M2.8 4.2L5 8"),
    "S": (5, "M4.7 1C4.2 0.3 3.4 0 2.5 0C1.2 0 0.3 0.7 0.3 1.9C0.3 4.4 5 3.4 5 6C5 7.3 4 8 2.5 8C1.5 8 0.6 7.6 0 6.9"),
    "T": (5, "M0 0H5M2.5 0V8"),
    "a": (4, "M0.4 3.5C0.9 3.2 1.4 3 2 3C3.3 3 4 3.6 4 4.8V8M4 5.3C3.3 5.2 2.6 5.2 2 5.3C0.8 5.4 0 5.9 0 6.7C0 7.5 "
             "0.6 8 1.5 8C2.6 8 3.5 7.3 4 6.5"),
    "g": (4.4, "M0 5.5A2.2 2.5 0 1 0 4.4 5.5A2.2 2.5 0 1 0 0 5.5M4.4 3V8.5C4.4 9.9 3.6 10.6 2.2 10.6C1.4 10.6 0.8 "
               "10.4 0.3 10"),
    "i": (1, "M0.5 3V8" + calc_dot(0.5, 1)),
    "n": (4, "M0 3V8M0 4.5C0.5 3.5 1.2 3 2.1 3C3.3 3 4 3.7 4 5V8"),
    "o": (4.4, "M0 5.5A2.2 2.5 0 1 0 4.4 5.5A2.2 2.5 0 1 0 0 5.5"),
    "p": (4.4, "M0 3V10.6M0 5.5A2.2 2.5 0 1 0 4.4 5.5A2.2 2.5 0 1 0 0 5.5"),
    "s": (3.8, "M3.6 3.6C3.2 3.2 2.6 3 1.9 3C1 3 0.3 3.4 0.3 4.2C0.3 5.8 3.8 5 3.8 6.7C3.8 7.6 3 8 1.9 8C1.1 8 0.4 "
               "7.7 0 7.3"),
    "x": (4, "M0 3L4 8M4 3L0 8"),
    "+": (6, "M0 4H6M3 1V7"),
    "-": (5, "M0 4H5"),
    "*": (5, "M0.4 1.9L4.6 6.1M4.6 1.9L0.4 6.1"),
    "/": (6, "M0 4H6" + calc_dot(3, 1.6) + calc_dot(3, 6.4)),
    "%": (6, "M5.4 0L0.6 8M0 1.6A1.2 1.3 0 1 0 2.4 1.6A1.2 1.3 0 1 0 0 1.6M3.6 6.4A1.2 1.3 0 1 0 6 6.4A1.2 1.3 0 1 "
             "0 3.6 6.4"),
    "=": (6, "M0 2.6H6M0 5.4H6"),
    "\u00b1": (6, "M0 3H6M3 0V6M0 8H6"),
    ".": (1.6, calc_dot(0.8, 7.3)),
    "\u2044": (3.4, "M3.4 0L0 8"),
    "\u221a": (5, "M0 5L1.3 4.4L2.8 8L4.8 -0.6H9.8"),
    "\u2190": (9, "M9 4H0.5M3.5 1L0.5 4L3.5 7"),
    "\u03c0": (5, "M0 3H5M1.5 3V8M3.7 3V7.3C3.7 7.8 4 8 4.6 8"),
}
# Raised characters: drawn smaller and lifted, as exponents.
CALC_RAISE_SCALE = 0.6

# The 36 keys: the digits 0 to 9, the keys of the commands 1 to 16, then the commands 50 to 59. "^" raises what
# follows it; the square root sign reaches over the next character.
CALC_KEYS = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
             "CE", "C", "MC", "MR", "M+", "+", "-", "*", "/", "\u00b1", ".", "\u221ax", "%", "=", "1\u2044x",
             "\u2190",
             "Sin", "Cos", "Tan", "x^2", "x^3", "Exp", "10^x", "Ln", "Log", "\u03c0"]
CALC_KEY_SIZE = (25, 20)


def calc_text(text):
    """The paths of one key text, centred in its cell, capitals from y 6 to y 14."""
    gap = 1.2
    items = []
    x = 0.0
    raised = False
    for ch in text:
        if ch == "^":
            raised = True
            continue
        advance, data = CALC_CHARS[ch]
        scale = CALC_RAISE_SCALE if raised else 1.0
        if ch == "\u221a":
            advance = 4.6
        items.append((x, scale, data))
        x += advance * scale + gap
    width = x - gap
    left = (CALC_KEY_SIZE[0] - width) / 2.0
    top = 6.0
    paths = ""
    for x, scale, data in items:
        if scale == 1.0:
            paths += '<path transform="translate(%s %s)" d="%s"/>' % (num(left + x), num(top), data)
        else:
            # An exponent stands on a line halfway up the capitals; its stroke is kept a little thinner.
            paths += ('<path transform="translate(%s %s) scale(%s)" stroke-width="%s" d="%s"/>'
                      % (num(left + x), num(top + 4.5 - 8 * scale), num(scale), num(CALC_STROKE * 0.85 / scale), data))
    return stroked(paths, CALC_STROKE)


def calculator_keys():
    cx, cy = CALC_KEY_SIZE
    body = "".join(cell(i * cx, 0, cx, cy, calc_text(text)) for i, text in enumerate(CALC_KEYS))
    write_svg("CalculatorKeys.svg", cx * len(CALC_KEYS), cy, body)


# --- Badges and drag cursors ----------------------------------------------------------------------------------

DIGITS = {  # 3 x 5 pixel digits, rows top to bottom
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"], "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"], "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"], "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"], "9": ["###", "#.#", "###", "..#", "###"],
}


def badges():
    """11 badges of 12 x 12 in a row: a black disc (recoloured by the visual manager), then the discs that
    carry 1 to 10 in white."""
    size = 12
    disc = coverage([ring(4.5, 4.5, 4.5)], size)
    canvas = [[(0, 0, 0, 0)] * (11 * size) for _ in range(size)]
    for index in range(11):
        text = str(index) if index else ""
        width = 4 * len(text) - 1
        left = (size - width) // 2
        for y in range(size):
            for x in range(size):
                a = disc[y][x]
                if a > 0:
                    canvas[y][index * size + x] = (0, 0, 0, int(round(a * 255)))
        for n, ch in enumerate(text):
            for dy, line in enumerate(DIGITS[ch]):
                for dx, c in enumerate(line):
                    if c == "#":
                        canvas[4 + dy - 1][index * size + left + 4 * n + dx] = (255, 255, 255, 255)
    write_png(os.path.join(OUT, "Badges.png"), 11 * size, size, canvas)


def icon_image(size, pixels):
    """The image of one 32-bit icon or cursor entry: its header, the colour rows and the AND mask, bottom-up."""
    xor = b"".join(struct.pack("4B", b, g, r, a) for row in reversed(pixels) for (r, g, b, a) in row)
    stride = ((size + 31) // 32) * 4
    mask = b""
    for row in reversed(pixels):
        line = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def write_cur(path, size, pixels, hotspot):
    """pixels: rows of (r, g, b, a), top row first; a 32-bit cursor with its AND mask."""
    image = icon_image(size, pixels)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 2, 1))
        f.write(struct.pack("<BBBBHHII", size, size, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16))
        f.write(image)


def drag_cursor(name, mark):
    """The arrow pointer with a small button under it; mark: None (move), "plus" (copy), "cross" (remove)."""
    size = 32
    arrow = [(0, 0), (0, 17), (4, 13), (7, 19.5), (9.5, 18.5), (6.5, 12), (12, 12)]
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def put(x, y, c):
        if 0 <= x < size and 0 <= y < size:
            pixels[y][x] = c

    shape = poly([(x + 0.5, y + 0.5) for (x, y) in arrow])
    for y in range(size):
        for x in range(size):
            if inside(shape, x + 0.5, y + 0.5):
                edge = any(not inside(shape, x + 0.5 + dx, y + 0.5 + dy)
                           for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)))
                put(x, y, (0, 0, 0, 255) if edge else (255, 255, 255, 255))
    x0, y0, x1, y1 = 13, 19, 27, 30
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            border = x in (x0, x1) or y in (y0, y1)
            put(x, y, (0, 0, 0, 255) if border else (255, 255, 255, 255))
    cx, cy = (x0 + x1) // 2, (y0 + y1) // 2
    if mark == "plus":
        for d in range(-3, 4):
            put(cx + d, cy, (0, 0, 0, 255))
            put(cx, cy + d, (0, 0, 0, 255))
    elif mark == "cross":
        for d in range(-3, 4):
            put(cx + d, cy + d, (200, 0, 0, 255))
            put(cx + d, cy - d, (200, 0, 0, 255))
            put(cx + d + 1, cy + d, (200, 0, 0, 255))
            put(cx + d + 1, cy - d, (200, 0, 0, 255))
    write_cur(os.path.join(OUT, name), size, pixels, (0, 0))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    explorer_toolbar_background()
    std_images()
    std_images_svg()
    svg_icons()
    message_images()
    calculator_keys()
    badges()
    drag_cursor("DragMove.cur", None)
    drag_cursor("DragCopy.cur", "plus")
    drag_cursor("DragDelete.cur", "cross")
