#!/usr/bin/env python3
"""Writes assets/manifest.json, the list of every picture, sound and particle file the game loads.

The manifest is the committed source of truth; this script only saves typing the ~530 entries and
keeps the numbered families consistent. Run it after editing, then commit both:
    python3 assets/make_manifest.py > assets/manifest.json
Sizes are design points at scale s = 1 (1024 x 768). The "why" fields give the reasoning for the
sizes that hit tests, taps and drags depend on (worked through from the screens' layout tables).
"""
import json

PALETTE = ["#E8505B", "#4D96FF", "#6BCB77", "#F9A03F", "#9B5DE5", "#FF8FB1", "#2EC4B6",
           "#FFD93D", "#8D6E63", "#5C6BC0"]

pics, sounds, parts = [], [], []
seen = set()

# The screens of the demo in play order, each with a contact sheet of the pictures it shows.
SCREENS = ["title", "map", "wake_up", "loading", "freshen_up", "breakfast", "lunch_box", "lunch_done", "dress_up",
           "pack_bag", "bus_select", "bus_wash", "bus_dressup", "exit_popup"]
ROOMS = ["wake_up", "freshen_up", "breakfast", "dress_up", "pack_bag"]
current_screens = []


def on(*screens):
    """The screens that show the pictures listed after this call."""
    assert all(x in SCREENS for x in screens), screens
    current_screens[:] = screens


def pic(name, w, h, kind, why=None, also=(), **kw):
    assert name not in seen, name
    seen.add(name)
    e = {"name": name, "w": w, "h": h, "kind": kind}
    e.update(kw)
    if why:
        e["why"] = why
    e["screens"] = [x for x in SCREENS if x in current_screens or x in also]
    assert e["screens"], name
    pics.append(e)


def col(i):
    return PALETTE[(i - 1) % len(PALETTE)]


# ---------------------------------------------------------------- the boy and his clothes (assets/art/boy)
# One standing boy (boy/boy.svg, boy.png's size) is scaled into the dress-up boy and the map's boy;
# the clothes are drawn on the dress-up boy and scaled alike into their icons and the map's pieces.
DRESSUP_K, DRESSUP_AT = 0.78, (-8.7, -7.0)  # boy.png into dressup_boy.png (272 x 550)
MAP_K = 250 / 550  # dressup_boy.png into level_boy.png (124 x 250)


def outline(k, ol=3.0, thin=2.0):
    """Keeps the outline about ol px (details thin px) where a source is drawn at scale k."""
    return f".ol{{stroke-width:{ol / k:.2f}px!important}}.thin{{stroke-width:{thin / k:.2f}px!important}}"


# Per variant 1..7: the palette walked in order (light, base, dark), with a pattern per category.
CLOTH = [("#F4838B", "#E8505B", "#B8343F"), ("#8CC6FF", "#4DA3FF", "#2C6FC4"), ("#92DB9B", "#5CC16A", "#3A8F47"),
         ("#FFBE7A", "#F99A3D", "#D0701A"), ("#C1A2F0", "#9B6BE0", "#6E45AE"), ("#FFBBD4", "#FF8FB8", "#D9608C"),
         ("#7ADDD3", "#2EC4B6", "#1D8F84")]
YELLOW, CREAM = "#FFD23F", "#FFFDF7"
PATTERNS = {"hat": [("badge", YELLOW), ("band", CREAM), (None, CREAM), ("dots", CREAM), ("badge", YELLOW),
                    ("band", CREAM), ("dots", CREAM)],
            "pants": [(None, CREAM), ("side-stripe", CREAM), ("cargo", CREAM), ("patches", YELLOW), (None, CREAM),
                      ("side-stripe", CREAM), ("patches", YELLOW)],
            "shirt": [("star", YELLOW), ("stripes", CREAM), ("pocket", CREAM), ("dots", CREAM), ("star", YELLOW),
                      ("stripes", CREAM), ("pocket", CREAM)],
            "shoes": [("band", CREAM), ("star", YELLOW), ("dots", CREAM), ("band", CREAM), ("star", YELLOW),
                      ("dots", CREAM), ("band", YELLOW)]}
# Each garment's source: its canvas (the worn piece's size), where that canvas stands in the dress-up
# boy (midway between the two rooms' placings, which differ by up to 5 points), and the bounding box
# of the drawing in it (for fitting it onto cards).
GARMENT = {"hat": ("boy/hat.svg", (230, 210), (3.0, -30.0), (35, 67, 192, 119)),
           "pants": ("boy/pants.svg", (220, 200), (24.0, 328.5), (62, 81, 118, 116)),
           "shirt": ("boy/shirt.svg", (220, 180), (26.5, 256.0), (17, 6, 202, 171)),
           "shoes": ("boy/shoes.svg", (220, 120), (41.0, 457.5), (35, 55, 138, 39))}


def cloth_css(cat, j):
    """Variant j of a garment: its colours and its pattern."""
    light, base, dark = CLOTH[j - 1]
    pattern, acc = PATTERNS[cat][j - 1]
    css = f".c{{fill:{base}!important}}.cl{{fill:{light}!important}}.cd{{fill:{dark}!important}}.acc{{fill:{acc}!important}}"
    if pattern:
        css += f"#{pattern}{{display:inline!important}}"
    return css


def garment_outline(k, ol=3.0):
    """The garments are drawn at the dress-up boy's scale (DRESSUP_K of boy.png); at scale k of that, ol px."""
    return f".ol{{stroke-width:{ol / (DRESSUP_K * k):.2f}px!important}}"


def fitted(cat, area):
    """The box that draws the garment's source with its drawing centred in area (x, y, w, h), and its scale."""
    _, (w, h), _, (bx, by, bw, bh) = GARMENT[cat]
    ax, ay, aw, ah = area
    k = min(aw / bw, ah / bh)
    return [round(ax + aw / 2 - (bx + bw / 2) * k, 2), round(ay + ah / 2 - (by + bh / 2) * k, 2),
            round(w * k, 2), round(h * k, 2)], k


def boy_box(k=1.0):
    """Where boy.svg is drawn in the dress-up boy (k = 1) or in a boy k times his size."""
    return [round(DRESSUP_AT[0] * k, 3), round(DRESSUP_AT[1] * k, 3), round(360 * DRESSUP_K * k, 3),
            round(714 * DRESSUP_K * k, 3)]


BG = "backgrounds and full-screen overlays are 1024 x 768, drawn stretched by sx, sy"


def bag_css(colour, open):
    """The school bag's stylesheet: its colour steps from one palette colour, and open or closed."""
    light, dark = {"#E8505B": ("#F4838B", "#B8343F"), "#4DA3FF": ("#8CC6FF", "#2C6FC4")}[colour]
    shown, hidden = ("#open,#open-mouth", "#closed") if open else ("#closed", "#open,#open-mouth")
    return (f".bag{{fill:{colour} !important}} .bag-light{{fill:{light} !important}} .bag-dark{{fill:{dark} !important}} "
            f"{hidden}{{display:none !important}} {shown}{{display:inline !important}}")


def thing_css(thing):
    return f".thing{{display:none !important}} #{thing}{{display:inline !important}}"


# Each school thing is drawn where it rests on its shelf or the rug; in the thought bubble the same
# drawing is moved (and the small ones enlarged) to the middle of the picture.
THOUGHT_BOX = {"book": [0, -4, 100, 90], "pencil": [-5, -41, 110, 99], "ruler": [1, -14, 100, 90],
               "eraser": [-10, -42, 120, 108], "crayons": [0, -6, 100, 90], "notebook": [-1, -9, 100, 90],
               "lunchbox": [0, -9, 100, 90], "bottle": [0, -1, 100, 90], "scissors": [0, -17, 100, 90]}

# The shell's sources (assets/art/shell): the palette's base and dark step of each colour, and the
# round button every screen shares, restyled by colour and symbol and drawn into a box of its canvas.
SWATCH = {"red": ("#E8505B", "#B8343F"), "blue": ("#4DA3FF", "#2C6FC4"), "green": ("#5CC16A", "#3A8F47"),
          "orange": ("#F99A3D", "#D0701A"), "violet": ("#9B6BE0", "#6E45AE"), "pink": ("#FF8FB8", "#D9608C"),
          "teal": ("#2EC4B6", "#1D8F84"), "yellow": ("#FFD23F", "#E0A800")}
MAP_COLOURS = ["red", "blue", "green", "orange", "violet", "pink", "teal"]


def round_button(colour, symbol, box):
    base, dark = SWATCH[colour]
    return {"svg": "shell/round_button.svg", "box": box,
            "css": f".face{{fill:{base} !important}} .rim{{fill:{dark} !important}} #{symbol}{{display:inline !important}}"}


def button(colour, symbol, w, h, box=None):
    """The manifest fields of a round button in a w x h canvas (centred in it unless a box is given)."""
    d = min(w, h)
    return {"color": SWATCH[colour][0], "layers": [round_button(colour, symbol, box or [(w - d) / 2, (h - d) / 2, d, d])]}


def exit_card(colour, symbol, word, size=36):
    base, dark = SWATCH[colour]
    return {"color": base, "layers": [{"svg": "shell/exit_card.svg", "texts": {"word": word},
                                       "css": f".word{{fill:{dark} !important; font-size:{size}px !important}}"},
                                      round_button(colour, symbol, [16, 28, 88, 88])]}

# ---------------------------------------------------------------- shell
on("loading")
pic("loading_LandScape_background.png", 1024, 768, "bg_loading", BG, svg="shell/loading_bg.svg")
for i in range(1, 4):
    pic(f"LoadingAnim{i}.png", 200, 200, "spinner", "family LoadingAnim%d 1..3, one size (frames of one sprite)", n=i,
        svg="shell/spinner.svg", css=f"#hands-{i}{{display:inline !important}}")
pic("Loading_loading.png", 220, 60, "text",
    "the caption at (509, 135) spans 399..619 x 105..165; the three dots at (582..602, 125) are at x 183..203 in it, so the "
    "word ends at x 176 and the dots follow it on the pill", color="#4DA3FF", svg="shell/loading_label.svg")
