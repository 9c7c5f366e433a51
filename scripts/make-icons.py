#!/usr/bin/env python3
"""(Re)generates Quendle's own icon artwork in resources/Icons/.

Every picture is a list of simple shapes on a square grid. SVGs are written
from it directly; PNG, ICO and GIF files are rasterised from the same list with
ImageMagick's `convert` (MVG drawing), so the two kinds never drift apart.

It also writes the launcher icon in the hicolor layout (PNG sizes and a
scalable SVG) that the installed application uses, to packaging/icons/hicolor.

Usage: scripts/make-icons.py [OUTPUT_DIR [HICOLOR_DIR]]
"""
import math
import subprocess
import sys
import tempfile
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "resources" / "Icons"
HICOLOR = Path(__file__).resolve().parent.parent / "packaging" / "icons" / "hicolor"

GREEN = "#2e9e48"
RED = "#d93b3b"
YELLOW = "#f4b400"
BLUE = "#2d7ff0"
SKY = "#3aa0e6"
DARK = "#3c4650"
ORANGE = "#e8833a"
WHITE = "#ffffff"

SUPERSAMPLE = 4  # draw large, then box-average down: cleaner edges than direct drawing


def num(v):
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


class Shape:
    def __init__(self, kind, geom, fill=None, stroke=None, width=0.0, evenodd=False):
        self.kind, self.geom = kind, geom
        self.fill, self.stroke, self.width, self.evenodd = fill, stroke, width, evenodd

    def paint_svg(self):
        a = f'fill="{self.fill or "none"}"'
        if self.stroke:
            a += (f' stroke="{self.stroke}" stroke-width="{num(self.width)}"'
                  ' stroke-linecap="round" stroke-linejoin="round"')
        if self.evenodd:
            a += ' fill-rule="evenodd"'
        return a

    def svg(self):
        g, p = self.geom, self.paint_svg()
        if self.kind == "circle":
            return f'<circle cx="{num(g[0])}" cy="{num(g[1])}" r="{num(g[2])}" {p}/>'
        if self.kind == "ellipse":
            return f'<ellipse cx="{num(g[0])}" cy="{num(g[1])}" rx="{num(g[2])}" ry="{num(g[3])}" {p}/>'
        if self.kind == "rect":
            x, y, w, h, r = g
            rr = f' rx="{num(r)}" ry="{num(r)}"' if r else ""
            return f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{rr} {p}/>'
        if self.kind == "polygon":
            return f'<polygon points="{pts(g)}" {p}/>'
        if self.kind == "polyline":
            return f'<polyline points="{pts(g)}" {p}/>'
        return f'<path d="{g}" {p}/>'

    def mvg(self):
        g = self.geom
        out = ["push graphic-context",
               f"fill '{self.fill}'" if self.fill else "fill none",
               f"stroke '{self.stroke}'" if self.stroke else "stroke none",
               # IM 6.9 rejects round caps with its default miter join, so joins stay round.
               f"stroke-width {num(self.width)} stroke-linecap round stroke-linejoin round",
               f"fill-rule {'evenodd' if self.evenodd else 'nonzero'}"]
        if self.kind == "circle":
            out.append(f"circle {num(g[0])},{num(g[1])} {num(g[0] + g[2])},{num(g[1])}")
        elif self.kind == "ellipse":
            out.append(f"ellipse {num(g[0])},{num(g[1])} {num(g[2])},{num(g[3])} 0,360")
        elif self.kind == "rect":
            out.append(f"path '{rect_path(*g)}'")
        elif self.kind == "polygon":
            out.append(f"polygon {pts(g)}")
        elif self.kind == "polyline":
            # MVG polyline needs three or more points.
            out.append(f"line {pts(g)}" if len(g) == 2 else f"polyline {pts(g)}")
        else:
            out.append(f"path '{g}'")
        out.append("pop graphic-context")
        return "\n".join(out)


