"""The "pregame" kind: everything the pre-game screens read. The window
templates of the "pregame" set (ui/pregame), the splash, title and loading
bar pictures, the realm descriptions (pregame/Realmdesc.mpk), the character
scenes (pregame/charscreen*.nif), the random-name file (CharMan/names.dat),
the loading screens (localdata.mpk: loading.dat and fig3descriptions.csv,
the pictures as .dds), the tips (data/loading/tips.dat) and the figure
conversion tables (tables of the game data archive, written by the
gamedata area)."""
import os
import subprocess
import tempfile

import numpy as np
from xml.sax.saxutils import escape

from . import archives, nifs
from .images import tga
from .interface import button_sheet

KEYS = {"kind", "realms", "names", "tips", "regions", "title", "tooltips"}
REGION_KEYS = {"id", "name", "pictures", "instance"}
SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768

# The three realms' sections of realmdesc.txt and their scene files.
REALMS = (("RURORO", "alb"), ("ZAZIRED", "mid"), ("DIZAZAZE", "hib"))


def _font(size, bold=False):
    from PIL import ImageFont
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    return ImageFont.truetype(os.path.join("/usr/share/fonts/truetype/dejavu", name), size)


def picture(size, top, bottom, text=None, text_size=48):
    """A square picture shaded from the top colour to the bottom one with an
    optional centred text."""
    from PIL import Image, ImageDraw
    y = np.linspace(0.0, 1.0, size)[:, None, None]
    rgba = np.array(top, dtype=np.float64) * (1 - y) + np.array(bottom, dtype=np.float64) * y
    rgba = np.broadcast_to(rgba, (size, size, 4)).copy()
    image = Image.fromarray(np.clip(np.rint(rgba), 0, 255).astype(np.uint8), "RGBA")
    if text:
        draw = ImageDraw.Draw(image)
        font = _font(text_size, bold=True)
        width = draw.textlength(text, font=font)
        draw.text(((size - width) / 2, size * 0.3), text, font=font, fill=(235, 215, 160, 255))
    return np.array(image, dtype=np.uint8)


def bar(width, height, color):
    """A loading bar cell of one colour with a lighter rim."""
    rgba = np.zeros((height, width, 4), dtype=np.uint8)
    rgba[:, :] = color
    rim = np.minimum(np.array(color[:3]) + 70, 255).astype(np.uint8)
    rgba[0, :, :3] = rgba[-1, :, :3] = rim
    rgba[:, 0, :3] = rgba[:, -1, :3] = rim
    return rgba


def dds(rgba):
    """A DDS file of the picture, through ImageMagick."""
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "in.tga")
        target = os.path.join(folder, "out.dds")
        with open(source, "wb") as out:
            out.write(tga(rgba))
        subprocess.run(["convert", source, "-define", "dds:compression=none", target], check=True,
                       capture_output=True)
        with open(target, "rb") as result:
            return result.read()


# The character scene: the "visible" node holds the floor and a back wall;
# the camera looks at the figure standing at (-40, 40, 0).
SCENE = """node "charscreen" {{
  node "visible" {{
    mesh "floor" {{
      translate -180 40 -200
      box 700 700 4
      material {{
        ambient {floor}
        diffuse {floor}
        specular 0 0 0
        emissive 0 0 0
        shine 4
        alpha 1
      }}
    }}
    mesh "wall" {{
      translate -500 40 -60
      box 8 700 320
      material {{
        ambient {wall}
        diffuse {wall}
        specular 0 0 0
        emissive 0 0 0
        shine 4
        alpha 1
      }}
    }}
  }}
  node "anim001" {{
  }}
}}
"""
SCENE_COLOURS = {"alb": ("0.45 0.38 0.3", "0.35 0.3 0.45"), "mid": ("0.55 0.55 0.6", "0.3 0.4 0.5"),
                 "hib": ("0.3 0.45 0.3", "0.25 0.4 0.3")}

# fig3descriptions.csv: appearance choice sets by figure model number: faces,
# hair styles, tattoos, sizes, shape names.
CHOICE_NAMES = (["Stern", "Gentle", "Weathered", "Young", "Scarred", "Proud"],
                ["Short", "Long", "Braided", "Shaved"],
                ["None", "Spiral", "Tribal"],
                ["Small", "Medium", "Large"],
                ["Brow", "Jaw", "Nose", "Cheeks"])


