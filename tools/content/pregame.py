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

KEYS = {"kind", "realms", "names", "tips", "regions", "title"}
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
  <Include>controls.xml</Include>
  <Include>screens.xml</Include>
</Templates>
"""


# The buttons the appearance page's window builds in code, by template name
# and size: the choosers' arrows, the row locks, Random and Default, the
# captions under the bottom bar and the bottom bar's buttons.
CODE_BUILT_BUTTONS = (("button_left", 11, 16), ("button_right", 11, 16), ("lock", 16, 16),
                      ("button_pregame_medium", 80, 20), ("64x16_no_bg", 64, 16), ("quit", 80, 20),
                      ("realm", 80, 20), ("race_class", 80, 20), ("location", 80, 20), ("blank", 80, 20),
                      ("button_large", 70, 20))


def button_template(name, width, height):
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
      <TextureName>buttons</TextureName>
      <Normal><X>0</X><Y>0</Y></Normal>
      <Pressed><X>0</X><Y>20</Y></Pressed>
      <NormalHighlit><X>0</X><Y>40</Y></NormalHighlit>
      <PressedHighlit><X>0</X><Y>60</Y></PressedHighlit>
      <Disabled><X>0</X><Y>80</Y></Disabled>
    </Texture>
  </ButtonTemplate>
""" % (name, width, height)


def controls():
    return """<?xml version="1.0" encoding="UTF-8"?>
<Templates>
""" + "".join(button_template(*button) for button in CODE_BUILT_BUTTONS) + """  <HorizontalResizeImageTemplate>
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
  <ImageAreaTemplate><Name>medium_horizontal_divider</Name><TextureName>frames</TextureName><Size><X>190</X><Y>1</Y></Size><TopLeft><X>0</X><Y>40</Y></TopLeft></ImageAreaTemplate>
""" + button_template("pregame_button", 80, 20) + """  <FullResizeImageTemplate>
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


def button(control, x, y, text="", adapter=None):
    parts = ["<ButtonDef>", "<Templatename>pregame_button</Templatename>", "<Controlid>%d</Controlid>" % control,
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
                      [label(1001, 40, 730, 700, "arial11", "loading_text")]))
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
                        label(1014 + index, description_x, 220, 260, "arial9",
                              ("ruroro_desc_text", "zazired_desc_text", "dizazaze_desc_text")[index], height=200),
                        button(1008 + index, description_x, 180, "Choose")]
    realm_parts += [button(1004, 850, 620, "Quit")]
    out.append(window("realm_selection", 902, SCREEN_WIDTH, SCREEN_HEIGHT, realm_parts))
    select_parts = [panel(2000, 700, 40, 300, 640)]
    for slot in range(10):
        y = 60 + slot * 56
        select_parts += [button(1030 + slot, 712, y, ""), label(1050 + slot, 800, y, 190),
                         label(1070 + slot, 800, y + 18, 190, "arial9")]
    select_parts += [button(1090, 712, 640, adapter="play_create_text"), button(1092, 800, 640, "Delete"),
                     button(1097, 890, 640, "Customize"), button(1091, 20, 700, "Options"),
                     button(1095, 120, 700, "Realm"), button(1093, 920, 700, "Quit")]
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
    creation = [panel(2000, 10, 40, 300, 680), label(2001, 24, 50, 200, "arial14", text="Race")]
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
                 label(2008, 730, 76, 270, "arial9", "race_desc_text", height=160),
                 label(2009, 730, 250, 270, "arial14", "class_desc_label_text"),
                 label(1055, 730, 276, 270, "arial9", "class_desc_text", height=260),
                 label(2011, 730, 560, 270, "arial14", "stat_desc_label_text"),
                 label(2012, 730, 586, 270, "arial9", "stat_desc_text", height=100)]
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
    pictures, instance)."""
    ctx.table(desc, (), KEYS, {"realms", "names", "tips", "regions", "title"})
    title = ctx.string(desc, (), "title")
    ctx.write("ui/pregame/uimain.xml", uimain())
    ctx.write("ui/pregame/controls.xml", controls())
    ctx.write("ui/pregame/screens.xml", screens())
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
        ("fig3descriptions.csv", ("\r\n".join(rows) + "\r\n").encode("latin-1"))]))