def rect_path(x, y, w, h, r):
    if not r:
        return f"M{num(x)},{num(y)} L{num(x + w)},{num(y)} L{num(x + w)},{num(y + h)} L{num(x)},{num(y + h)} Z"
    a = f"A{num(r)},{num(r)} 0 0,1"
    return (f"M{num(x + r)},{num(y)} L{num(x + w - r)},{num(y)} {a} {num(x + w)},{num(y + r)} "
            f"L{num(x + w)},{num(y + h - r)} {a} {num(x + w - r)},{num(y + h)} "
            f"L{num(x + r)},{num(y + h)} {a} {num(x)},{num(y + h - r)} "
            f"L{num(x)},{num(y + r)} {a} {num(x + r)},{num(y)} Z")


def circle(cx, cy, r, fill=None, stroke=None, width=0.0):
    return Shape("circle", (cx, cy, r), fill, stroke, width)


def ellipse(cx, cy, rx, ry, fill=None):
    return Shape("ellipse", (cx, cy, rx, ry), fill)


def rect(x, y, w, h, r=0.0, fill=None, stroke=None, width=0.0):
    return Shape("rect", (x, y, w, h, r), fill, stroke, width)


def polygon(points, fill=None, stroke=None, width=0.0):
    return Shape("polygon", points, fill, stroke, width)


def stroke(points, color, width):
    return Shape("polyline", points, None, color, width)


def path(d, fill=None, stroke_color=None, width=0.0, evenodd=False):
    return Shape("path", d, fill, stroke_color, width, evenodd)


def gear(cx, cy, r_out, r_in, hole, teeth, color):
    step = 2 * math.pi / teeth
    ring = []
    for i in range(teeth):
        t = i * step
        for off, r in ((-0.32, r_in), (-0.18, r_out), (0.18, r_out), (0.32, r_in)):
            ring.append((cx + r * math.cos(t + off * step), cy + r * math.sin(t + off * step)))
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in ring) + " Z"
    d += (f" M{num(cx - hole)},{num(cy)} A{num(hole)},{num(hole)} 0 1,0 {num(cx + hole)},{num(cy)}"
          f" A{num(hole)},{num(hole)} 0 1,0 {num(cx - hole)},{num(cy)} Z")
    return path(d, fill=color, evenodd=True)


def rotated(points, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in points]


# --- artwork, on a 24 x 24 grid unless noted ---------------------------------

def i_glyph(cx, dot_y, dot_r, stem_top, stem_h, stem_w, color):
    return [circle(cx, dot_y, dot_r, fill=color),
            rect(cx - stem_w / 2, stem_top, stem_w, stem_h, stem_w / 2, fill=color)]


def art_about():
    return [circle(12, 12, 9.5, stroke=BLUE, width=2)] + i_glyph(12, 7.6, 1.5, 10.4, 7.6, 2.3, BLUE)


def art_add_to_queue():
    return [stroke([(3, 6), (15, 6)], DARK, 2), stroke([(3, 11), (15, 11)], DARK, 2),
            stroke([(3, 16), (10, 16)], DARK, 2),
            stroke([(17.5, 12.5), (17.5, 21.5)], GREEN, 2.4), stroke([(13, 17), (22, 17)], GREEN, 2.4)]


def art_audio():
    return [polygon([(3, 9), (7, 9), (12, 4.5), (12, 19.5), (7, 15), (3, 15)], fill=DARK, stroke=DARK, width=1),
            path("M15.2,9.2 A4,4 0 0,1 15.2,14.8", stroke_color=BLUE, width=1.8),
            path("M17.8,6.4 A8,8 0 0,1 17.8,17.6", stroke_color=BLUE, width=1.8)]


def art_top():
    return [stroke([(5, 3.5), (19, 3.5)], DARK, 2.2), stroke([(12, 20.5), (12, 8.5)], DARK, 2.2),
            stroke([(6.5, 14), (12, 8.5), (17.5, 14)], DARK, 2.2)]


def art_bottom():
    return [stroke([(5, 20.5), (19, 20.5)], DARK, 2.2), stroke([(12, 3.5), (12, 15.5)], DARK, 2.2),
            stroke([(6.5, 10), (12, 15.5), (17.5, 10)], DARK, 2.2)]


def art_up():
    return [stroke([(12, 20), (12, 4.5)], DARK, 2.2), stroke([(5.5, 11), (12, 4.5), (18.5, 11)], DARK, 2.2)]


