#!/usr/bin/env python3
"""Draws Stripwell's raster images and its toolbar's SVG image grid (no dependencies) into app/res/.

Every picture is a list of layers (colour, shape) in design units, painted in order; the shapes and the PNG
writer are those of make-library-images.py. The toolbar bitmap samples each pixel once at its centre, so its
16-colour glyphs stay crisp; icons and city cards are sampled 4 x 4 per pixel for smooth edges."""
import importlib.util
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "app", "res")

_spec = importlib.util.spec_from_file_location("library_images", os.path.join(HERE, "make-library-images.py"))
lib = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(lib)
poly, rect, ring, stroke, rounded_rect, inside = lib.poly, lib.rect, lib.ring, lib.stroke, lib.rounded_rect, lib.inside

# The 16 colours of the toolbar bitmap. Silver is the bitmap's background: the toolbar maps it to the button face
# and draws it transparent, so no glyph uses it.
PALETTE = [
    ("black", (0, 0, 0)), ("maroon", (128, 0, 0)), ("green", (0, 128, 0)), ("olive", (128, 128, 0)),
    ("navy", (0, 0, 128)), ("purple", (128, 0, 128)), ("teal", (0, 128, 128)), ("silver", (192, 192, 192)),
    ("gray", (128, 128, 128)), ("red", (255, 0, 0)), ("lime", (0, 255, 0)), ("yellow", (255, 255, 0)),
    ("blue", (0, 0, 255)), ("fuchsia", (255, 0, 255)), ("aqua", (0, 255, 255)), ("white", (255, 255, 255)),
]
RGB = dict(PALETTE)


# --- Painting ---------------------------------------------------------------------------------------------------

def bounds(shape):
    kind, _, data = shape
    if kind == "ring":
        cx, cy, r = data[0], data[1], data[2]
        return cx - r, cy - r, cx + r, cy + r
    xs, ys = [p[0] for p in data], [p[1] for p in data]
    return min(xs), min(ys), max(xs), max(ys)


def paint(layers, width, height, scale, samples, background):
    """Rows of RGBA pixels; scale is pixels per design unit, background an RGBA colour."""
    boxed = [(colour, shape, bounds(shape)) for colour, shape in layers]
    rows_out = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / scale
                    y = (py + (sy + 0.5) / samples) / scale
                    colour = background
                    for c, shape, (x0, y0, x1, y1) in boxed:
                        if x0 <= x <= x1 and y0 <= y <= y1 and inside(shape, x, y):
                            colour = c if shape[1] else background
                    a = colour[3] / 255.0
                    for i in range(3):
                        acc[i] += colour[i] * a
                    acc[3] += a
            n = float(samples * samples)
            alpha = acc[3] / n
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(alpha * 255)),))
        rows_out.append(row)
    return rows_out


def solid(name_or_rgb, alpha=255):
    rgb = RGB[name_or_rgb] if isinstance(name_or_rgb, str) else name_or_rgb
    return rgb + (alpha,)


def layer(colour, shapes):
    shapes = shapes if isinstance(shapes, list) else [shapes]
    colour = solid(colour) if isinstance(colour, str) else colour
    return [(colour, s) for s in shapes]


# --- Toolbar glyphs (16 x 16, one per button of the "Standard" toolbar, in button order) ------------------------

def box(x0, y0, x1, y1, fill, border="black"):
    return layer(border, rect(x0, y0, x1, y1)) + layer(fill, rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1))


def down_arrow(cx, top, colour):
    return layer(colour, poly([(cx - 2.5, top), (cx + 2.5, top), (cx, top + 2.5)]))


def drop_button(fill_colour="navy", arrow="white"):
    """The drop-down part of a combo box glyph drawn by box(0, 4, 16, 12)."""
    return layer(fill_colour, rect(11, 5, 15, 11)) + down_arrow(13, 7, arrow)


def text_cursor(x):
    return layer("navy", [rect(x, 5, x + 1, 11), rect(x - 1, 5, x + 2, 6), rect(x - 1, 10, x + 2, 11)])


def calendar_page(x0, y0, x1, y1):
    dots = [rect(x, y, x + 1, y + 1) for x in range(x0 + 2, x1 - 1, 3) for y in range(y0 + 6, y1 - 1, 2)]
    return (box(x0, y0, x1, y1, "white") + layer("red", rect(x0 + 1, y0 + 1, x1 - 1, y0 + 4))
            + layer("black", dots))


def letter_a(left, bottom, height, width, thick):
    top = bottom - height
    return layer("navy", stroke([(left, bottom), (left + width / 2.0, top), (left + width, bottom)], thick)
                 + [rect(left + width * 0.25, bottom - height * 0.35, left + width * 0.75,
                         bottom - height * 0.35 + thick * 0.75)])