def uimain():
    return """<?xml version="1.0" encoding="UTF-8"?>
<!-- The pre-game template set: fonts and textures of the interface, the
     pre-game controls and the pre-game windows. -->
<Templates>
  <Font><Name>arial9</Name><File>fonts/arial9.tga</File></Font>
  <Font><Name>arial11</Name><File>fonts/arial11.tga</File></Font>
  <Font><Name>arial14</Name><File>fonts/arial14.tga</File></Font>
  <Font><Name>button_large</Name><File>fonts/arial11.tga</File></Font>
  <Texture><Name>buttons</Name><File>textures/buttons.tga</File></Texture>
  <Texture><Name>frames</Name><File>textures/frames.tga</File></Texture>
  <Texture><Name>pregame_pictures</Name><File>textures/pregame_pictures.tga</File></Texture>
  <Texture><Name>pregame_slots</Name><File>textures/pregame_slots.tga</File></Texture>
  <Texture><Name>pregame_wide_button</Name><File>textures/pregame_wide_button.tga</File></Texture>
  <Include>controls.xml</Include>
  <Include>screens.xml</Include>
</Templates>
"""


# The buttons the appearance page's window builds in code, by template name
# and size, that show the plain button sheet: Random and Default, the
# bottom bar's Done and the large buttons.
CODE_BUILT_BUTTONS = (("button_pregame_medium", 80, 20), ("blank", 80, 20), ("button_large", 70, 20))
# The states of a button picture, top to bottom in its column: normal,
# pressed, highlit, pressed highlit, disabled; each state's background.
STATE_COLOURS = ((70, 60, 45), (50, 42, 30), (95, 80, 55), (75, 62, 40), (60, 60, 60))
INK = (235, 215, 160)
DISABLED_INK = (130, 130, 130)
# The picture buttons of "ui/textures/pregame_pictures.tga", by template
# name: (left of the column, top of the first state, width, height). The
# bottom bar's pictures (44 pixels square, their captions centred under
# them), the choosers' arrows, the row locks, and a clear cell for the
# captions, which have no background of their own.
PICTURE_SIDE = 44
PICTURE_BUTTONS = {"quit": (0, 0, 44, 44), "realm": (44, 0, 44, 44), "race_class": (88, 0, 44, 44),
                   "location": (132, 0, 44, 44), "button_left": (180, 0, 11, 16), "button_right": (192, 0, 11, 16),
                   "lock": (204, 0, 16, 16), "64x16_no_bg": (180, 96, 64, 16)}
PICTURES_SIDE = 256
# A character slot's frame ("ui/textures/pregame_slots.tga"): it holds the
# slot's two text lines, with the realm shield at its left.
SLOT_SIZE = (284, 48)
SLOT_SHIELD_WIDTH = 34
# The selection screen's Play / Create Character button
# ("ui/textures/pregame_wide_button.tga"): wide enough for its longer text in
# arial11 (about 95 pixels), in the plain buttons' states.
WIDE_BUTTON_SIZE = (104, 20)


def button_template(name, width, height, texture="buttons", left=0, top=None):
    """A button template whose five states lie one under the other in the
    texture's column at left, from top (the button sheet's rows of 20 by
    default)."""
    step = 20 if top is None else height
    top = 0 if top is None else top
    states = ("Normal", "Pressed", "NormalHighlit", "PressedHighlit", "Disabled")
    cells = "".join("      <%s><X>%d</X><Y>%d</Y></%s>\n" % (state, left, top + index * step, state)
                    for index, state in enumerate(states))
    return """  <ButtonTemplate>
    <Name>%s</Name>
    <Size><X>%d</X><Y>%d</Y></Size>
    <Font>
      <Name>arial11</Name>
      <ColorNormal><R>230</R><G>220</G><B>190</B><A>255</A></ColorNormal>
      <ColorPressed><R>255</R><G>255</G><B>255</B><A>255</A></ColorPressed>
      <ColorHighlit><R>255</R><G>240</G><B>160</B><A>255</A></ColorHighlit>
      <ColorDisabled><R>128</R><G>128</G><B>128</B><A>255</A></ColorDisabled>
    </Font>
    <Texture>
      <TextureName>%s</TextureName>
%s    </Texture>
  </ButtonTemplate>
""" % (name, width, height, texture, cells)