pic("Loading_dot_animation.png", 14, 14, "dot", "three dots 10 points apart at (597..617, 125): 14 wide so they nearly touch; white on the caption's pill", color="#FFFFFF", svg="shell/loading_dot.svg")
pic("LoadingScreen_ProgressBack.png", 520, 48, "bar_back",
    "the front bar sits at (500, 1) in the back's space with anchor (1, 0): back 520 x 48 and front 480 x 46 leave a 20-point margin left and right and 1 point top and bottom", svg="shell/bar_back.svg")
pic("LoadingScreen_ProgressFront.png", 480, 46, "bar_front", "see LoadingScreen_ProgressBack.png", svg="shell/bar_front.svg")
on("exit_popup")
pic("exit_title_3_2.png", 600, 110, "text", color="#FFF6E6", svg="shell/exit_question.svg")
EXIT_WHY = ("the three buttons stand 150 points apart at x 906 with scale 0.8 x 0.85: 200 x 150 gives boxes of "
            "160 x 128 that do not overlap (128 < 150) and stay inside the screen (906 + 80 < 1024)")
pic("exit_no.png", 200, 150, "button", EXIT_WHY, **exit_card("red", "cross", "No"))
pic("exit_more.png", 200, 150, "button", EXIT_WHY, **exit_card("violet", "menu", "More", size=30))
pic("exit_yes.png", 200, 150, "button", EXIT_WHY, **exit_card("green", "tick", "Yes"))
SET_WHY = ("family Setting_%d 1..3 shares one size. Setting_3 is the room levels' settings button at (60, 630): "
           "120 x 120 spans 0..120 x 570..690. Setting_1 is the wash levels' invisible probe at scale s*0.3: a 36 x 36 box "
           "at the working end of the dragged tool. Against the targets: dust and wet bus are the bus picture (776 x 390), "
           "foam bubbles 110 x 110 (probe meets a bubble when the tool end is within 73 points of its centre; bubbles stand "
           "80 to 90 apart, so a sponge moved anywhere over the bus always touches one to four of them), tyre dusts 110 x 110 "
           "(brush end within 73 points of the tyre centre)")
on(*ROOMS)
for i in range(1, 4):
    pic(f"Setting_{i}.png", 120, 120, "button", SET_WHY, **button(["teal", "orange", "violet"][i - 1], "gear", 120, 120), n=i,
        also=["bus_wash"] if i == 1 else [])

# ---------------------------------------------------------------- title
on("title")
pic("main_bg_ipad.png", 1024, 768, "bg_title", BG, svg="shell/title_bg.svg")
pic("main_title.png", 460, 170, "title", "hangs from (765, 756) by its top centre: spans 535..995 x 586..756", svg="shell/title_logo.svg")
pic("plen.png", 130, 80, "plane", svg="shell/plane.svg")
BOY_WHY = ("boy.png is 360 x 714 so that its lip child at (196, 397) lands on the mouth the levels aim at: at (540, 305) "
           "the lip is at (540 - 180 + 196, 305 - 357 + 397) = (556, 345), the middle of the level 2 foam bubbles "
           "(509..575, 341) and of the level 3 mouth zone (547..567, 335..355); the eye child (197, 487) is at (557, 435)")
on("title", "wake_up", "freshen_up", "breakfast")
pic("boy.png", 360, 714, "boy", BOY_WHY, svg="boy/boy.svg")
# The blink plays frames 1, 2, 3 and then shows the open eyes again: half shut, shut, nearly open.
EYE_WHY = ("eye frames share one size (one sprite); the rooms put it at (197, 487) in boy.png and the title at (189, 481), "
           "so his open eyes are drawn between the two and each frame covers them 4 points past either way")
BLINK = ["half", "shut", "nearly"]
for i in range(1, 4):
    pic(f"eye_Close_{i}.png", 120, 44, "eyes", EYE_WHY, svg="boy/eyes.svg", css=f"#{BLINK[i - 1]}{{display:inline!important}}")
pic("lip_1.png", 76, 36, "lips", "lip frames share one size; 76 x 36 at (556, 345) covers the level 3 mouth zone (547..567, 335..355)",
    svg="boy/lips.svg", css="#smile{display:inline!important}")
pic("lip_2.png", 76, 36, "lips", "lip frames share one size", svg="boy/lips.svg", css="#open{display:inline!important}")
on("title")
pic("main_bag.png", 200, 180, "schoolbag",
    "at (435, 128) it spans 335..535 x 38..218, over the boy's legs (his feet end near x 457): the bag stands small in the "
    "right part of the picture, beside his right foot", color="#E8505B",
    layers=[{"svg": "schoolroom/schoolbag.svg", "css": bag_css("#E8505B", open=False), "box": [112, 24, 128, 128]}])
pic("play_btn.png", 240, 110, "button", "ends its slide at (678, 202): 558..798 x 147..257, well inside the screen", color="#5CC16A", svg="shell/play_button.svg")

# ---------------------------------------------------------------- map
on("map")
pic("level_Screen_ipad_1.png", 1024, 768, "bg_map", BG, v=1, svg="shell/map.svg")
pic("level_Screen_ipad_2.png", 1448, 768, "bg_map",
    "the one background wider than 1024: it stands at (1700, 384) and the map layer scrolls by -1400 in the closing scene; "
    "1448 wide it spans 976..2424, so it meets the first map half (0..1024) and after the scroll covers -424..1024, "
    "leaving no empty strip at the right", v=2, svg="bus/map_school.svg")
LVL_WHY = ("the 7 map buttons stand 217 to 226 apart in x and 200 apart in y; 180 x 160 leaves at least 37 points between "
           "neighbours, button 4 ends at 969 < 1024, and button 1 (125..305 x 407..567) stays clear of home.png "
           "(10..110 x 580..680)")
for k in range(1, 8):
    base, dark = SWATCH[MAP_COLOURS[k - 1]]
    pic(f"Level_{k}.png", 180, 160, "level_button", LVL_WHY, n=k, color=base, svg="shell/level_tile.svg",
        css=f".frame{{fill:{base} !important}} .frame-dark{{fill:{dark} !important}} "
            f"#{['lamp', 'toothbrush', 'breakfast', 'lunchbox', 'shirt', 'schoolbag', 'bus'][k - 1]}{{display:inline !important}}")
for k in range(1, 8):
    base, dark = SWATCH[MAP_COLOURS[k - 1]]
    pic(f"Level_text_{k}.png", 150, 36, "text", "label at (110, 155) in its button: a banner over the button's top edge", n=k,
        color=base, svg="shell/level_label.svg",
        texts={"words": ["Wake up", "Freshen up", "Breakfast", "Lunch box", "Dress up", "School bag", "Bus wash"][k - 1]},
        css=f".ribbon{{fill:{base} !important}} .ribbon-dark{{fill:{dark} !important}}")
pic("level_boy.png", 124, 250, "boy_small",
    "the dressup boy at 250/550 of his size, with a mouth of his own (no lip sprite here): the clothing children at "
    "(61, 217), (62, 54), (63, 94), (70, 13) hold the same garments scaled alike, each boxed to land on him",
    layers=[{"svg": "boy/boy.svg", "css": "#mouth{display:inline!important}" + outline(DRESSUP_K * MAP_K, 2.0, 1.3),
             "box": boy_box(MAP_K)}])
CAT = ["hat", "pants", "shirt", "shoes"]
# The map's pieces: their child point in level_boy.png and the size that holds the garment drawn over him there.
MAP_WORN = [((61, 217), (100, 100)), ((62, 54), (90, 96)), ((63, 94), (100, 90)), ((70, 13), (90, 60))]
for c in range(1, 5):
    at, (w, h) = MAP_WORN[c - 1]
    for j in range(1, 8):
        cat = CAT[c - 1]
        (gw, gh), (ox, oy) = GARMENT[cat][1], GARMENT[cat][2]
        box = [round(ox * MAP_K - (at[0] - w / 2), 2), round(oy * MAP_K - (250 - at[1] - h / 2), 2), round(gw * MAP_K, 2),
               round(gh * MAP_K, 2)]
        pic(f"level_item_{c}_{j}.png", w, h, "clothes",
            "family level_item_c_%d shares one size per category; the worn garment scaled to level_boy.png and boxed so it "
            "lands on him from its child point", cat=cat, n=j, at=list(at),
            layers=[{"svg": GARMENT[cat][0], "css": cloth_css(cat, j) + garment_outline(MAP_K, 2.0), "box": box}])
pic("bus.png", 510, 250, "bus", "tyres at (126, 9) and (384, 9) sit symmetric under a 510-wide bus", color="#FFD93D", wheels=[[126, 9], [384, 9]],
    svg="bus/bus_small.svg")
pic("MRN_tyre.png", 80, 80, "tyre", layers=[{"svg": "bus/tyre.svg", "box": [0, 0, 80, 80]}])
pic("home.png", 100, 100, "button", "at (60, 630): 10..110 x 580..680, clear of map button 1 (top 567)", **button("orange", "home", 100, 100))

# ---------------------------------------------------------------- room level frame
on(*ROOMS)
pic("reload.png", 100, 100, "button", "at (950, 635): 900..1000 x 585..685", **button("blue", "reload", 100, 100))
ARROW_WHY = ("arrow.png is the next button of levels 1-2 at (950, 60) (140 x 120: 880..1020 x 0..120) and, at scale s*0.5, "
             "the level 2 target box and probe (70 x 60). Paste: probe at finger - (50, 160); the paste-in-hand picture is drawn with "
             "its nozzle exactly there, so the child who puts the nozzle on the brush head (target at (69, 147)) meets it "
             "(tolerance +-70 x +-60 around the brush head). Brush: probe at finger - (160, 0), where brush_1.png has its bristles; "
             "probe 70 x 60 against bubbles 40 x 40 meets within 55 x 50 of each, so scrubbing the teeth at (509..575, 341) fills "
             "all five together. Glass: probe scale s*0.3 (42 x 36) at finger + (0, 60), the rim of the 100 x 140 glass; "
             "meets bubble 3 (557, 341) within 41 x 38, i.e. rim on the mouth. Towel: probe at the finger meets water-throw.png "
             "(160 x 120 at (558, 320)) within 101 x 78 of the face centre")