def art_down():
    return [stroke([(12, 4), (12, 19.5)], DARK, 2.2), stroke([(5.5, 13), (12, 19.5), (18.5, 13)], DARK, 2.2)]


def art_chapter():
    return [polygon([(6.5, 3), (17.5, 3), (17.5, 21), (12, 16.5), (6.5, 21)], fill=ORANGE, stroke=ORANGE, width=1.5)]


def art_clear():
    tip = rotated([(-8, -3.5), (-3, -3.5), (-3, 3.5), (-8, 3.5)], 13, 11, -45)
    body = rotated([(-3, -3.5), (8, -3.5), (8, 3.5), (-3, 3.5)], 13, 11, -45)
    return [polygon(body, fill="#8aa0b4", stroke=DARK, width=1.2),
            polygon(tip, fill="#e86a8a", stroke=DARK, width=1.2),
            stroke([(3, 21), (20, 21)], DARK, 1.4)]


def art_error():
    return [circle(12, 12, 10.5, fill=RED),
            stroke([(8, 8), (16, 16)], WHITE, 2.6), stroke([(16, 8), (8, 16)], WHITE, 2.6)]


def art_good_job():
    return [circle(12, 12, 11, fill="#e6f4ea"), circle(12, 12, 10, stroke=GREEN, width=1.4),
            stroke([(7, 12.5), (10.5, 16), (17.5, 8.5)], GREEN, 2.4)]


def art_info_big():
    return [circle(12, 12, 10.5, fill=BLUE)] + i_glyph(12, 7.2, 1.6, 10.2, 8.6, 2.6, WHITE)


def art_info_setting():
    return i_glyph(8.5, 4.8, 1.9, 8.6, 11.5, 3, BLUE) + [gear(17, 17, 5.8, 4.3, 1.7, 8, DARK)]


def art_no_mark():
    return [stroke([(6, 6), (18, 18)], RED, 3), stroke([(18, 6), (6, 18)], RED, 3)]


def art_ok():
    return [stroke([(4.5, 12.5), (9.5, 17.5), (19.5, 6.5)], GREEN, 3)]


def art_pause():
    return [rect(6, 4.5, 4, 15, 1, fill=DARK), rect(14, 4.5, 4, 15, 1, fill=DARK)]


def art_plus():
    return [stroke([(12, 4), (12, 20)], GREEN, 3), stroke([(4, 12), (20, 12)], GREEN, 3)]


def art_question():
    return [path("M8.4,8.8 A3.7,3.7 0 1,1 14.2,11.9 C12.8,12.8 12,13.6 12,15.2", stroke_color=BLUE, width=2.4),
            circle(12, 19.2, 1.5, fill=BLUE)]


def art_red_dash():
    return [stroke([(4.5, 12), (19.5, 12)], RED, 3)]


def art_refresh():
    cx, cy, r = 12, 12, 7.5
    start, end = math.radians(20), math.radians(300)
    sx, sy = cx + r * math.cos(start), cy + r * math.sin(start)
    ex, ey = cx + r * math.cos(end), cy + r * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)  # clockwise tangent at the end
    nx, ny = -ty, tx
    head = [(ex + 3.2 * tx, ey + 3.2 * ty), (ex + 3.2 * nx, ey + 3.2 * ny), (ex - 3.2 * nx, ey - 3.2 * ny)]
    return [path(f"M{num(sx)},{num(sy)} A{num(r)},{num(r)} 0 1,1 {num(ex)},{num(ey)}", stroke_color=BLUE, width=2.2),
            polygon(head, fill=BLUE, stroke=BLUE, width=0.8)]


def art_select_folder():
    return [path("M2.5,5.5 L9,5.5 L11,7.5 L21.5,7.5 L21.5,19.5 L2.5,19.5 Z", fill="#d9981e", stroke_color="#d9981e", width=1),
            polygon([(2.5, 10), (21.5, 10), (21.5, 19.5), (2.5, 19.5)], fill="#f4c04e", stroke="#d9981e", width=1)]


def art_setting():
    return [gear(12, 12, 10.5, 7.8, 3.2, 8, DARK)]