def toolbar_glyphs():
    arrow_left = [(2, 8), (8, 2), (8, 5.5), (14, 5.5), (14, 10.5), (8, 10.5), (8, 14)]
    return [
        # 32844, 32845: previous and next group
        layer("blue", poly(arrow_left)),
        layer("blue", poly([(16 - x, y) for (x, y) in arrow_left])),
        # 32806, 32807, 32808: edit box, edit box with spin buttons, edit box with a calculator
        box(1, 3, 15, 13, "white") + text_cursor(5),
        box(1, 3, 12, 13, "white") + text_cursor(5) + box(11, 3, 15, 9, "white") + box(11, 8, 15, 13, "white")
        + layer("black", [poly([(11.5, 7), (14.5, 7), (13, 5)]), poly([(11.5, 10), (14.5, 10), (13, 12)])]),
        layer("black", rect(3, 1, 13, 15)) + layer("teal", rect(4, 2, 12, 14)) + layer("lime", rect(5, 3, 11, 6))
        + layer("white", [rect(x, y, x + 2, y + 2) for x in (5, 8) for y in (7, 10)])
        + layer("red", rect(10, 7, 11, 12)),
        # 32803, 32804, 32805: date, time, date in touch mode
        calendar_page(1, 2, 15, 15) + layer("navy", [rect(4, 1, 5, 4), rect(11, 1, 12, 4)]),
        layer("black", ring(8, 8, 7)) + layer("white", ring(8, 8, 6))
        + layer("black", [rect(7, 3, 9, 9), rect(8, 7, 12, 9)]) + layer("red", rect(7, 7, 9, 9)),
        calendar_page(1, 2, 13, 13) + layer("white", ring(11.5, 11.5, 4)) + layer("blue", ring(11.5, 11.5, 3)),
        # 32809: calendar button
        calendar_page(1, 2, 15, 15) + layer("blue", rect(8, 9, 11, 12)),
        # 32846, 32847, 32848: drop list, dropdown and owner-drawn combo boxes
        box(0, 4, 16, 12, "white") + layer("blue", rect(2, 6, 10, 10)) + drop_button(),
        box(0, 4, 16, 12, "white") + layer("black", rect(2, 7, 7, 9)) + text_cursor(8) + drop_button(),
        box(0, 4, 16, 12, "white") + layer("teal", rect(2, 6, 5, 10)) + layer("yellow", ring(3.5, 7.5, 1))
        + layer("black", [rect(6, 6, 10, 7), rect(6, 8, 9, 9)]) + drop_button(),
        # 32849, 32850: slider, advanced slider with zoom buttons
        layer("gray", rect(1, 7, 15, 10)) + layer("black", rect(1, 8, 15, 9))
        + layer("black", [rect(x, 12, x + 1, 14) for x in (1, 4, 7, 10, 14)])
        + layer("navy", poly([(6, 3), (10, 3), (10, 9), (8, 11), (6, 9)])),
        layer("black", [rect(0, 7, 3, 9), rect(13, 7, 16, 9), rect(13.5, 5.5, 15.5, 10.5)])
        + box(3, 5, 13, 11, "white") + layer("green", rect(4, 6, 9, 10)),
        # 32851, 32852: text label, custom picture
        letter_a(2, 14.5, 12, 12, 2.2),
        box(1, 2, 15, 14, "aqua") + layer("yellow", ring(11, 5.5, 1.8))
        + layer("green", poly([(2, 13), (6, 7), (9, 10.5), (11, 8.5), (14, 13)])),
        # 32853, 32854, 32855: simple and advanced colour pickers, colour combo box
        layer("black", rect(1, 1, 15, 15)) + layer("red", rect(2, 2, 8, 8)) + layer("lime", rect(8, 2, 14, 8))
        + layer("blue", rect(2, 8, 8, 14)) + layer("yellow", rect(8, 8, 14, 14)),
        layer("black", rect(1, 1, 14, 14))
        + [(solid(colour), rect(2 + 4 * i, 2 + 4 * j, 5 + 4 * i, 5 + 4 * j))
           for j, names in enumerate((("red", "yellow", "lime"), ("aqua", "blue", "fuchsia"),
                                      ("maroon", "green", "navy")))
           for i, colour in enumerate(names)],
        box(0, 4, 16, 12, "white") + layer("red", rect(2, 6, 10, 10)) + drop_button(),
        # 32856, 32857: menu button, split button
        box(1, 3, 15, 13, "white") + layer("black", [rect(3, 5, 9, 6), rect(3, 7, 9, 8), rect(3, 9, 9, 10)])
        + down_arrow(12, 7, "black"),
        box(1, 3, 15, 13, "white") + layer("green", ring(5.5, 8, 2.5)) + layer("black", rect(10, 4, 11, 12))
        + down_arrow(12.75, 7, "black"),
        # 32862, 32863: font and font size combo boxes
        layer("maroon", [rect(4, 2, 6, 14), rect(4, 2, 12, 4), rect(4, 7, 10, 9)]),
        letter_a(1, 14.5, 6, 6, 1.4) + letter_a(6, 14.5, 12, 9.5, 2.0),
        # 57664: about
        layer("blue", ring(8, 8, 7)) + layer("white", [rect(7, 3, 9, 5), rect(7, 6, 9, 13)]),
    ]