# drawn low and right in its box, so it covers less of what stands beside it in the corner
pic("arrow.png", 140, 120, "button", ARROW_WHY, **button("green", "arrow_right", 140, 120, [30, 12, 106, 106]))
pic("btn_next_new.png", 110, 96, "button",
    "next button at (950, 60) in levels 3-5 (895..1005), at (960, 700) in the wash levels (905..1015, clear of the "
    "corner button 818..902) and at (900, 720) on the done screen", **button("green", "arrow_right", 110, 96),
    also=["bus_wash", "lunch_done"])
HAND_WHY = ("the hint hand is drawn with its fingertip at the upper left, (-46, +58) from its centre, i.e. (-37, +46) at scale s*0.8: "
            "the hand points of the hints sit below-right of what they point at (lamp A hand (262, 342) for the lamp at (232, 387)), "
            "so the fingertip lands on the object: (225, 388) on lamp A, (591, 419) on lamp B, (772, 493) on the curtain, "
            "(538, 294) on the blanket, (541, 353) on the mouth")
pic("Indication_Hand.png", 120, 140, "hand", HAND_WHY, svg="shell/hint_hand.svg")

# ---------------------------------------------------------------- level 1
on("wake_up")
pic("level_1_bg_ipad.png", 1024, 768, "bg_bedroom", BG, also=["dress_up"], svg="bedroom/bedroom.svg")
CUR_WHY = ("curtain frames share one size. 260 x 400 at (744, 457) spans 614..874 x 257..657: the hand point (809, 447) and the "
           "middle are inside; lamp B's box ends at x 649, so the middle of the curtain is not in it")
for i in range(1, 6):
    pic(f"cartten_{i}.png", 260, 400, "curtain", CUR_WHY, v=i, svg="bedroom/curtain.svg",
        css=f"#frame1{{display:none !important}} #frame{i}{{display:inline !important}}")
LAMP_WHY = ("lamp and lamp_light share one size (one sprite). 120 x 190: lamp A at (232, 387) spans 172..292 x 292..482 and "
            "contains its hand point (262, 342); lamp B at (589, 416) spans 529..649 x 321..511 and contains (628, 373); "
            "the two boxes are far apart, and the blanket's middle (536, 264) and hand point (575, 248) lie below lamp B's box")
pic("lamp.png", 120, 190, "lamp", LAMP_WHY, on=False, svg="bedroom/lamp.svg")
pic("lamp_light.png", 120, 190, "lamp", LAMP_WHY, on=True, svg="bedroom/lamp.svg",
    css="#glow, #shade-lit {display:inline !important}")
pic("boy-sleeping.png", 500, 240, "boy_sleeping",
    "his eye child (117, 104) lands at (365, 299): the head lies left of the blanket (386..686) on the pillow",
    svg="bedroom/boy_sleeping.svg")
for i in range(1, 4):
    pic(f"eye_{i}.png", 64, 30, "eyes_small", "sleeping boy's eye frames share one size", v=i - 1, svg="bedroom/eyes_small.svg",
        css="#closed{display:none !important} #%s{display:inline !important}" % ["open", "half", "closed"][i - 1])
BL_WHY = ("blanket frames share one size. 300 x 140 at (536, 264) spans 386..686 x 194..334: the hand point (575, 248) and "
          "the middle are inside, and neither lies in lamp B's box (bottom 321) nor lamp A's, which are tested first")
pic("blanket_1.png", 300, 140, "blanket", BL_WHY, v=0, svg="bedroom/blanket.svg")
pic("blanket_2.png", 300, 140, "blanket", BL_WHY, v=1, svg="bedroom/blanket.svg",
    css="#breath1{display:none !important} #breath2{display:inline !important}")
pic("blanket-fold.png", 200, 80, "blanket_fold", svg="bedroom/blanket_fold.svg")
pic("Light-Rays.png", 520, 600, "rays", "translucent rays hanging from (618, 666) by their top centre, from the window down into the room",
    svg="bedroom/rays.svg")
pic("black_1.png", 1024, 768, "overlay", BG + "; semi-transparent dark (the room with two lamps on)", svg="bedroom/night.svg",
    css="#lamps, #warm {display:inline !important} #level{fill:#8A8A8A !important} #glow-stars{opacity:0.5}")
pic("black_2.png", 1024, 768, "overlay", BG + "; semi-transparent, darker (night)", svg="bedroom/night.svg",
    css="#lamps{display:inline !important} #hole-b{display:none !important} #hole-a{opacity:0.3}")

# ---------------------------------------------------------------- level 2
on("freshen_up")
pic("main_screen_ipad.png", 1024, 768, "bg_plain", BG, color="#BDE0FE", svg="shell/plain_bg.svg")
pic("level_2_bg.png", 1024, 768, "bg_bathroom", BG, svg="bathroom/bathroom.svg")
pic("face_1.png", 70, 70, "splash", v=0, svg="bathroom/splash.svg")
pic("face_2.png", 70, 70, "splash", v=1, svg="bathroom/splash.svg",
    css="#left{display:none !important} #right{display:inline !important}")
pic("level_2_penal.png", 900, 190, "panel", "the tool panel along the bottom at (485, 103): 35..935 x 8..198", color="#8ECAE6",
    svg="bathroom/counter.svg")
pic("brush.png", 300, 80, "toothbrush",
    "at (214, 167): 64..364 x 127..207; the bristles at its left end put the head on the target box (69, 147); the hint "
    "fingertip (78, 148) is on it; crem.png child at (3, 29) sits on the bristles", paste=False, svg="bathroom/brush.svg")
pic("brush_1.png", 360, 80, "toothbrush",
    "the brush in the hand is centred on the finger with its bristles 160 points to the left, where the probe is", paste=True, head_at=20,
    svg="bathroom/brush_held.svg")
pic("wash basin.png", 420, 200, "basin", svg="bathroom/basin.svg")
pic("past-2.png", 110, 200, "paste_tube", "standing on the panel at (876, 211): 821..931 x 111..311 contains the hint start (868, 248) and its fingertip (831, 294)", diag=False,
    svg="bathroom/paste_lying.svg")
pic("past-1.png", 200, 360, "paste_tube",
    "the tube in the hand is drawn diagonally with its nozzle at (50, 20) from the bottom left, i.e. finger - (50, 160): the probe's place", diag=True,
    svg="bathroom/paste_held.svg")
pic("crem.png", 64, 24, "cream", svg="bathroom/paste_blob.svg")
pic("clean_tool_bubble_1.png", 40, 40, "foam", "five bubbles 13 to 21 points apart at the mouth; 40 x 40 makes them one foam line",
    svg="bathroom/foam.svg")
for i in range(1, 8):
    pic(f"glassDrinking_{i}.png", 100, 140, "glass",
        "glass frames share one size. The rim is 60 points above the centre where the probe (finger + (0, 60)) is; at (810, 193) "
        "the glass spans 760..860 x 123..263 and contains the hint fingertip (805, 189)", v=i, svg="bathroom/glass.svg",
        css=f"#w1{{display:none !important}} #w{i}{{display:inline !important}}" + (" #hand{display:inline !important}" if i > 1 else ""))
pic("water-throw.png", 160, 120, "water_face", "the wet patch on the face at (558, 320): the towel probe meets it within 101 x 78 of its centre",
    svg="bathroom/water_face.svg")
pic("towel_icon.png", 150, 110, "towel", "at (244, 538): 169..319 x 483..593 contains the hint start (276, 500) and its fingertip (239, 546)", color="#FF8FB1",
    svg="bathroom/towel.svg")
pic("towel_use.png", 170, 130, "towel", color="#FF8FB1", crumpled=True, svg="bathroom/towel_crumpled.svg")

# ---------------------------------------------------------------- level 3
on("breakfast")
pic("level_3_bg.png", 1024, 768, "bg_kitchen", BG, svg="kitchen/kitchen.svg")
pic("level_3_chair.png", 420, 500, "chair", svg="kitchen/chair.svg")
pic("food partical.png", 150, 90, "crumbs",
    "crumbs round the mouth at (556, 344): 481..631 x 299..389; the tissue's 10 x 10 finger box meets them anywhere on the lower face",
    svg="kitchen/crumbs.svg")
pic("level_3_table.png", 700, 240, "table", svg="kitchen/table.svg")
pic("Tissu-Box.png", 150, 110, "tissue_box", "at (238, 246): 163..313 x 191..301 contains the hint start (256, 230) and its fingertip (219, 276)",
    svg="kitchen/tissue_box.svg")
pic("Tissue1.png", 90, 90, "tissue", svg="kitchen/tissue.svg")
FOOD_WHY = ("the four table items share one size, 96 x 130, hung by their top centre: item 3 at (444, 214) spans 396..492 x 84..214 and "
            "holds the food hint fingertip (464, 189); the drink at (352, 347) spans 304..400 x 217..347 and holds the drink hint "
            "(372, 177)'s fingertip (335, 223). The food is drawn at the top of the picture, under the finger, so bringing it to "
            "the lips puts the 10 x 10 finger box on the 20 x 20 mouth zone. The drink is a tall glass with a bent straw whose tip "
            "is at the top right: where the sip puts it (top centre (489, 345)) the glass stands on the table (its foot near y 217) "
            "and the tip, near (530, 337), is at the lips (518..594)")
for i, f in enumerate(["toast", "egg", "apple", "milk"], 1):
    pic(f"item_{i}.png", 96, 130, "food_item", FOOD_WHY, food=f, n=i, svg="kitchen/food.svg",
        css=f".food{{display:none !important}} #{f}{{display:inline !important}}")

# ---------------------------------------------------------------- level 4
on("dress_up")
pic("level_4_penal.png", 600, 440, "panel", "item panel at (344, 316): 44..644 x 96..536 holds the six item slots",
    svg="boy/panel.svg")
# The category tabs show their piece in cream on the category's colour.
PLAIN = ".c{fill:#FFFDF7!important}.cl{fill:#FFFFFF!important}.cd{fill:#F0E2C8!important}"
for c in range(1, 5):
    light, base, dark = CLOTH[c - 1]
    box, k = fitted(CAT[c - 1], (20, 14, 90, 74))
    pic(f"icon_{c}.png", 130, 110, "category_icon",
        "category icons 145 apart, hung from y 150 by their top: 130 wide leaves 15 points between them", cat=CAT[c - 1], n=c,
        layers=[{"svg": "boy/category_tile.svg",
                 "css": f".tile{{fill:{base}!important}}.tile-dark{{fill:{dark}!important}}.tile-light{{stroke:{light}!important}}"},
                {"svg": GARMENT[CAT[c - 1]][0], "css": PLAIN + garment_outline(k, 2.5), "box": box}])
