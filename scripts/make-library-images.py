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
    return ([*frame(3, 1, 8, 6, top=thick_top), rect(1, 3, 6, 8, add=False)] + frame(1, 3, 6, 8, top=thick_top))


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
    badges()
    drag_cursor("DragMove.cur", None)
    drag_cursor("DragCopy.cur", "plus")
    drag_cursor("DragDelete.cur", "cross")