def art_start():
    return [polygon([(7, 4.5), (19.5, 12), (7, 19.5)], fill=GREEN, stroke=GREEN, width=2)]


def art_subtitle():
    bubble = ("M5,4 L19,4 A2.5,2.5 0 0,1 21.5,6.5 L21.5,14.5 A2.5,2.5 0 0,1 19,17 L10.5,17 L6,20.5 L6,17 L5,17 "
              "A2.5,2.5 0 0,1 2.5,14.5 L2.5,6.5 A2.5,2.5 0 0,1 5,4 Z")
    return [path(bubble, fill=WHITE, stroke_color=DARK, width=1.8),
            stroke([(6.5, 8.5), (17.5, 8.5)], BLUE, 1.8), stroke([(6.5, 12.5), (13.5, 12.5)], BLUE, 1.8)]


def art_switch():
    return [stroke([(4, 8), (19, 8)], BLUE, 2), stroke([(15, 4), (19, 8), (15, 12)], BLUE, 2),
            stroke([(20, 16), (5, 16)], BLUE, 2), stroke([(9, 12), (5, 16), (9, 20)], BLUE, 2)]


def art_telegram():
    return [polygon([(2.5, 11), (21.5, 3.5), (17.5, 20.5)], fill=SKY, stroke=SKY, width=1),
            polygon([(9.5, 14), (21.5, 3.5), (12.8, 16.2)], fill="#2379b8"),
            polygon([(9.5, 14), (10.5, 19.5), (12.8, 16.2)], fill="#1f6aa0")]


def art_twitter():
    return [polygon([(5, 13.5), (1, 9.5), (1.8, 16)], fill=SKY),
            ellipse(11, 14.5, 7.5, 5.2, fill=SKY), circle(16.5, 8.8, 4, fill=SKY),
            polygon([(20, 7.6), (23, 9), (20, 10.4)], fill=ORANGE),
            path("M6.5,13 C9,11 13,11.5 14.5,14 C11.5,16 8.5,16 6.5,13 Z", fill="#8cc8f0"),
            circle(17.5, 8, 0.9, fill=WHITE)]


def art_trash():
    return [stroke([(4, 6.5), (20, 6.5)], DARK, 1.8),
            stroke([(9.5, 6.5), (9.5, 3.8), (14.5, 3.8), (14.5, 6.5)], DARK, 1.8),
            stroke([(6, 9), (7.2, 20.5), (16.8, 20.5), (18, 9)], DARK, 1.8),
            stroke([(10, 11.5), (10, 18)], DARK, 1.6), stroke([(14, 11.5), (14, 18)], DARK, 1.6)]


def art_true_check():
    return [circle(12, 12, 10.5, fill=GREEN), stroke([(7, 12.3), (10.5, 15.8), (17, 8.8)], WHITE, 2.6)]


def art_warning():
    return [polygon([(12, 3), (21.5, 20), (2.5, 20)], fill=YELLOW, stroke=YELLOW, width=2.5),
            stroke([(12, 9), (12, 14)], DARK, 2.4), circle(12, 17, 1.4, fill=DARK)]


def art_app():
    holes = []
    for top in (4.9, 8.9, 12.9, 16.9):
        holes += [rect(2.8, top, 2.2, 2.2, 0.4, fill=WHITE), rect(19, top, 2.2, 2.2, 0.4, fill=WHITE)]
    return ([rect(1.5, 3, 21, 18, 2.5, fill="#2b3440")] + holes +
            [rect(6.3, 4.8, 11.4, 14.4, 1, fill="#4a90d9"),
             polygon([(10, 8.3), (15.5, 12), (10, 15.7)], fill=WHITE, stroke=WHITE, width=1)])


def spinner_frame(frame, count=12):
    """32 x 32 grid: a ring of dots whose darkest dot moves one step per frame."""
    light = (0xd5, 0xe3, 0xf7)
    dark = tuple(int(BLUE[i:i + 2], 16) for i in (1, 3, 5))
    shapes = []
    for i in range(count):
        age = (frame - i) % count
        f = age / (count - 1)
        colour = "#" + "".join(f"{round(d + (l - d) * f):02x}" for d, l in zip(dark, light))
        a = math.radians(-90 + 360 * i / count)
        shapes.append(circle(16 + 11 * math.cos(a), 16 + 11 * math.sin(a), 2.4, fill=colour))
    return shapes