for c in range(1, 5):
    for j in range(1, 8):
        box, k = fitted(CAT[c - 1], (16, 14, 94, 80))
        pic(f"icon_{c}_{j}.png", 130, 120, "clothes",
            "family icon_%d_%d: item slots stand 155 apart in x and 135 in y, so 130 x 120 icons never overlap",
            cat=CAT[c - 1], n=j,
            layers=[{"svg": "boy/item_tile.svg"},
                    {"svg": GARMENT[CAT[c - 1]][0], "css": cloth_css(CAT[c - 1], j) + garment_outline(k, 2.5), "box": box}])
# The worn pieces: their child point in dressup_boy.png (level 5) and the size that holds the garment drawn
# over him there. Level 4 puts them at its own points over the boy, within 5 points of these.
WORN = [((118, 475), (230, 210)), ((136, 119), (220, 200)), ((139, 203), (220, 180)), ((153, 34), (220, 120))]
on("dress_up", "pack_bag")
for c in range(1, 5):
    at, (w, h) = WORN[c - 1]
    for j in range(1, 8):
        pic(f"main_item_{c}_{j}.png", w, h, "clothes",
            "family main_item_c_%d shares one size per category (setTexture keeps the rectangle of main_item_c_1). "
            "Drawn over dressup_boy.png around its level 5 child point: cap on the head, trousers, long-sleeved shirt, "
            "sneakers; each reaches past the pyjamas it covers so the level 4 placing (up to 5 points off) covers them too",
            cat=CAT[c - 1], n=j, at=list(at), svg=GARMENT[CAT[c - 1]][0], css=cloth_css(CAT[c - 1], j))
on("dress_up")
pic("arrow-next.png", 80, 90, "arrow_btn", dir="right", **button("orange", "arrow_right", 80, 90))
pic("arrow-prev.png", 80, 90, "arrow_btn", dir="left", **button("orange", "arrow_left", 80, 90))
on("dress_up", "pack_bag")
DBOY_WHY = ("dressup_boy.png 272 x 550: the level 5 worn pieces at (118, 475), (136, 119), (139, 203), (153, 34) in the boy are "
            "the level 4 worn positions minus the boy's position (786, 342) plus the half size (136, 275)")
pic("dressup_boy.png", 272, 550, "boy_dressup", DBOY_WHY + "; he is boy.png at 0.78, in his pyjamas",
    layers=[{"svg": "boy/boy.svg", "css": outline(DRESSUP_K), "box": boy_box()}])
# The face overlays are boy.png's eye and lip frames at his scale, boxed onto his eyes and mouth: the eye frame's
# eyes at (30|90, 22) on his at (163|223, 230) in boy.png, the lip frame where it stands in boy.png (158, 299).
DBLINK = ["half", "shut", "nearly"]
for i in range(1, 4):
    pic(f"dressup_eye_{i}.png", 120, 120, "face_overlay",
        "eye and lip overlays share one face-sized frame: eyes at (145, 341), lips at (143, 341) in the boy", part="eyes",
        layers=[{"svg": "boy/eyes.svg", "css": f"#{DBLINK[i - 1]}{{display:inline!important}}" + outline(DRESSUP_K),
                 "box": [round(133 * DRESSUP_K + DRESSUP_AT[0] - 85, 2), round(208 * DRESSUP_K + DRESSUP_AT[1] - 149, 2),
                         round(120 * DRESSUP_K, 2), round(44 * DRESSUP_K, 2)]}])
for i in range(1, 3):
    pic(f"dressup_lip_{i}.png", 120, 120, "face_overlay", "lip overlay: his mouth where boy.png's lip frame puts it", part="lips",
        layers=[{"svg": "boy/lips.svg", "css": ["#smile", "#open"][i - 1] + "{display:inline!important}" + outline(DRESSUP_K, 4.0),
                 "box": [round(158 * DRESSUP_K + DRESSUP_AT[0] - 83, 2), round(299 * DRESSUP_K + DRESSUP_AT[1] - 149, 2),
                         round(76 * DRESSUP_K, 2), round(36 * DRESSUP_K, 2)]}])

# ---------------------------------------------------------------- level 5
on("pack_bag")
pic("level_5_bg.png", 1024, 768, "bg_room", BG, svg="schoolroom/room.svg")
BAG_WHY = ("the two bag pictures share one size (one sprite). At (865, 144) the bag spans 770..960 x 49..239; its open top is "
           "at the bag zone (857..887, 211..241), so a finger box (20 x 20) brought to the bag's mouth meets it")
pic("level_5_bag_1.png", 190, 190, "schoolbag", BAG_WHY, color="#4D96FF", open=True, svg="schoolroom/schoolbag.svg",
    css=bag_css("#4DA3FF", open=True))
pic("level_5_bag_2.png", 190, 190, "schoolbag", BAG_WHY, color="#4D96FF", open=False, svg="schoolroom/schoolbag.svg",
    css=bag_css("#4DA3FF", open=False))
pic("think.png", 260, 200, "think", "anchor (0.8, 0) at (706, 454): 498..758 x 454..654, the small circles toward the boy's head",
    svg="schoolroom/think.svg")
THINGS = ["book", "pencil", "ruler", "eraser", "crayons", "notebook", "lunchbox", "bottle", "scissors"]
for i, t in enumerate(THINGS, 1):
    pic(f"level_5_tiem_{i}.png", 100, 90, "school_thing",
        "nine things share one size; the closest homes are 3 and 6 (77 x 95 apart) and 3 and 5 (106 x 74): 100 x 90 never overlap",
        thing=t, n=i, svg="schoolroom/things.svg", css=thing_css(t))
for i, t in enumerate(THINGS, 1):
    pic(f"think_item_{i}.png", 100, 90, "school_thing", "the thought picture n shows the same thing as level_5_tiem_n, moved to the middle", thing=t, n=i,
        layers=[{"svg": "schoolroom/things.svg", "css": thing_css(t), "box": THOUGHT_BOX[t]}])

# ---------------------------------------------------------------- bus wash select
on("bus_select")
pic("WHL_level_screen_bg.png", 1024, 768, "bg_wash", BG, v=0, svg="bus/bg_wash.svg")
pic("btn_level_new.png", 84, 84, "button",
    "home/level button: (75, 575) on the level select, (860, 700) at scale 1 as the wash corner button (818..902), (890, 700) "
    "next to the done button on the lunch box", **button("violet", "menu", 84, 84),
    also=["bus_wash", "bus_dressup", "lunch_box", "lunch_done"])
BUS_WHY = ("WHL_level_%d and every color_bus_%d_%d share one size 776 x 390 (the bus dress-up replaces the picture on one sprite). "
           "'wheels' lists, from the picture's bottom left, every point where a screen puts a tyre behind the bus: the wash "
           "levels and the dress-up (tyre point - bus point + (388, 195)) and the level select (its tyre children). The select's "
           "points lie apart from the others (bus 1: 64 points left and 27 lower), so each wheel well is open and spans both, and "
           "the tyre shows through it on either screen. As the wet/dust cover and hit box of the "
           "wash levels it spans 147..923 x 80..470 (bus 1), which every tool end over the bus reaches")
# (bus point, tyre 1, tyre 2) on the wash levels and on the dress-up; the select's tyre children in the bus picture
WASH_TYRES = {1: ((535, 275), (720, 110), (375, 110)), 2: ((565, 335), (758, 150), (403, 150)),
              3: ((572, 278), (850, 125), (405, 125)), 4: ((590, 287), (868, 115), (337, 121))}
DRESSUP_TYRES = {1: ((550, 415), (735, 250), (390, 250)), 2: ((565, 435), (758, 250), (403, 250)),
                 3: ((572, 420), (850, 265), (405, 265)), 4: ((590, 435), (868, 265), (337, 271))}
SELECT_TYRES = {1: [(164, 3), (517, 3)], 2: [(534, 11), (183, 11)], 3: [(666, 7), (220, 7)], 4: [(665, 28), (134, 28)]}


def bus_wheels(b):
    pts = set(SELECT_TYRES[b])
    for table in (WASH_TYRES, DRESSUP_TYRES):
        (bx, by), *tyres = table[b]
        pts.update((tx - bx + 388, ty - by + 195) for tx, ty in tyres)
    return [list(p) for p in sorted(pts)]


WHEELS = {b: bus_wheels(b) for b in range(1, 5)}
# The bus sources' colours: each family colour as its (light, base, dark) steps of the house palette.
STEPS = {"#FFD93D": ("#FFE27A", "#FFD23F", "#E0A800"), "#F9A03F": ("#FFBE7A", "#F99A3D", "#D0701A"),
         "#4D96FF": ("#8CC6FF", "#4DA3FF", "#2C6FC4"), "#E8505B": ("#F4838B", "#E8505B", "#B8343F"),
         "#6BCB77": ("#92DB9B", "#5CC16A", "#3A8F47"), "#9B5DE5": ("#C1A2F0", "#9B6BE0", "#6E45AE"),
         "#FF8FB1": ("#FFBBD4", "#FF8FB8", "#D9608C"), "#2EC4B6": ("#7ADDD3", "#2EC4B6", "#1D8F84")}


def show(group, first, n):
    """A stylesheet that shows part n of a family whose first part the source shows."""
    return "" if n == first else f"#{group}-{first}{{display:none !important}}#{group}-{n}{{display:inline !important}}"


def bus_css(n, colour):
    light, base, dark = STEPS[colour]
    return (show("bus", 1, n) + f".paint{{fill:{base} !important}}.paint-light{{fill:{light} !important}}"
            f".paint-dark{{fill:{dark} !important}}")
BUSCOL = {1: "#FFD93D", 2: "#F9A03F", 3: "#4D96FF", 4: "#E8505B"}
for i in range(1, 5):
    pic(f"WHL_level_{i}.png", 776, 390, "bus_big", BUS_WHY, n=i, color=BUSCOL[i], wheels=WHEELS[i], also=["bus_wash", "bus_dressup"],
        svg="bus/bus_big.svg", css=bus_css(i, BUSCOL[i]))