def write_bmp4(path, width, height, indexes):
    """A 16-colour bitmap; indexes: rows of palette indexes, top row first; written bottom-up."""
    stride = ((width + 7) // 8) * 4
    body = b""
    for row in reversed(indexes):
        line = bytearray(stride)
        for x, i in enumerate(row):
            line[x // 2] |= i << (4 if x % 2 == 0 else 0)
        body += bytes(line)
    colours = b"".join(struct.pack("4B", b, g, r, 0) for _, (r, g, b) in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(body), 2835, 2835, 16, 16)
    offset = 14 + len(header) + len(colours)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + len(body), 0, 0, offset))
        f.write(header + colours + body)


def toolbar_bitmap(glyphs):
    """Bitmap 128: the 24 glyphs side by side, 384 x 16 pixels, 16 colours."""
    index_of = {rgb: i for i, (_, rgb) in enumerate(PALETTE)}
    size = 16
    strip = [[] for _ in range(size)]
    for layers in glyphs:
        pixels = paint(layers, size, size, 1.0, 1, solid("silver"))
        for y in range(size):
            strip[y] += [index_of[p[:3]] for p in pixels[y]]
    write_bmp4(os.path.join(OUT, "Toolbar.bmp"), size * len(glyphs), size, strip)


def svg_shape(colour, shape):
    kind, _, data = shape
    fill = "#%02x%02x%02x" % colour[:3]
    if kind == "ring":
        cx, cy, r_outer, r_inner = data[:4]
        if r_inner > 0:
            return ('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="%g"/>'
                    % (cx, cy, (r_outer + r_inner) / 2.0, fill, r_outer - r_inner))
        return '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx, cy, r_outer, fill)
    points = " ".join("%g,%g" % (round(x, 3), round(y, 3)) for (x, y) in data)
    return '<polygon points="%s" fill="%s"/>' % (points, fill)