def _bevelled(draw, box, colour, pressed):
    """A filled box with a one-pixel bevel: light above and left, dark below
    and right (the other way pressed)."""
    left, top, right, bottom = box
    light = tuple(min(c + 60, 255) for c in colour) + (255,)
    dark = tuple(c // 2 for c in colour) + (255,)
    draw.rectangle(box, fill=tuple(colour) + (255,))
    draw.line([(left, bottom), (left, top), (right, top)], fill=dark if pressed else light)
    draw.line([(left + 1, bottom), (right, bottom), (right, top + 1)], fill=light if pressed else dark)


def _glyph(draw, name, left, top, width, height, ink):
    """The drawing of a picture button inside its box."""
    cx, cy = left + width / 2, top + height / 2
    if name == "quit":
        # A door standing open.
        draw.rectangle([left + 12, top + 8, left + 32, top + 36], outline=ink, width=2)
        draw.polygon([(left + 14, top + 10), (left + 26, top + 13), (left + 26, top + 39), (left + 14, top + 35)],
                     fill=ink)
    elif name == "realm":
        # A shield with a cross.
        draw.polygon([(left + 10, top + 8), (left + 34, top + 8), (left + 34, top + 22), (cx, top + 37),
                      (left + 10, top + 22)], outline=ink, width=2)
        draw.line([(cx, top + 10), (cx, top + 33)], fill=ink, width=2)
        draw.line([(left + 12, top + 18), (left + 32, top + 18)], fill=ink, width=2)
    elif name == "race_class":
        # A figure with a sword.
        draw.ellipse([cx - 5, top + 6, cx + 5, top + 16], fill=ink)
        draw.polygon([(cx - 8, top + 18), (cx + 8, top + 18), (cx + 5, top + 38), (cx - 5, top + 38)], fill=ink)
        draw.line([(left + 33, top + 10), (left + 33, top + 32)], fill=ink, width=2)
        draw.line([(left + 29, top + 27), (left + 37, top + 27)], fill=ink, width=2)
    elif name == "location":
        # A map pin.
        draw.ellipse([cx - 9, top + 6, cx + 9, top + 24], outline=ink, width=3)
        draw.polygon([(cx - 8, top + 20), (cx + 8, top + 20), (cx, top + 38)], fill=ink)
    elif name in ("button_left", "button_right"):
        tip, base = (left + 2, left + width - 3) if name == "button_left" else (left + width - 3, left + 2)
        draw.polygon([(base, top + 3), (base, top + height - 4), (tip, cy)], fill=ink)
    elif name == "lock":
        draw.arc([left + 4, top + 2, left + 11, top + 10], 180, 360, fill=ink, width=2)
        draw.rectangle([left + 3, top + 7, left + 12, top + 13], fill=ink)


def button_pictures():
    """The RGBA texture of the picture buttons (PICTURE_BUTTONS)."""
    from PIL import Image, ImageDraw
    image = Image.new("RGBA", (PICTURES_SIDE, PICTURES_SIDE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for name, (left, top, width, height) in PICTURE_BUTTONS.items():
        if name == "64x16_no_bg":
            continue
        for state, colour in enumerate(STATE_COLOURS):
            y = top + state * height
            _bevelled(draw, (left, y, left + width - 1, y + height - 1), colour, state in (1, 3))
            _glyph(draw, name, left + (1 if state in (1, 3) else 0), y + (1 if state in (1, 3) else 0), width, height,
                   DISABLED_INK if state == 4 else INK)
    return np.array(image, dtype=np.uint8)


def slot_frames():
    """The RGBA texture of the character slot's frame in its five states, one
    under the other: a bevelled box with a gold rim when pressed (the
    selected slot) and a realm shield at its left."""
    from PIL import Image, ImageDraw
    width, height = SLOT_SIZE
    image = Image.new("RGBA", (512, 256), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for state, colour in enumerate(STATE_COLOURS):
        top = state * height
        _bevelled(draw, (0, top, width - 1, top + height - 1), colour, state in (1, 3))
        if state in (1, 3):
            draw.rectangle([1, top + 1, width - 2, top + height - 2], outline=(200, 160, 70, 255))
        ink = DISABLED_INK if state == 4 else INK
        shield = [(6, top + 8), (SLOT_SHIELD_WIDTH - 6, top + 8), (SLOT_SHIELD_WIDTH - 6, top + 24),
                  (SLOT_SHIELD_WIDTH / 2, top + 40), (6, top + 24)]
        draw.polygon(shield, outline=ink, width=2)
        draw.line([(SLOT_SHIELD_WIDTH / 2, top + 11), (SLOT_SHIELD_WIDTH / 2, top + 35)], fill=ink, width=2)
    return np.array(image, dtype=np.uint8)


def controls():
    pictures = "".join(button_template(name, width, height, "pregame_pictures", left, top)
                       for name, (left, top, width, height) in PICTURE_BUTTONS.items())
    return """<?xml version="1.0" encoding="UTF-8"?>
<Templates>
""" + "".join(button_template(*button) for button in CODE_BUILT_BUTTONS) + pictures + button_template(
        "character_slot", SLOT_SIZE[0], SLOT_SIZE[1], "pregame_slots", 0, 0) + """  <HorizontalResizeImageTemplate>
    <Name>slider_track</Name>
    <Height>6</Height><LeftWidth>4</LeftWidth><RepeatWidth>8</RepeatWidth><RightWidth>4</RightWidth>
    <Texture>
      <TextureName>frames</TextureName>
      <Left><X>0</X><Y>16</Y></Left><Repeat><X>4</X><Y>16</Y></Repeat><Right><X>12</X><Y>16</Y></Right>
    </Texture>
  </HorizontalResizeImageTemplate>
  <ImageAreaTemplate><Name>slider_knob</Name><TextureName>frames</TextureName><Size><X>8</X><Y>14</Y></Size><TopLeft><X>0</X><Y>32</Y></TopLeft></ImageAreaTemplate>
  <HorizontalSliderTemplate>
    <Name>generic_horizontal_slider</Name>
    <BackgroundHResizeTemplate>slider_track</BackgroundHResizeTemplate>
    <ImageAreaTemplate>slider_knob</ImageAreaTemplate>
    <Height>14</Height>
  </HorizontalSliderTemplate>
  <CheckBoxTemplate>
    <Name>generic_check</Name>
    <Size><X>12</X><Y>12</Y></Size>
    <Font>
      <Name>arial11</Name>
      <ColorNormal><R>148</R><G>145</G><B>145</B><A>255</A></ColorNormal>
      <ColorPressed><R>230</R><G>220</G><B>190</B><A>255</A></ColorPressed>
      <ColorHighlit><R>255</R><G>240</G><B>160</B><A>255</A></ColorHighlit>
      <ColorDisabled><R>95</R><G>95</G><B>95</B><A>255</A></ColorDisabled>
      <TextOffset><X>16</X><Y>0</Y></TextOffset>
    </Font>
    <Texture>
      <TextureName>buttons</TextureName>
      <Normal><X>0</X><Y>0</Y></Normal>
      <Pressed><X>0</X><Y>20</Y></Pressed>
      <NormalHighlit><X>0</X><Y>40</Y></NormalHighlit>
      <PressedHighlit><X>0</X><Y>60</Y></PressedHighlit>
      <Disabled><X>0</X><Y>80</Y></Disabled>
    </Texture>
  </CheckBoxTemplate>
  <TextAreaTemplate>
    <Name>nobg_textarea</Name>
    <Font>
      <Name>arial11</Name>
      <ColorNormal><R>148</R><G>145</G><B>145</B><A>255</A></ColorNormal>
      <ColorActive><R>255</R><G>255</G><B>255</B><A>255</A></ColorActive>
    </Font>
    <LinePadding>2</LinePadding>
    <TextOffset><X>0</X><Y>0</Y></TextOffset>
  </TextAreaTemplate>
  <TextAreaTemplate>
    <Name>loading_textarea</Name>
    <Font>
      <Name>arial11</Name>
      <ColorNormal><R>235</R><G>225</G><B>200</B><A>255</A></ColorNormal>
      <ColorActive><R>235</R><G>225</G><B>200</B><A>255</A></ColorActive>
    </Font>
    <LinePadding>2</LinePadding>
    <TextOffset><X>0</X><Y>0</Y></TextOffset>
  </TextAreaTemplate>
  <TextAreaTemplate>
    <Name>description_textarea</Name>
    <Font>
      <Name>arial9</Name>
      <ColorNormal><R>235</R><G>225</G><B>200</B><A>255</A></ColorNormal>
      <ColorActive><R>255</R><G>240</G><B>160</B><A>255</A></ColorActive>
    </Font>
    <LinePadding>1</LinePadding>
    <TextOffset><X>0</X><Y>0</Y></TextOffset>
  </TextAreaTemplate>
  <ImageAreaTemplate><Name>medium_horizontal_divider</Name><TextureName>frames</TextureName><Size><X>190</X><Y>1</Y></Size><TopLeft><X>0</X><Y>40</Y></TopLeft></ImageAreaTemplate>
""" + button_template("pregame_button", 80, 20) + button_template(
        "pregame_wide_button", *WIDE_BUTTON_SIZE, "pregame_wide_button") + """  <FullResizeImageTemplate>
    <Name>pregame_panel</Name>
    <TopHeight>4</TopHeight><MiddleHeight>8</MiddleHeight><BottomHeight>4</BottomHeight>
    <LeftWidth>4</LeftWidth><MiddleWidth>8</MiddleWidth><RightWidth>4</RightWidth>
    <Texture>
      <TextureName>frames</TextureName>
      <TopLeft><X>0</X><Y>0</Y></TopLeft>
      <TopMiddle><X>4</X><Y>0</Y></TopMiddle>
      <TopRight><X>12</X><Y>0</Y></TopRight>
      <MiddleLeft><X>0</X><Y>4</Y></MiddleLeft>
      <MiddleMiddle><X>4</X><Y>4</Y></MiddleMiddle>
      <MiddleRight><X>12</X><Y>4</Y></MiddleRight>
      <BottomLeft><X>0</X><Y>12</Y></BottomLeft>
      <BottomMiddle><X>4</X><Y>12</Y></BottomMiddle>
      <BottomRight><X>12</X><Y>12</Y></BottomRight>
    </Texture>
  </FullResizeImageTemplate>
</Templates>
"""


def _color(rgb):
    return "<Color><R>%d</R><G>%d</G><B>%d</B><A>255</A></Color>" % rgb


def label(control, x, y, width, font="arial11", adapter=None, color_adapter=None, text=None, color=(235, 225, 200),
          height=16):
    parts = ["<LabelDef>", "<Controlid>%d</Controlid>" % control, "<Position><X>%d</X><Y>%d</Y></Position>" % (x, y),
             "<Width>%d</Width><Height>%d</Height>" % (width, height), "<Fontname>%s</Fontname>" % font,
             "<Maxcharacters>%d</Maxcharacters>" % 1000]
    if adapter:
        parts.append("<Adapter>%s</Adapter>" % adapter)
    if color_adapter:
        parts.append("<Coloradapter>%s</Coloradapter>" % color_adapter)
    if text is not None:
        parts.append("<Data>%s</Data>" % escape(text))
    parts.append(_color(color))
    parts.append("</LabelDef>")
    return "".join(parts)


def text_area(control, x, y, width, height, adapter, links=False, template="description_textarea"):
    """A description whose text wraps at blanks and breaks at line feeds onto
    as many lines as fit; with links, bracketed names are clickable."""
    return ("<TextAreaDef><Templatename>%s</Templatename><Controlid>%d</Controlid>"
            "<Position><X>%d</X><Y>%d</Y></Position><Width>%d</Width><Height>%d</Height>"
            "<Adaptername>%s</Adaptername><Hashotspots>%s</Hashotspots><HotspotDelineator>[</HotspotDelineator>"
            "<Maxcharacters>5000</Maxcharacters></TextAreaDef>"
            % (template, control, x, y, width, height, adapter, "true" if links else "false"))


def button(control, x, y, text="", adapter=None, template="pregame_button"):
    parts = ["<ButtonDef>", "<Templatename>%s</Templatename>" % template, "<Controlid>%d</Controlid>" % control,
             "<Position><X>%d</X><Y>%d</Y></Position>" % (x, y)]
    if text:
        parts.append("<Label>%s</Label>" % escape(text))
    if adapter:
        parts.append("<Adapter>%s</Adapter>" % adapter)
    parts.append("</ButtonDef>")
    return "".join(parts)


def panel(control, x, y, width, height):
    return ("<FullResizeImageDef><Templatename>pregame_panel</Templatename><Controlid>%d</Controlid>"
            "<Position><X>%d</X><Y>%d</Y></Position><Width>%d</Width><Height>%d</Height></FullResizeImageDef>"
            % (control, x, y, width, height))


def window(name, window_id, width, height, parts):
    return ("  <WindowTemplate><Name>%s</Name><WindowId>%d</WindowId><Width>%d</Width><Height>%d</Height>\n    %s\n"
            "  </WindowTemplate>\n" % (name, window_id, width, height, "\n    ".join(parts)))


def screens():
    """The pre-game windows with the control ids the screens use."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n<Templates>\n']
    out.append(window("splash", 900, SCREEN_WIDTH, SCREEN_HEIGHT,
                      [text_area(1001, 40, 620, 700, 140, "loading_text", template="loading_textarea")]))
    out.append(window("login", 901, 340, 166, [
        panel(2000, 0, 0, 340, 166),
        label(2001, 20, 22, 90, text="Account:"), label(1010, 110, 22, 210, "arial11", "username_text",
                                                          "username_color"),
        label(2002, 20, 56, 90, text="Password:"), label(1011, 110, 56, 210, "arial11", "password_text",
                                                           "password_color"),
        button(1005, 20, 96, "Save"), label(2003, 110, 98, 200, text="Remember the account name"),
        button(1001, 60, 132, "Log in"), button(1002, 200, 132, "Quit")]))
    realm_parts = [panel(2000, 40, 60, 944, 600), label(2001, 412, 80, 200, "arial14", text="Choose your realm")]
    # A realm's name button and its description button (whose large hot area,
    # laid over the description text, picks the realm) stand where no realm's
    # hot areas reach into another realm's column.
    for index, (section, _) in enumerate(REALMS):
        name_x = (110, 501, 811)[index]
        description_x = (75, 434, 761)[index]
        realm_parts += [button(1001 + index, name_x, 140, section.title()),
                        text_area(1014 + index, description_x, 220, 210, 200,
                                  ("ruroro_desc_text", "zazired_desc_text", "dizazaze_desc_text")[index]),
                        button(1008 + index, description_x, 180, "Choose")]
    realm_parts += [button(1004, 850, 620, "Quit")]
    out.append(window("realm_selection", 902, SCREEN_WIDTH, SCREEN_HEIGHT, realm_parts))
    select_parts = [panel(2000, 700, 40, 300, 640)]
    for slot in range(10):
        y = 60 + slot * 56
        select_parts += [button(1030 + slot, 708, y - 6, "", template="character_slot"),
                         label(1050 + slot, 812, y, 170), label(1070 + slot, 812, y + 18, 170, "arial9")]
    # The buttons under the slots, lined up with the slots' left edge.
    select_parts += [button(1090, 708, 640, adapter="play_create_text", template="pregame_wide_button"),
                     button(1092, 820, 640, "Delete"), button(1097, 908, 640, "Customize"),
                     button(1091, 20, 700, "Options"), button(1095, 120, 700, "Realm"), button(1093, 920, 700, "Quit")]
    out.append(window("character_selection", 903, SCREEN_WIDTH, SCREEN_HEIGHT, select_parts))
    out.append(window("keyboard_config", 904, 750, 550, [
        panel(2000, 0, 0, 750, 550), label(2001, 20, 4, 300, "arial14", text="Key configuration"),
        button(1005, 20, 515, "FPS keys"), button(1006, 105, 515, "RPG keys"), button(1008, 190, 515, "MMO keys"),
        button(1007, 275, 515, "Clear key"), button(1009, 360, 515, "Alt keys"), button(1010, 445, 515, "Ctrl keys"),
        button(1003, 580, 515, "Cancel"), button(1004, 665, 515, "Accept")]))
    out.append(window("fig_version_config", 905, 440, 640, [
        panel(2000, 0, 0, 440, 640), label(2001, 20, 8, 300, "arial14", text="Figure versions"),
        label(2002, 101, 30, 140, text="Male"), label(2003, 286, 30, 140, text="Female"),
        button(1004, 20, 610, "All classic"), button(1005, 110, 610, "All new"), button(1003, 340, 610, "Close")]))
    out.append(window("quit_confirm", 906, 250, 120, [
        panel(2000, 0, 0, 250, 120), label(2001, 20, 24, 210, text="Quit the game?"),
        button(1003, 30, 80, "Quit"), button(1004, 140, 80, "Cancel")]))
    out.append(window("delete_confirm", 907, 250, 140, [
        panel(2000, 0, 0, 250, 140), label(2001, 16, 14, 220, "arial11", "delete_1_text"),
        label(2002, 16, 36, 220, "arial11", "delete_2_text"), label(2003, 16, 58, 220, "arial14", "delete_3_text"),
        button(1003, 30, 104, "Delete"), button(1004, 140, 104, "Cancel")]))
    out.append(window("ok", 908, 320, 130, [panel(2000, 0, 0, 320, 130),
                                           label(2001, 16, 16, 290, "arial11", "ok_text", height=60),
                                           button(1003, 120, 96, "OK")]))
    out.append(window("popup", 909, 300, 40, [label(1001, 10, 10, 280, "arial11", "popup_text")]))
    out.append(window("character_location", 910, 300, 40, [label(1001, 10, 10, 280, "arial11", "loc_0_text")]))
    creation = [panel(2000, 10, 40, 340, 680), label(2001, 24, 50, 200, "arial14", text="Race")]
    for index in range(7):
        creation += [button(1014 + index, 24, 76 + index * 26, adapter="race_%d_text" % index)]
    creation += [label(2002, 120, 50, 180, "arial14", "class_label_text")]
    for index in range(6):
        creation += [button(1021 + index, 120, 76 + index * 26, adapter="class_%d_text" % index)]
    creation += [button(1027, 210, 76, "Male"), button(1028, 210, 102, "Female")]
    stats = ("Strength", "Constitution", "Dexterity", "Quickness", "Intelligence", "Piety", "Empathy", "Charisma")
    for index, stat in enumerate(stats):
        y = 280 + index * 24
        creation += [label(1064 + index, 24, y, 100, "arial11", None, "stat_%d_color" % index, stat),
                     label(2010 + index, 130, y, 40, "arial11", "stat_value_%d_text" % index,
                           "stat_value_%d_color" % index),
                     button(1031 + index, 180, y - 2, "+"), button(1039 + index, 262, y - 2, "-")]
    creation += [label(2003, 24, 480, 100, text="Points left:"), label(2004, 130, 480, 60, "arial11", "point_text"),
                 label(2005, 24, 520, 60, text="Name:"), label(1051, 90, 520, 200, "arial14", "name_edit"),
                 button(1013, 24, 550, "Random"), button(1079, 24, 590, "Tutorial"), button(1080, 110, 590, "?"),
                 button(1002, 24, 680, "Quit"), button(1053, 120, 680, "Realm"), button(1003, 216, 680, "Continue"),
                 panel(2006, 714, 40, 300, 680),
                 label(2007, 730, 50, 270, "arial14", "race_desc_label_text"),
                 text_area(2008, 730, 76, 270, 160, "race_desc_text"),
                 label(2009, 730, 250, 270, "arial14", "class_desc_label_text"),
                 text_area(1055, 730, 276, 270, 260, "class_desc_text", links=True),
                 label(2020, 730, 560, 270, "arial14", "stat_desc_label_text"),
                 text_area(2021, 730, 586, 270, 100, "stat_desc_text")]
    out.append(window("character_creation", 911, SCREEN_WIDTH, SCREEN_HEIGHT, creation))
    # The appearance page's rows are built in code; the template holds their
    # panel and the camera's buttons.
    customize = [panel(2000, 750, 100, 270, 590),
                 button(1024, 300, 660, "Turn <"), button(1025, 390, 660, "Turn >"),
                 button(1029, 480, 660, "Zoom in"), button(1030, 570, 660, "Zoom out")]
    out.append(window("character_customize_basic", 912, SCREEN_WIDTH, SCREEN_HEIGHT, customize))
    out.append(window("loading", 913, SCREEN_WIDTH, SCREEN_HEIGHT, [
        label(1001, 0, 0, 600, "arial14"), label(1002, 0, 0, 900, "arial11"), label(1003, 0, 0, 900, "arial11")]))
    out.append("</Templates>\n")
    return "".join(out)


def names_text(names):
    """names.dat: a header per race block and list, then the parts."""
    lines = []
    for race, lists in names.items():
        for list_name, parts in zip(("first", "second", "third"), lists):
            lines.append("[%s %s]" % (race, list_name))
            lines += parts
    return "\r\n".join(lines) + "\r\n"


def build(desc, ctx):
    """kind = "pregame": title (the splash text), [realms] (section name =
    description text), [names] (race word = [[first], [second], [third]]),
    tips (list of texts) and [[regions]] of the loading screens (id, name,
    pictures, instance); tooltips (a list of [tooltip id, text] for the
    interface's controls)."""
    ctx.table(desc, (), KEYS, {"realms", "names", "tips", "regions", "title"})
    title = ctx.string(desc, (), "title")
    ctx.write("ui/pregame/uimain.xml", uimain())
    ctx.write("ui/pregame/controls.xml", controls())
    ctx.write("ui/pregame/screens.xml", screens())
    ctx.write("ui/textures/pregame_pictures.tga", tga(button_pictures()))
    ctx.write("ui/textures/pregame_slots.tga", tga(slot_frames()))
    ctx.write("ui/textures/pregame_wide_button.tga",
              tga(button_sheet(WIDE_BUTTON_SIZE, [colour + (255,) for colour in STATE_COLOURS])))
    splashes = [("splash.tga", (40, 30, 60, 255), (10, 10, 20, 255)),
                ("splash02.tga", (30, 50, 40, 255), (10, 15, 10, 255)),
                ("splash03.tga", (50, 35, 30, 255), (15, 10, 10, 255))]
    ctx.write("pregame/pregame.mpk", archives.mpk("pregame.mpk", [
        (name, tga(picture(512, top, bottom, title))) for name, top, bottom in splashes]))
    ctx.write("data/title.tga", tga(picture(512, (60, 50, 40, 255), (10, 10, 10, 255), title)))
    ctx.write("data/SplashLoadbar1.tga", tga(bar(512, 32, (40, 40, 50, 255))))
    ctx.write("data/SplashLoadbar2.tga", tga(bar(512, 32, (200, 150, 60, 255))))
    ctx.write("data/loadbar1.tga", tga(bar(512, 32, (40, 40, 50, 255))))
    ctx.write("data/loadbar2.tga", tga(bar(512, 32, (90, 160, 90, 255))))
    realms = desc["realms"]
    text = "".join("[%s]\r\n%s\r\n" % (section, ctx.string(realms, ("realms",), section)) for section, _ in REALMS)
    ctx.write("pregame/Realmdesc.mpk", archives.mpk("Realmdesc.mpk", [("realmdesc.txt", text.encode("latin-1"))]))
    for _, short in REALMS:
        floor, wall = SCENE_COLOURS[short]
        nifs.write_scene_text(ctx, SCENE.format(floor=floor, wall=wall), "pregame/charscreen%s.nif" % short,
                              ("realms",))
    ctx.write("CharMan/names.dat", names_text(desc["names"]))
    ctx.write("data/loading/tips.dat", "\r\n".join(ctx.string({"t": tip}, ("tips",), "t") for tip in desc["tips"])
              + "\r\n")
    loading = []
    for index, region in enumerate(ctx.tables(desc["regions"], ("regions",), REGION_KEYS, {"id", "name"})):
        where = ("regions", index)
        number = ctx.integer(region, where, "id", 1, 999)
        pictures = ctx.integer(region, where, "pictures", 0, 9, 0)
        loading.append("[region%03d]" % number)
        loading.append("screens=%d" % pictures)
        for k in range(1, pictures + 1):
            name = "data/loading/region%03d_%02d" % (number, k)
            loading.append("screen%02d=%s" % (k, name))
            shade = 60 + 40 * k
            ctx.write(name + ".dds", dds(picture(256, (shade, 90, 60, 255), (20, 30, 40, 255),
                                                  ctx.string(region, where, "name"), 20)))
        loading.append("name=%s" % ctx.string(region, where, "name"))
        loading.append("instance=%d" % ctx.integer(region, where, "instance", 0, 1, 0))
    rows = ["set,kind,note," + ",".join("name%d" % i for i in range(25)), "# choice sets of the new figures"]
    for choice_set in range(1, 64):
        for kind, names in enumerate(CHOICE_NAMES):
            rows.append("%d,%d,," % (choice_set, kind) + ",".join(names))
    ctx.write("localdata.mpk", archives.mpk("localdata.mpk", [
        ("loading.dat", ("\r\n".join(loading) + "\r\n").encode("latin-1")),
        ("fig3descriptions.csv", ("\r\n".join(rows) + "\r\n").encode("latin-1")),
        ("tooltips.csv", tooltips_text(desc.get("tooltips", []), ctx).encode("latin-1"))]))


def tooltips_text(tooltips, ctx):
    """tooltips.csv: two header lines, then id, an unused field and the text
    (a backslash-n in it breaks the line)."""
    rows = []
    for index, entry in enumerate(tooltips):
        if (not isinstance(entry, list) or len(entry) != 2 or not isinstance(entry[0], int) or
                not 1 <= entry[0] <= 2**31 - 1 or not isinstance(entry[1], str) or not entry[1]):
            ctx.fail(("tooltips", index), "a tooltip is [id 1 or more, text]")
        if "," in entry[1] or len(entry[1]) > 1023:
            ctx.fail(("tooltips", index), "a tooltip text has no comma and at most 1023 characters")
        rows.append(entry)
    return "\r\n".join(["# tooltip texts", "id,unused,text"] +
                        ["%d,,%s" % (tooltip_id, text) for tooltip_id, text in rows]) + "\r\n"