pic("tyre.png", 110, 110, "tyre", "tyre, tyre-broken and tyrr_main_%d share one size (they replace each other on one sprite)",
    also=["bus_wash", "bus_dressup"], svg="bus/tyre.svg")
pic("next.png", 80, 100, "arrow_btn",
    "(955, 375) on the level select; rotated 90 degrees at (100, 40) in the tool tray its box is 0..80 high, clear of icon slot 4 (87..203)",
    dir="right", **button("green", "arrow_right", 80, 100), also=["bus_wash"])
pic("prews.png", 80, 100, "arrow_btn", "rotated at (100, 635): 595..675, clear of icon slot 1 (477..593)", dir="left",
    **button("green", "arrow_left", 80, 100),
    also=["bus_wash"])

# ---------------------------------------------------------------- wash levels
on("bus_wash")
# The wash levels' walls (the banner hangs at the side there, clear of the shower's sweep).
WASH_SIDE = "#banner-top{display:none !important}#banner-side{display:inline !important}"
WASH_WALLS = {1: WASH_SIDE, 2: WASH_SIDE + ".wall{fill:#BFE0FF !important}.wall-dark{fill:#8CC6FF !important}",
              3: WASH_SIDE + ".wall{fill:#FFE0C2 !important}.wall-dark{fill:#FFBE7A !important}"}
WASH_WALLS = {v: css + show("under-bus", 0, v) for v, css in WASH_WALLS.items()}
for i in range(1, 4):
    pic(f"WHL_level_{i}_bg.png", 1024, 768, "bg_wash", BG, v=i, svg="bus/bg_wash.svg", css=WASH_WALLS[i])
for i in range(1, 4):
    pic(f"bus_{i}_dust.png", 776, 390, "dust", "the dust cover has the bus's size: it is the hit box the water pipe's spray is "
        "tested against; it leaves the wheel wells of the buses it covers open (bus_3_dust covers buses 3 and 4)", n=i,
        wheels=WHEELS[i] + (WHEELS[4] if i == 3 else []), svg="bus/dust.svg", css=show("dust", 1, i))
for b in range(1, 5):
    for f in range(1, 5):
        pic(f"woter_bus_{b}_{f}.png", 776, 390, "wet_bus", "wet-bus frames share the bus size (one sprite, the towel and polisher target)", n=b, v=f, color=BUSCOL[b], wheels=WHEELS[b],
            svg="bus/wet_bus.svg", css=show("wet", 1, b) + "".join(f".w{k}{{display:inline !important}}" for k in range(2, f + 1)))
pic("tyre-broken.png", 110, 110, "tyre", "see tyre.png; 110 x 110 the pump and brush targets", flat=True, svg="bus/tyre.svg",
    css="#round{display:none !important}#flat{display:inline !important}")
pic("tyre-dust.png", 110, 110, "tyre_dust", "110 x 110 over the tyre: the brush end meets it within 73 points of the tyre centre",
    svg="bus/tyre_dust.svg")
pic("Hint_arrow.png", 90, 60, "hint_arrow", "rotated -45 at the hint point, it points up-right at the tyre", svg="shell/hint_arrow.svg")
TOOLNAMES = ["hose", "brush", "sponge", "big brush", "shower", "towel", "polisher"]
# Each tool's source, and where its icon shows it on the tile (the hose's icon is its own coiled picture).
TOOL_SVG = {1: "bus/tool_hose.svg", 2: "bus/tool_brush.svg", 3: "bus/tool_sponge.svg", 4: "bus/tool_big_brush.svg",
            5: "bus/tool_shower.svg", 6: "bus/tool_towel.svg", 7: "bus/tool_polisher.svg"}
ICON_LAYER = {1: {"svg": "bus/tool_hose_icon.svg", "box": [0, 0, 116, 116]}}
for i in range(1, 8):
    light, base, _ = STEPS[col(i)]
    pic(f"WHL_icon_{i}.png", 116, 116, "tool_icon", "icon slots 130 apart: 116 x 116 leaves 14 points, clear of the rotated page arrows",
        n=i, tool=TOOLNAMES[i - 1], color=col(i),
        layers=[{"svg": "bus/tool_tile.svg", "css": f".tile{{fill:{base} !important}}.tile-light{{fill:{light} !important}}"},
                ICON_LAYER.get(i, {"svg": TOOL_SVG[i], "box": [18, 18, 80, 80]})])
pic("shop_bascket.png", 220, 120, "bucket", front=True, svg="bus/bucket_front.svg")
pic("shop_bascket_down.png", 220, 90, "bucket", "bubble children at (49..153, 16..42) in its space: the foam on top of the bucket", front=False,
    svg="bus/bucket_back.svg")
pic("Bucket-bubble.png", 40, 40, "foam", svg="bathroom/foam.svg")
pic("Bubble_play.png", 110, 110, "foam",
    "foam points stand 80 to 90 apart; 110 x 110 bubbles overlap into one foam coat and the 36 x 36 sponge probe meets a bubble "
    "within 73 points of its centre, so wiping across the bus fills several at once (24 or 29 of 28 or 32 are needed)",
    layers=[{"svg": "bathroom/foam.svg", "box": [0, 0, 110, 110]}])
TOOL_WHY = {
    1: "use_tool_1.png 330 x 700 is a standing hose whose nozzle points left at its top; it is held at finger - (0, 200) and its "
       "water child at (-55, 672) is centred exactly on the probe (finger - (220, -120)): the spray's end is what meets the dust",
    2: "the tyre brush is held at its middle; the probe is at the finger",
    3: "the sponge is held at its middle; the probe is at the finger",
    4: "big brush frames share one size; it sweeps along the brush lane by itself",
    5: "the shower head moves by itself; its drop particles come from (67, 19) in it",
    6: "the towel is held at its middle; the probe is at the finger",
    7: "use_tool_7 and use_tool_7_1 share 270 x 100; held at finger - (30, -50), their steam point (-15, 120) is at tool centre "
       "+ (-150, 70) = finger - (180, -120), the probe: the steam cloud is what meets the bus",
}
TOOLSIZE = {1: (330, 700), 2: (200, 120), 3: (160, 110), 4: (260, 360), 5: (180, 160), 6: (180, 130), 7: (270, 100)}
# The hose stands up from below the screen's bottom edge and the shower hangs from above its top edge,
# so they run off their pictures there.
TOOL_BLEEDS = {1: {"bleeds": ["bottom"]}, 5: {"bleeds": ["top"]}}
for i in range(1, 8):
    w, h = TOOLSIZE[i]
    pic(f"use_tool_{i}.png", w, h, "tool", TOOL_WHY[i] + ". The seven tools are separate sprites, so unlike the other "
        "numbered families they keep their own sizes: the screens' child points (water at (-55, 672) in tool 1, steam at "
        "(-15, 120) in tool 7) and probe offsets fix each one's geometry", n=i, v=0, svg=TOOL_SVG[i], **TOOL_BLEEDS.get(i, {}))
pic("use_tool_4_1.png", 260, 360, "tool", TOOL_WHY[4], n=4, v=1, svg=TOOL_SVG[4],
    css="#strands-1{display:none !important}#strands-2{display:inline !important}")
pic("use_tool_7_1.png", 270, 100, "tool", TOOL_WHY[7], n=7, v=1, svg=TOOL_SVG[7],
    css=f"#puff{{display:inline !important}}#light{{fill:{STEPS['#FFD93D'][0]} !important}}")
for i in range(1, 4):
    pic(f"water-{i}.png", 260, 120, "water_jet", "water frames share one size: a jet whose right end is at the hose nozzle, centred on the probe", v=i,
        svg="bus/water_jet.svg", css=show("water", 1, i))
pic("star.png", 70, 70, "star", svg="shell/star.svg")
pic("pump_1.png", 120, 240, "pump",
    "pump body 120 x 240; its handle child at (52, 211) is on top, its pipe child at (-40, 87) reaches the tyre about 200 points "
    "to the side (pump at (923, 116), tyre at (720, 110))", svg="bus/pump.svg")
pic("pump_2.png", 140, 60, "pump_handle", "the handle bar (52 +- 70, 211 +- 30 in the pump's space) is the pump's tap target",
    svg="bus/pump_handle.svg")
pic("pump-pipe.png", 200, 60, "pump_pipe", svg="bus/pump_pipe.svg")

# ---------------------------------------------------------------- bus dress-up
on("bus_dressup")
pic("Coin_Bg_ipad.png", 1024, 768, "bg_panel", BG + "; the item panel backdrop", svg="bus/panel.svg")


def deco_css(r, c):
    """Shows decoration c of set r (1 stickers, 2 toys) of the decorations' source."""
    return "" if (r, c) == (1, 1) else f"#item-1-1{{display:none !important}}#item-{r}-{c}{{display:inline !important}}"


for r in range(1, 3):
    for c in range(1, 11):
        pic(f"penal_icon_{r}_{c}.png", 150, 130, "deco_item",
            "panel slots 180 apart in x and 155 in y: 150 x 130 icons never overlap", set=r, n=c, framed=True,
            layers=[{"svg": "bus/deco_tile.svg"}, {"svg": "bus/deco_items.svg", "css": deco_css(r, c), "box": [12, 10, 126, 108]}])
pic("close_decoration.png", 90, 90, "button", "at (935, 647): 890..980 x 602..692", **button("red", "cross", 90, 90))
for i in range(1, 11):
    pic(f"bg_main_{i}.png", 1024, 768, "bg_street", BG + "; family bg_main_%d 1..10", n=i, svg="bus/streets.svg", css=show("scene", 1, i))
DRESS = ["background", "paint", "tyres", "stickers", "toys"]
for i in range(1, 6):
    light, base, _ = STEPS[col(i + 2)]
    pic(f"dress_icon_{i}.png", 116, 116, "dress_icon", "button slots 130 apart: 116 x 116 leaves 14 points", n=i, what=DRESS[i - 1], color=col(i + 2),
        svg="bus/dress_icons.svg", css=show("icon", 1, i) + f".button{{fill:{base} !important}}.button-light{{stroke:{light} !important}}")