def toolbar_svg(glyphs):
    """SVG 151: the toolbar's images as one grid document of 16 x 16 cells, five per row, one per button, so that
    no button of the toolbar is left without its picture."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<svg width="80" height="80" xmlns="http://www.w3.org/2000/svg">']
    for index, layers in enumerate(glyphs):
        x, y = 16 * (index % 5), 16 * (index // 5)
        lines.append('  <svg x="%d" y="%d" width="16" height="16" viewBox="0 0 16 16">' % (x, y))
        lines += ["    " + svg_shape(colour, shape) for colour, shape in layers]
        lines.append("  </svg>")
    lines.append("</svg>")
    with open(os.path.join(OUT, "Toolbar.svg"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# --- Icons ----------------------------------------------------------------------------------------------------

def write_ico(path, images):
    """images: (size, rows of RGBA) pairs; 32-bit entries with their AND masks."""
    entries, blobs = b"", b""
    offset = 6 + 16 * len(images)
    for size, pixels in images:
        blob = lib.icon_image(size, pixels)
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
        blobs += blob
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)) + entries + blobs)


def app_icon_layers():
    """Icon 128, on a 32-unit grid: a window with a blue caption, a toolbar row and a docked pane."""
    return (layer(solid((40, 60, 110)), rounded_rect(1, 3, 31, 29, 3))
            + layer(solid((255, 255, 255)), rect(3, 9, 29, 27))
            + layer(solid((60, 130, 220)), rect(3, 5, 29, 9))
            + layer(solid((255, 255, 255)), [rect(24, 6, 27, 8)])
            + layer(solid((230, 235, 245)), rect(3, 9, 29, 13))
            + [(solid(c), rect(5 + 5 * i, 10, 8 + 5 * i, 12))
               for i, c in enumerate(((220, 60, 50), (50, 160, 70), (240, 180, 30), (60, 110, 210)))]
            + layer(solid((200, 215, 235)), rect(3, 13, 11, 27))
            + layer(solid((150, 165, 190)), [rect(4, 15, 10, 16), rect(4, 18, 10, 19), rect(4, 21, 9, 22)])
            + layer(solid((150, 165, 190)), [rect(13, 16, 27, 17), rect(13, 19, 25, 20), rect(13, 22, 26, 23)]))


def document_icon_layers():
    """Icon 129, on a 32-unit grid: a page with a folded corner and a striped toolbar band."""
    page = [(6, 2), (20, 2), (27, 9), (27, 30), (6, 30)]
    return (layer(solid((90, 100, 120)), poly(page))
            + layer(solid((255, 255, 255)), poly([(7, 3), (19.5, 3), (26, 9.5), (26, 29), (7, 29)]))
            + layer(solid((90, 100, 120)), poly([(19, 2), (27, 10), (19, 10)]))
            + layer(solid((210, 220, 235)), poly([(20, 3.5), (25.5, 9), (20, 9)]))
            + layer(solid((60, 130, 220)), rect(9, 12, 24, 15))
            + layer(solid((150, 165, 190)), [rect(9, 18, 24, 19), rect(9, 21, 22, 22), rect(9, 24, 23, 25)]))


def icon(name, layers):
    write_ico(os.path.join(OUT, name),
              [(size, paint(layers, size, size, size / 32.0, 4, (0, 0, 0, 0))) for size in (16, 32, 48)])


# --- City cards (PNG 149: six 85 x 85 pictures) -----------------------------------------------------------------

def tower(cx, base, top, half_base, half_top):
    return poly([(cx - half_base, base), (cx - half_top, top), (cx + half_top, top), (cx + half_base, base)])


def city_cards():
    """Picture indexes: 0 New York, 1 Paris, 2 London, 3 Tokyo, 4 St. Petersburg, 5 Beijing."""
    card = 85

    def scene(sky, ground, shapes, shape_colour, sun):
        return (layer(solid(sky), rounded_rect(1, 1, 84, 84, 10))
                + layer(solid((255, 240, 170)), ring(sun[0], sun[1], 8))
                + layer(solid(ground), poly([(1, 66), (84, 66), (84, 74), (74, 84), (11, 84), (1, 74)]))
                + layer(solid(shape_colour), shapes))

    new_york = [rect(8, 38, 18, 67), rect(20, 24, 30, 67), tower(35, 67, 10, 5, 1), rect(41, 30, 51, 67),
                rect(54, 44, 64, 67), rect(66, 34, 76, 67)]
    paris = [tower(42.5, 67, 12, 16, 1.5), poly([(26.5, 67), (58.5, 67), (52, 50), (33, 50)], add=True)]
    paris_arch = [poly([(35, 67), (50, 67), (42.5, 57)])]
    london = [rect(34, 24, 48, 67), tower(41, 24, 8, 7, 0.5), rect(12, 48, 76, 67), rect(56, 38, 62, 48)]
    tokyo = [tower(42.5, 67, 8, 14, 1.5), rect(30, 34, 55, 37), rect(33, 52, 52, 55)]
    st_petersburg = [rect(22, 44, 63, 67), ring(42.5, 42, 11), rect(41.5, 14, 43.5, 32), rect(24, 36, 28, 44),
                     rect(57, 36, 61, 44)]
    beijing = [poly([(12, 40), (73, 40), (66, 32), (19, 32)]), rect(22, 40, 63, 46), poly([(18, 52), (67, 52),
               (60, 46), (25, 46)]), rect(26, 52, 59, 67), poly([(26, 32), (59, 32), (54, 24), (31, 24)])]

    scenes = [
        scene((120, 170, 230), (70, 90, 110), new_york, (45, 55, 80), (66, 16)),
        scene((250, 200, 170), (110, 140, 80), paris, (70, 60, 70), (18, 18))
        + layer(solid((250, 200, 170)), paris_arch),
        scene((170, 185, 200), (80, 110, 80), london, (90, 70, 50), (70, 18)),
        scene((150, 200, 240), (90, 110, 120), tokyo, (220, 60, 40), (68, 18)),
        scene((200, 190, 230), (90, 120, 150), st_petersburg, (190, 150, 40), (18, 16)),
        scene((240, 210, 150), (150, 120, 80), beijing, (160, 40, 30), (70, 14)),
    ]
    strip = [[] for _ in range(card)]
    for layers in scenes:
        pixels = paint(layers, card, card, 1.0, 4, (0, 0, 0, 0))
        for y in range(card):
            strip[y] += pixels[y]
    lib.write_png(os.path.join(OUT, "Cities.png"), card * len(scenes), card, strip)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    glyphs = toolbar_glyphs()
    assert len(glyphs) == 24
    toolbar_bitmap(glyphs)
    toolbar_svg(glyphs)
    icon("Stripwell.ico", app_icon_layers())
    icon("StripwellDoc.ico", document_icon_layers())
    city_cards()