SVGS = {
    "About": art_about, "AddToQueue": art_add_to_queue, "Audio": art_audio, "Bottom": art_bottom,
    "Chapter": art_chapter, "Clear": art_clear, "Down": art_down, "Info": art_info_big,
    "InfoSetting": art_info_setting, "NoMark": art_no_mark, "Plus": art_plus, "Question": art_question,
    "RedDash": art_red_dash, "Refresh": art_refresh, "SelectFolder": art_select_folder,
    "Setting": art_setting, "StartMultiplexing": art_start, "Subtitle": art_subtitle,
    "Switch": art_switch, "Telegram": art_telegram, "Top": art_top, "Trash": art_trash,
    "Twitter": art_twitter, "Up": art_up,
}

PNGS = {  # name: (artwork, pixel size)
    "Error": (art_error, 24), "ErrorBig": (art_error, 64), "GoodJob": (art_good_job, 128),
    "InfoBig": (art_info_big, 64), "Ok": (art_ok, 24), "Pause": (art_pause, 24),
    "TrueCheck": (art_true_check, 24), "WarningCheck": (art_warning, 24),
    "WarningCheckBig": (art_warning, 64),
}

ICO_SIZES = (16, 32, 48, 256)
HICOLOR_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SPINNER_FRAMES = 12
SPINNER_DELAY_CS = 8  # about one turn per second


def write_svg(shapes, target, grid=24):
    body = "\n".join("  " + s.svg() for s in shapes)
    target.write_text(
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{grid}" height="{grid}" '
        f'viewBox="0 0 {grid} {grid}">\n{body}\n</svg>\n', encoding="utf-8")


def rasterise(shapes, target, size, grid=24):
    canvas = size * SUPERSAMPLE
    scale = canvas / grid
    mvg = f"affine {num(scale)},0,0,{num(scale)},0,0\n" + "\n".join(s.mvg() for s in shapes)
    subprocess.run(["convert", "-size", f"{canvas}x{canvas}", "xc:none", "-draw", mvg,
                    "-filter", "Box", "-resize", f"{size}x{size}",
                    # no timestamps, so re-running leaves committed files unchanged
                    "-strip", "-define", "png:exclude-chunks=date,time", f"PNG32:{target}"],
                   check=True)


def write_hicolor(folder):
    for size in HICOLOR_SIZES:
        target = folder / f"{size}x{size}" / "apps"
        target.mkdir(parents=True, exist_ok=True)
        rasterise(art_app(), target / "quendle.png", size)
    scalable = folder / "scalable" / "apps"
    scalable.mkdir(parents=True, exist_ok=True)
    write_svg(art_app(), scalable / "quendle.svg")


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else OUT
    hicolor = Path(sys.argv[2]) if len(sys.argv) > 2 else HICOLOR
    out.mkdir(parents=True, exist_ok=True)
    for name, art in SVGS.items():
        write_svg(art(), out / f"{name}.svg")
    for name, (art, size) in PNGS.items():
        rasterise(art(), out / f"{name}.png", size)
    with tempfile.TemporaryDirectory() as tmp:
        layers = []
        for size in ICO_SIZES:
            layers.append(Path(tmp) / f"app{size}.png")
            rasterise(art_app(), layers[-1], size)
        subprocess.run(["convert", *map(str, layers), str(out / "App.ico")], check=True)
        frames = []
        for f in range(SPINNER_FRAMES):
            frames.append(Path(tmp) / f"spin{f:02d}.png")
            rasterise(spinner_frame(f, SPINNER_FRAMES), frames[-1], 32, grid=32)
        subprocess.run(["convert", "-dispose", "Background", "-delay", str(SPINNER_DELAY_CS), "-loop", "0",
                        *map(str, frames), str(out / "Spinner.gif")], check=True)
    write_hicolor(hicolor)
    print(f"{out}: {len(SVGS)} SVG, {len(PNGS)} PNG, App.ico, Spinner.gif; {hicolor}: launcher icon")


if __name__ == "__main__":
    main()