# Four paints per bus, none of them the bus's own colour, so every press of the paint button shows a change.
PAINTS = {1: ["#E8505B", "#6BCB77", "#9B5DE5", "#FF8FB1"], 2: ["#E8505B", "#6BCB77", "#9B5DE5", "#4D96FF"],
          3: ["#E8505B", "#6BCB77", "#9B5DE5", "#FFD93D"], 4: ["#2EC4B6", "#6BCB77", "#9B5DE5", "#FFD93D"]}
for b in range(1, 5):
    for c in range(1, 5):
        pic(f"color_bus_{b}_{c}.png", 776, 390, "bus_big", BUS_WHY, n=b, color=PAINTS[b][c - 1], wheels=WHEELS[b], paint=c,
            svg="bus/bus_big.svg", css=bus_css(b, PAINTS[b][c - 1]))
TYCOL = ["#E8505B", "#4D96FF", "#6BCB77", "#F9A03F", "#9B5DE5", "#FFD93D"]
for i in range(1, 7):
    pic(f"tyrr_main_{i}.png", 110, 110, "tyre", "see tyre.png; each set its own rim colour and hub pattern", rim=TYCOL[i - 1], n=i, hub=i,
        svg="bus/tyre.svg", css=f".rim{{fill:{STEPS[TYCOL[i - 1]][0]} !important}}.rim-dark{{fill:{STEPS[TYCOL[i - 1]][1]} !important}}"
        + ("" if i == 1 else f"#hub-nuts{{display:none !important}}#hub-{i}{{display:inline !important}}"))
for r in range(1, 3):
    for c in range(1, 11):
        pic(f"WHL_main_item_{r}_{c}.png", 140, 120, "deco_item", "dropped on the bus at (550, 415) and dragged; one size for the family", set=r, n=c,
            svg="bus/deco_items.svg", css=deco_css(r, c))

# ---------------------------------------------------------------- lunch box
# The lunch box's pictures are drawn from the sources in art/lunch, each family from one source restyled by
# name. The families walk through the palette (base, light, dark, and the box's floor tint); a box and its
# lid of one number read as a set.
LUNCH_TONES = [("#E8505B", "#F4838B", "#B8343F", "#FFF1EC"), ("#4DA3FF", "#8CC6FF", "#2C6FC4", "#EEF6FF"),
               ("#5CC16A", "#92DB9B", "#3A8F47", "#EFFAF0"), ("#FFD23F", "#FFE27A", "#E0A800", "#FFFBE6"),
               ("#9B6BE0", "#C1A2F0", "#6E45AE", "#F5F0FD"), ("#FF8FB8", "#FFBBD4", "#D9608C", "#FFF0F5"),
               ("#2EC4B6", "#7ADDD3", "#1D8F84", "#EAFAF8"), ("#F99A3D", "#FFBE7A", "#D0701A", "#FFF4E8")]


def tones(i, shown=None, hidden=".pattern"):
    """A stylesheet giving variant i the i-th tones and showing, of the parts `hidden` names, only `shown`."""
    base, light, dark, floor = LUNCH_TONES[(i - 1) % len(LUNCH_TONES)]
    css = (f".base{{fill:{base} !important}} .light{{fill:{light} !important}} .dark{{fill:{dark} !important}} "
           f".floor{{fill:{floor} !important}}")
    if shown:
        css += f" {hidden}{{display:none !important}} #{shown}{{display:inline !important}}"
    return css


# Each sticker's picture and the tint of its backing (the moon's is the night sky).
STICKER_BACKS = ["#EEF6FF", "#FFFDF7", "#EFFAF0", "#EAF4FF", "#E8F4FF", "#EFFAF0", "#EAF6FF", "#FFF6E0", "#3E4F8F", "#DDEBFF"]


def sticker_css(i):
    return f".motif{{display:none !important}} #s{i}{{display:inline !important}} .back{{fill:{STICKER_BACKS[i - 1]} !important}}"


# The burgers: bun (golden or wholemeal), sesame or not, greens, the middle layer(s) and the patty.
BUNS = {"golden": ".bun{fill:#F2B35A !important} .bun-light{fill:#FFD08A !important} .bun-dark{fill:#D0701A !important}",
        "wholemeal": ".bun{fill:#C98B55 !important} .bun-light{fill:#E0A872 !important} .bun-dark{fill:#7A4A26 !important}"}
BURGERS = [("golden", "sesame lettuce cheese beef"), ("golden", "sesame lettuce tomato beef"),
           ("wholemeal", "lettuce egg chicken"), ("golden", "onion cheese beef"),
           ("wholemeal", "sesame lettuce tomato chicken"), ("golden", "sesame onion egg beef"),
           ("wholemeal", "onion cheese chicken"), ("golden", "lettuce egg chicken"),
           ("wholemeal", "sesame onion tomato beef"), ("wholemeal", "lettuce cheese pickles beef")]


def food_css(f, i):
    """Fruits and cookies show their i-th picture; a burger shows its bun and layers."""
    if f == "burger":
        bun, parts = BURGERS[i - 1]
        shown = ", ".join(f"#{p}" for p in parts.split())
        return f"{BUNS[bun]} .alt{{display:none !important}} {shown}{{display:inline !important}}"
    return f".{f}{{display:none !important}} #{f[0]}{i}{{display:inline !important}}"


# Where each source draws its thing (x0, y0, x1, y1), so a tile or an icon can show it enlarged.
LUNCH_SOURCES = {"box": ("lunch/box.svg", 460, 300, (72, 3, 458, 298)),
                 "cover": ("lunch/cover.svg", 480, 140, (8, 3, 370, 138)),
                 "cutlery": ("lunch/cutlery.svg", 260, 90, (8, 8, 222, 70)),
                 "bottle": ("lunch/bottle.svg", 100, 220, (4, 6, 94, 216)),
                 "sticker": ("lunch/sticker.svg", 110, 90, (11, 3, 100, 88)),
                 "fruit": ("lunch/fruit.svg", 120, 80, (42, 5, 116, 75)),
                 "burger": ("lunch/burger.svg", 120, 120, (4, 20, 116, 116)),
                 "cookie": ("lunch/cookie.svg", 100, 90, (14, 9, 86, 81))}


def shown_in(thing, target, css=""):
    """A layer drawing `thing`'s source so that its drawing fills the rectangle target (x0, y0, x1, y1), centred."""
    svg, w, h, (x0, y0, x1, y1) = LUNCH_SOURCES[thing]
    k = min((target[2] - target[0]) / (x1 - x0), (target[3] - target[1]) / (y1 - y0))
    cx, cy = (target[0] + target[2]) / 2 - (x0 + x1) / 2 * k, (target[1] + target[3]) / 2 - (y0 + y1) / 2 * k
    layer = {"svg": svg, "box": [round(cx, 2), round(cy, 2), round(w * k, 2), round(h * k, 2)]}
    if css:
        layer["css"] = css
    return layer


def shown_together(parts, target):
    """Layers drawing several sources as the screen places them (each: thing, its canvas's top-left on the
    screen, css), scaled together so that their drawings fill the rectangle target, centred."""
    rects = []
    for thing, (ox, oy), _ in parts:
        x0, y0, x1, y1 = LUNCH_SOURCES[thing][3]
        rects.append((ox + x0, oy + y0, ox + x1, oy + y1))
    ux0, uy0 = min(r[0] for r in rects), min(r[1] for r in rects)
    ux1, uy1 = max(r[2] for r in rects), max(r[3] for r in rects)
    k = min((target[2] - target[0]) / (ux1 - ux0), (target[3] - target[1]) / (uy1 - uy0))
    tx = (target[0] + target[2]) / 2 - (ux0 + ux1) / 2 * k
    ty = (target[1] + target[3]) / 2 - (uy0 + uy1) / 2 * k
    layers = []
    for thing, (ox, oy), css in parts:
        svg, w, h, _ = LUNCH_SOURCES[thing]
        layers.append({"svg": svg, "css": css,
                       "box": [round(tx + ox * k, 2), round(ty + oy * k, 2), round(w * k, 2), round(h * k, 2)]})
    return layers


# The box in plain grey, for the lid's tile: the lid shows in colour where it stands on the box.
GREY_BOX = (".base{fill:#D5DCE3 !important} .light{fill:#FFFFFF !important} .dark{fill:#AAB4BF !important} "
            ".floor{fill:#F4F6F8 !important}")

on("lunch_box")
pic("bg_playarea.png", 1024, 768, "bg_table", BG + "; the tray along the bottom lies under the category tiles (y 570..676 "
    "from the top) and the place mat under the box", svg="lunch/bg_table.svg")
on("lunch_done")
pic("bg_share.png", 1024, 768, "bg_party", BG + "; the confetti falls from the top edge and thins out towards the bottom, "
    "where \"Well done!\" stands under the box (y 610..740 from the top), clear of the buttons and the box", svg="lunch/bg_party.svg")
on("lunch_box")
BTN_WHY = ("eight category buttons 125 apart at y 145, scale 0.95: 120 x 110 gives 114 x 105 boxes with 11 points between them, "
           "the last ending at 1012")
# Each tray tile shows what it changes, as a picture on a card: the lid (in colour, on a grey box, as the
# screen stands it), the open box, a spoon and fork, a burger, a cookie, a red apple, a bottle, a sticker
# (in a colour apart from the tile's).
TILE_CARD = (20, 17, 100, 85)
pic("btnCover.png", 120, 110, "lunch_button", BTN_WHY,
    layers=[{"svg": "lunch/tile.svg", "css": tones(1)}] +
    shown_together([("cover", (290, 68), tones(2, "stars")), ("box", (210, 188), GREY_BOX)], TILE_CARD))
for nm, thing, tone, css in [("btnBox", "box", 2, tones(8)),
                             ("btnSpoon", "cutlery", 3, tones(1, "dots", ".deco")),
                             ("btnBurger", "burger", 8, food_css("burger", 1)),
                             ("btnCookie", "cookie", 5, food_css("cookie", 1)),
                             ("btnFruit", "fruit", 3, food_css("fruit", 1)),
                             ("btnBottle", "bottle", 7, tones(2, "dots")),
                             ("btnSticker", "sticker", 6, sticker_css(1))]:
    pic(f"{nm}.png", 120, 110, "lunch_button", BTN_WHY,
        layers=[{"svg": "lunch/tile.svg", "css": tones(tone)}, shown_in(thing, TILE_CARD, css)])
pic("panel.png", 170, 540, "panel",
    "open at (90, 485): 5..175 x 215..755 behind the icon column (x 95, y 700..350) and the page button (y 265); "
    "its wells lie under the five icon places (x 90, y 55, 150, 235, 320, 405 in the picture), so a hidden icon leaves an "
    "empty well", svg="lunch/panel.svg")
pic("handkerchief1.png", 200, 160, "handkerchief", also=["lunch_done"], svg="lunch/handkerchief.svg")
pic("hand.png", 100, 120, "hand_down", "bobs 100 points above a food in the box, pointing down at it: the fingertip at "
    "(52, 112), 52 points below the picture's centre", svg="lunch/hand_down.svg")
pic("btn_new_done.png", 72, 72, "button", "at (990, 700): 954..1026, as large as fits at the right edge", **button("green", "tick", 72, 72))
pic("btnNext.png", 120, 90, "button", "page button at scale 0.65 (78 x 59) at (95, 265), below the fifth icon slot (350)", **button("orange", "arrow_down", 120, 90))
on("lunch_box", "lunch_done")  # the done screen shows the finished box
BOXWHY = ("family box%d: at (440, 430) 460 x 300 spans 210..670 x 280..580; the foods' spots (420, 520), (515, 430), (337, 458) are inside "
          "it, one per compartment, and each drop rectangle starts at its food's centre, so an icon (90 x 80) dropped on the food's spot meets it. "
          "The body starts at x 284 on the screen, right of the bottle (180..280), and its front tray holds the spoon and fork")
LID_PATTERNS = ["dots", "stars", "hearts", "flowers"]
for i in range(1, 9):
    pic(f"box{i}.png", 460, 300, "lunchbox", BOXWHY, n=i, svg="lunch/box.svg", css=tones(i))
for i in range(1, 9):
    pic(f"cover{i}.png", 480, 140, "lid", "family cover%d: the open lid behind the box at (530, 630); the box (z 2) hides "
        "its hinge edge, so the lid is drawn over the box's back wall (screen x 298..660), the rest of the canvas empty",
        n=i, svg="lunch/cover.svg", css=tones(i, LID_PATTERNS[(i - 1) % 4]))
# Cutlery and bottles follow the tones from another start than the boxes, so the first of each does not
# match the first box in colour.
for i in range(1, 10):
    pic(f"spoon-fork{i}.png", 260, 90, "cutlery", "family spoon-fork%d: at (560, 320) it spans 430..690 x 403..493 "
        "(screen, y down), over the box's front tray (inside 304..655 x 407..472): drawn within x 8..222, y 8..70",
        n=i, svg="lunch/cutlery.svg", css=tones(i + 1, ["dots", "bands", "hearts"][(i - 1) % 3], ".deco"))
for i in range(1, 11):
    pic(f"bottle{i}.png", 100, 220, "drink_bottle", "family bottle%d at (230, 550): 180..280, the box (z 2, over it) "
        "starts at 284, so the bottle stands beside the box", n=i, svg="lunch/bottle.svg",
        css=tones(i + 2, ["dots", "stripes", "stars"][(i - 1) % 3]))
for i in range(1, 11):
    pic(f"sticker{i}.png", 110, 90, "sticker", "family sticker%d on the lid at (520, 630), turned 17 degrees", n=i,
        svg="lunch/sticker.svg", css=sticker_css(i))
# Foods sized to their compartments of the box: fruit (420, 520) in the top band, burger (515, 430) at the
# bottom right, cookie (337, 458) at the left; so sized, the three barely touch. Fruits 1 to 5 fill panel page 1
# and 6 to 10 page 2: ten different fruits. A panel icon shows its food enlarged to fill the icon.
FOODS = {"fruit": (120, 80), "burger": (120, 120), "cookie": (100, 90)}
for f, (w, h) in FOODS.items():
    for i in range(1, 11):
        pic(f"{f}{i}.png", w, h, f, f"family {f}%d: the food in the box", n=i, svg=f"lunch/{f}.svg", css=food_css(f, i))
on("lunch_box")
for f in FOODS:
    for i in range(1, 11):
        pic(f"icon_{f}{i}.png", 90, 80, f, f"family icon_{f}%d: panel slots 85 to 95 apart in y, so 90 x 80 icons never overlap; "
            "the food alone, on the well the panel draws under it", n=i,
            layers=[shown_in(f, (3, 3, 87, 77), food_css(f, i))])

# ---------------------------------------------------------------- particle textures
PTEX = {
    "complate_partical.plist": ("particle_star.png", "#FFD93D", "star"),
    "fruit.plist": ("particle_fruit.png", "#FF8FB1", "spark"),
    "burger.plist": ("particle_burger.png", "#F9A03F", "spark"),
    "cookie.plist": ("particle_cookie.png", "#C98B4E", "spark"),
    "sticker.plist": ("particle_sticker.png", "#9B5DE5", "star"),
    "fallingConfeti.plist": ("particle_confetti.png", "#FFFFFF", "confetti"),
    "steam-ipad.plist": ("particle_steam.png", "#FFFFFF", "puff"),
    "waterDrop_ipad.plist": ("particle_drop.png", "#4D96FF", "drop"),
}
# The bursts' textures are light with a darker rim (the emitters tint them), so they show on any wall.
PSVG = {"particle_star.png": "shell/particle_star.svg", "particle_fruit.png": "shell/particle_spark.svg",
        "particle_burger.png": "shell/particle_spark.svg", "particle_cookie.png": "shell/particle_spark.svg",
        "particle_sticker.png": "shell/particle_sticker.svg", "particle_confetti.png": "shell/particle_confetti.svg",
        "particle_steam.png": "shell/particle_steam.svg", "particle_drop.png": "shell/particle_drop.svg"}
PARTICLE_SCREENS = {
    "complate_partical.plist": ROOMS, "fruit.plist": ROOMS + ["lunch_box", "bus_wash", "bus_dressup"],
    "burger.plist": ["lunch_box"], "cookie.plist": ["lunch_box"], "sticker.plist": ["lunch_box"],
    "fallingConfeti.plist": ["lunch_done"], "steam-ipad.plist": ["bus_wash"], "waterDrop_ipad.plist": ["bus_wash"],
}
for p, (tex, c, shape) in PTEX.items():
    on(*PARTICLE_SCREENS[p])
    pic(tex, 32, 32, "particle", f"texture of {p}", color=c, shape=shape, svg=PSVG[tex])


def plist(name, **k):
    d = {
        "maxParticles": 60, "duration": 2.0, "particleLifespan": 1.0, "particleLifespanVariance": 0.3,
        "angle": 90.0, "angleVariance": 360.0, "speed": 200.0, "speedVariance": 60.0,
        "gravityx": 0.0, "gravityy": 0.0, "sourcePositionVariancex": 10.0, "sourcePositionVariancey": 10.0,
        "startParticleSize": 32.0, "startParticleSizeVariance": 10.0, "finishParticleSize": 8.0, "finishParticleSizeVariance": 4.0,
        "rotationStart": 0.0, "rotationStartVariance": 180.0, "rotationEnd": 360.0, "rotationEndVariance": 180.0,
        "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0, "startColorVarianceAlpha": 0.0,
        "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0, "finishColorVarianceAlpha": 0.0,
        "blendFuncSource": 770, "blendFuncDestination": 771, "emitterType": 0,
        "textureFileName": PTEX[name][0],
    }
    for kk, vv in k.items():
        d[kk] = float(vv) if isinstance(vv, float) else vv
    parts.append({"name": name, "keys": d})


plist("complate_partical.plist", maxParticles=120, duration=2.0, particleLifespan=1.2, speed=260.0, speedVariance=90.0,
      gravityy=-250.0, sourcePositionVariancex=80.0, startParticleSize=36.0, startColorVarianceRed=0.15, startColorVarianceGreen=0.15,
      startColorVarianceBlue=0.15)
for nm, red, green, blue in [("fruit.plist", 1.0, 0.55, 0.7), ("burger.plist", 1.0, 0.65, 0.25), ("cookie.plist", 0.8, 0.55, 0.3),
                             ("sticker.plist", 0.7, 0.4, 1.0)]:
    plist(nm, maxParticles=40, duration=0.3, particleLifespan=0.6, particleLifespanVariance=0.2, speed=150.0, speedVariance=50.0,
          startParticleSize=28.0, finishParticleSize=4.0, startColorRed=red, startColorGreen=green, startColorBlue=blue,
          startColorVarianceRed=0.15, startColorVarianceGreen=0.15, startColorVarianceBlue=0.15)
plist("fallingConfeti.plist", maxParticles=150, duration=-1.0, particleLifespan=5.0, particleLifespanVariance=1.0, angle=270.0,
      angleVariance=15.0, speed=90.0, speedVariance=40.0, gravityy=-40.0, sourcePositionVariancex=512.0, sourcePositionVariancey=0.0,
      startParticleSize=20.0, finishParticleSize=20.0, finishParticleSizeVariance=6.0, rotationEnd=720.0, startColorRed=0.6,
      startColorGreen=0.6, startColorBlue=0.6, startColorVarianceRed=0.4, startColorVarianceGreen=0.4, startColorVarianceBlue=0.4,
      finishColorAlpha=1.0, finishColorRed=0.6, finishColorGreen=0.6, finishColorBlue=0.6, finishColorVarianceRed=0.4,
      finishColorVarianceGreen=0.4, finishColorVarianceBlue=0.4)
plist("steam-ipad.plist", maxParticles=50, duration=-1.0, particleLifespan=1.2, angle=135.0, angleVariance=20.0, speed=80.0,
      speedVariance=20.0, gravityy=40.0, sourcePositionVariancex=6.0, sourcePositionVariancey=6.0, startParticleSize=24.0,
      finishParticleSize=70.0, startColorAlpha=0.7, finishColorAlpha=0.0)
plist("waterDrop_ipad.plist", maxParticles=80, duration=-1.0, particleLifespan=0.9, angle=270.0, angleVariance=12.0, speed=120.0,
      speedVariance=30.0, gravityy=-500.0, sourcePositionVariancex=40.0, sourcePositionVariancey=4.0, startParticleSize=18.0,
      finishParticleSize=14.0, rotationEnd=0.0, rotationStartVariance=0.0, rotationEndVariance=0.0, startColorRed=0.6,
      startColorGreen=0.8, startColorBlue=1.0, finishColorRed=0.6, finishColorGreen=0.8, finishColorBlue=1.0, finishColorAlpha=0.3)

# ---------------------------------------------------------------- sounds
# Loudness is the gated RMS of tools/assetgen/pcm.h, in dBFS: effects and voices share one level, the
# music sits below them (the game also plays it at half volume under the effects). "max_s" is the
# longest a sound may run where a screen cuts it off or waits on it, with the reason in "why".
LOUD, MUSIC_LOUD = -18.0, -22.0


def sound(name, kind, max_s=None, why=None, **kw):
    e = {"name": name, "kind": kind, "loudness": kw.pop("loudness", LOUD)}
    e.update(kw)
    if max_s:
        e["max_s"] = max_s
        e["why"] = why
    sounds.append(e)


def voice(name, text, max_s=4.0, why="a prompt is spoken once, 1 s after its level is built; done before the hint hand"):
    sound(name, "voice", max_s, why, text=text)


def instrument(name, parts, max_s=1.5, why=None, bpm=120):
    """An instrument effect: parts of General MIDI programs (0-based) or drums, notes as tools/assetgen/midi.h reads them."""
    sound(name, "instrument", max_s, why or "a button or choice sound, over before the next tap can come", bpm=bpm,
          parts=parts)


def noise(name, args, max_s=None, why=None, loop=None):
    """A noise from sox; a looping one is made `loop` seconds long plus the crossfade its sox length adds."""
    kw = {"sox": [[str(a) for a in layer] for layer in args] if isinstance(args[0], list) else [str(a) for a in args]}
    if loop:
        kw.update(loops=True, loop_s=loop)
    sound(name, "noise", max_s, why, **kw)


PRAISE = "a praise line plays at most once per 5 s; it ends well before the next may start"
for nm, txt in [("Turn on the lamp.mp3", "Turn on the lamp."), ("Open the curtain.mp3", "Open the curtain."),
                ("Fold the blanket.mp3", "Fold the blanket."), ("Help him to fresh up !.mp3", "Help him to fresh up!"),
                ("lets Have some yummy breakfast.mp3", "Let's have some yummy breakfast!"),
                ("Help him get ready for the school.mp3", "Help him get ready for the school."),
                ("Help him pack his school bag.mp3", "Help him pack his school bag.")]:
    voice(nm, txt)
for nm, txt in [("awesome.mp3", "Awesome!"), ("fantastic.mp3", "Fantastic!"), ("great!.mp3", "Great!"),
                ("Perfect!.mp3", "Perfect!")]:
    voice(nm, txt, 2.5, PRAISE)
voice("wow, it was delicious !.mp3", "Wow, it was delicious!", 3.5, "said as the drink lights up; the hint hand follows 1 s later")
voice("perfect.mp3", "Perfect! Well done!", 3.5, "said as the finished lunch box is shown")
voice("ohono.mp3", "Oh no!", 2.0, "a wrong thing at the bag says it at most once per 2 s")
sound("Kids Cheering.mp3", "cheer", 4.0, "the breakfast is eaten; a short burst of joy", text="Yay! Hooray!",
      crowd=["synth", "3.0", "pinknoise", "bandpass", "1700", "1400", "tremolo", "6.5", "45", "fade", "q", "0.25",
             "3.0", "1.4", "vol", "0.07"])
sound("title.mp3", "jingle", 5.0, "the title tune, heard while the title slides in", tune="title")
sound("bg_music.mp3", "music", loudness=MUSIC_LOUD, tune="morning", loops=True)

# Taps, clicks and stings. Programs: 8 celesta, 9 glockenspiel, 12 marimba, 13 xylophone, 46 harp,
# 115 woodblock; drum keys: 76/77 high/low wood block, 75 claves, 81 open triangle.
instrument("Button_Click.mp3", [dict(program=12, notes="g5:.5@90"), dict(drums=True, notes="76:.5@100")])
instrument("button_more.mp3", [dict(program=12, notes="e5:.2 c6:.6")])
instrument("button-17.mp3", [dict(program=13, notes="g5:.18 d6:.5")])
instrument("levelButtonClick.mp3", [dict(program=9, notes="c6:.16 e6:.16 g6:.6@90"),
                                    dict(program=12, notes="c5:.16 e5:.16 g5:.6@80")])
instrument("play_btn_click.mp3", [dict(program=12, notes="c5:.15 e5:.15 g5:.15 c6:.8"),
                                  dict(program=9, notes="r:.45 c7:.8@70")],
           why="the play button's sound; the map follows 0.3 s later and lets it ring out")
instrument("click.mp3", [dict(program=115, notes="c6:.3@110"), dict(drums=True, notes="76:.3@90")])
instrument("arrow.mp3", [dict(program=13, notes="c6:.12 e6:.12 g6:.5")])
instrument("select.mp3", [dict(program=8, notes="g6:.12 c7:.12 e7:.12 g7:.7"),
                          dict(program=9, notes="r:.36 g7:.7@60")])
instrument("rightShape.mp3", [dict(program=9, notes="c6:.18 e6:.18 g6:.18 c7:1.2"),
                              dict(program=12, notes="c5:.18 e5:.18 g5:.18 c5+e5+g5+c6:1.2@90"),
                              dict(drums=True, notes="r:.54 81:1@70")], max_s=2.0,
           why="a success sting; the next step's sounds may start over its ringing tail")
instrument("next_page.mp3", [dict(program=13, notes="c6:.18 g6:.5")])
instrument("previous_page.mp3", [dict(program=13, notes="g6:.18 c6:.5")])
instrument("show_panel.mp3", [dict(program=46, notes="c5:.07 e5:.07 g5:.07 c6:.07 e6:.07 g6:.6", velocity=90)],
           why="the panel slides open over 0.5 s")

# Noises, shaped from sox's noise and tone generators (fixed seed through -R).
noise("brushing-teeth.mp3", ["synth", "0.8", "whitenoise", "synth", "0.8", "trapezium", "amod", "6", "0", "0", "15",
                             "50", "90", "highpass", "2500", "lowpass", "9000", "fade", "q", "0.02", "0.8", "0.1"],
      0.9, "restarted every 0.5 s while the brush moves, and cut when the finger lifts")
noise("cloth-rub.mp3", ["synth", "0.7", "pinknoise", "highpass", "250", "lowpass", "3000", "tremolo", "5", "80",
                        "fade", "q", "0.05", "0.7", "0.15"],
      0.9, "restarted every 0.5 s while the towel rubs, and cut when the finger lifts")
# Chewing: crunchy bursts over the softer sound of the mouth between them, so the loop never falls silent.
noise("eat.mp3", ["synth", "1.6", "whitenoise", "synth", "1.6", "trapezium", "amod", "2.5", "35", "0", "5", "20", "55",
                  "lowpass", "2800", "highpass", "200", "equalizer", "900", "1q", "5"], loop=1.6)
# Gulps: a rising bubble of tone each 0.5 s, over a low slosh of the drink.
noise("drink.mp3", [["synth", "0.22", "sine", "170:520", "fade", "q", "0.015", "0.22", "0.12", "lowpass", "1400", "pad",
                     "0", "0.28", "repeat", "3"],
                    ["synth", "2.0", "brownnoise", "lowpass", "700", "tremolo", "2", "60", "vol", "0.3"]], loop=1.5)
noise("pipe.mp3", ["synth", "2.3", "whitenoise", "highpass", "300", "lowpass", "4500", "equalizer", "1100", "1.5q", "4",
                   "tremolo", "11", "12"], loop=2.0)
noise("brush.mp3", ["synth", "1.1", "whitenoise", "synth", "1.1", "trapezium", "amod", "5", "0", "0", "30", "55", "95",
                    "bandpass", "3000", "2000", "fade", "q", "0.03", "1.1", "0.2"],
      1.2, "the brush's sound is stopped 1.2 s after it starts")
noise("sponge.mp3", ["synth", "1.1", "pinknoise", "lowpass", "1500", "highpass", "150", "tremolo", "3.5", "85",
                     "phaser", "0.8", "0.74", "3", "0.4", "0.5", "-t", "fade", "q", "0.05", "1.1", "0.25"],
      1.2, "the sponge's sound is stopped 1.2 s after it starts")
noise("big_brush.mp3", ["synth", "3.0", "pinknoise", "synth", "3.0", "sine", "amod", "12", "40", "bandpass", "1100",
                        "1200", "fade", "q", "0.4", "3.0", "0.8"],
      9.0, "plays once as the big brush sweeps by; the step ends 9 s later")
noise("shower.mp3", ["synth", "2.3", "whitenoise", "highpass", "1500", "lowpass", "9000", "tremolo", "17", "10"],
      loop=2.0)
noise("towel.mp3", ["synth", "0.45", "pinknoise", "bandpass", "1500", "1800", "tremolo", "9", "70", "fade", "q", "0.03",
                    "0.45", "0.15"], 0.5, "the towel's sound is stopped 0.5 s after it starts")
noise("Electric razor.mp3", ["synth", "1.2", "sawtooth", "105", "highpass", "150", "lowpass", "2400", "overdrive", "6",
                             "equalizer", "1500", "1q", "5", "tremolo", "52.5", "20"], loop=1.0)
noise("pump.mp3", ["synth", "0.55", "pinknoise", "bandpass", "2500", "2200", "fade", "h", "0.18", "0.55", "0.3", "pad",
                   "0", "0.25"], 1.1, "one stroke of the pump handle, 0.5 s down and 0.5 s up")

manifest = {
    "_comment": "Every picture (.png), sound (.mp3) and particle file (.plist) the game loads, once each. Written by "
                "assets/make_manifest.py; read by tools/assetgen. Sizes in points at scale 1; 'why' gives the size reasoning.",
    "screens": SCREENS, "pictures": pics, "sounds": sounds, "particles": parts,
}
print(json.dumps(manifest, indent=1, ensure_ascii=False))
